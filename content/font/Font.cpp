#include "content/Generators.h"

// (not generated yet)
bool GenerateFont(ContentSet&) { return true; }
