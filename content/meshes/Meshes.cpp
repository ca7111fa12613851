#include "content/Generators.h"

// (not generated yet)
bool GenerateMeshes(ContentSet&) { return true; }
