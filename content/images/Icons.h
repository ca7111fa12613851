#pragma once
// The pictograms of buttons and modules: white on transparent, one stroke weight, drawn
// for the size they are shown at (40 x 30; the arrows 40 x 9). The game tints them.
#include "content/images/Canvas.h"
#include <string>
#include <vector>

struct Pictogram {
    std::string name; // the image section's name
    Canvas picture;
};

std::vector<Pictogram> ButtonIcons();      // "Icon.*"
std::vector<Pictogram> ModuleTypeIcons();  // "Module.<type>"
std::vector<Pictogram> ModuleOriginIcons(); // "Module.Origin<name>"
