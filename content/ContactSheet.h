#pragma once
// The contact sheet: every picture of the content set on one PNG, each on a checkerboard
// (so that transparency shows) under its name, in the order the generators added them.
// Written beside the game folder, never into it: the game does not read it.
#include "content/ContentSet.h"
#include <string>

// The path of the sheet for a game folder: "contact-sheet.png" in the folder above it.
std::string ContactSheetPath(const std::string& gameFolder);
bool WriteContactSheet(const ContentSet& set);
