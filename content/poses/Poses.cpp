#include "content/Generators.h"

// (not generated yet)
bool GeneratePoses(ContentSet&) { return true; }
