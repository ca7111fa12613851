#pragma once
// The records that cross between the program and the renderer library have one layout
// in both: included by the library and by the program's side, so that a change in one
// fails to compile rather than misread fields.
#include "quellax/core/IRenderer.h"
#include <cstddef>

static_assert(sizeof(RenderViewport) == 24 && offsetof(RenderViewport, width) == 8 &&
                  offsetof(RenderViewport, minZ) == 16 && offsetof(RenderViewport, maxZ) == 20,
              "RenderViewport: four u32 and two floats");
static_assert(sizeof(RenderMaterial) == 20 && offsetof(RenderMaterial, emissive) == 12 &&
                  offsetof(RenderMaterial, power) == 16,
              "RenderMaterial: four colours and the power");
static_assert(sizeof(RenderLight) == 68 && offsetof(RenderLight, positionX) == 16 &&
                  offsetof(RenderLight, directionX) == 28 && offsetof(RenderLight, range) == 40 &&
                  offsetof(RenderLight, attenuation0) == 48 && offsetof(RenderLight, phi) == 64,
              "RenderLight: type, three colours, position, direction and the seven floats");
static_assert(sizeof(DisplayMode) == 12, "DisplayMode: width, height and format");
