#pragma once
// The one way the world draws a 2-D picture: the image section of that name from the
// loaded assets, at its natural size with its own flags, at depth 0.
#include "quellax/core/Types.h"
#include <string>

class IRenderer;

const u32 kWhite = 0xFFFFFFFF;

void DrawSection(IRenderer* renderer, const std::string& name, s32 x, s32 y, u32 colour = kWhite);
