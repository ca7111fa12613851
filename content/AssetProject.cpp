#include "content/Generators.h"

// (not written yet)
bool WriteAssetProject(const ContentSet&) { return true; }
