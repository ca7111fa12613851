// Dranth description files: the map and the XML settings.
#include "Dranth.h"

void CDranth::Parse(const std::string&) {}

std::string ReadDranthDescription(u32) { return std::string(); }
