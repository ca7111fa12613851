#pragma once
// A module as an 80 x 30 tile: its colour with its type picture on the left, its origin
// colour with its origin picture on the right, a glow over both. An empty module is a
// plain tile in colour. brightness scales the two fill colours (1.0 leaves them).
#include "quellax/core/Types.h"

class CModule;
class IRenderer;

void DrawModule(const CModule* module, IRenderer* renderer, s32 x, s32 y, u32 colour, f32 brightness);
