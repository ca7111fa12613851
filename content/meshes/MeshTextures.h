#pragma once
// The textures of the meshes. Each is one atlas of the same layout: the mesh builders map
// every part onto the region of the material it is made of, and the texture paints that
// region in the model's own colours (panel lines, rivets, grime, scorch marks, small
// emissive lights).
#include "MeshBuilder.h"
#include "content/images/Canvas.h"

#include <cstdint>

namespace Atlas {
const UVRect kPlate = {0.0f, 0.0f, 0.5f, 0.5f};    // hull plating
const UVRect kDetail = {0.5f, 0.0f, 1.0f, 0.5f};   // vents, grilles, hazard stripes
const UVRect kDark = {0.0f, 0.5f, 0.5f, 0.75f};    // dark metal, scorched
const UVRect kLights = {0.5f, 0.5f, 1.0f, 0.75f};  // a strip of small lights and windows
const UVRect kGlass = {0.0f, 0.75f, 0.25f, 1.0f};  // canopies, visors, screens
const UVRect kGlow = {0.25f, 0.75f, 0.5f, 1.0f};   // engines and lamps, bright
const UVRect kRust = {0.5f, 0.75f, 1.0f, 1.0f};    // weathered, eaten plating
// A part of a region: fractions of its width and height.
UVRect Part(const UVRect& region, float a0, float b0, float a1, float b1);
} // namespace Atlas

struct TexturePalette {
    unsigned plate, trim, dark, lamp, glass, glow, rust;
};

Canvas AtlasTexture(const TexturePalette& palette, uint32_t seed, int size = 256);
// The planet Morvane, wrapped round a sphere: dusty bands, craters and a polar haze.
Canvas PlanetTexture(uint32_t seed);
// The debris rays of a shattering hulk: white where the rays map it, tinted by their
// vertex colours.
Canvas DebrisTexture();
