#include "content/Generators.h"

// (not generated yet)
bool GenerateDranths(ContentSet&) { return true; }
