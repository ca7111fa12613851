#pragma once
// The description file of a Dranth: the 48 map lines, then one XML element "Dranth" with
// the sky and a "Hulk" child per hulk, each tag on a line of its own (the game joins the
// lines without separators). Lines end with a line feed.
#include "DranthDesign.h"
#include "DranthLayout.h"

#include <string>

std::string DranthText(const DranthDesign& design, const DranthMap& map);
