#pragma once
// What is wrong with a Dranth description file, judged from its lines as they were read
// (carriage returns dropped): the map must be 48 lines of exactly 64 characters, since
// the lines are joined without separators and one short line shifts every cell after
// it, and the rest must be XML with a "Dranth" element. The game still uses what it can
// of a damaged file; this only says what a warning should name.
#include <string>
#include <vector>

// The first fault found, in a few words; empty when the file looks whole.
std::string DranthDescriptionFault(const std::vector<std::string>& lines);
