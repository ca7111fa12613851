#pragma once
// The parts of GenerateImages, one a family of pictures, and the drawing they share.
#include "content/ContentSet.h"
#include "content/images/Canvas.h"
#include <cstdint>

bool AddInterfaceImages(ContentSet& set); // cursors, GUI faces, icons, module pictures
bool AddCockpitImages(ContentSet& set);   // frames, screens, static, the panel files
bool AddEffectImages(ContentSet& set);    // laser glow, explosion, debris
bool AddTerrainImages(ContentSet& set);   // the canyon floor and the hills
bool AddTitleImages(ContentSet& set);     // titles, game over, shutters, the splash

// The cold steel of the ship: base colour shaded by brushed noise, lit from the top.
void SteelPlate(Canvas& canvas, int x, int y, int w, int h, unsigned base, uint32_t seed);
// A raised bevel around the rectangle: light top and left, dark bottom and right.
void Bevel(Canvas& canvas, int x, int y, int w, int h, int depth, bool raised);
void Rivet(Canvas& canvas, float x, float y);
