#include "content/Generators.h"

// (not generated yet)
bool GenerateImages(ContentSet&) { return true; }
