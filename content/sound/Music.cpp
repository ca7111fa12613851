#include "content/Generators.h"

// (not generated yet)
bool GenerateMusic(ContentSet&) { return true; }
