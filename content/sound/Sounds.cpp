#include "content/Generators.h"

// (not generated yet)
bool GenerateSounds(ContentSet&) { return true; }
