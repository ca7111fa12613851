#pragma once
// The map between the engine's pixel formats and Direct3D 9 formats, both directions.
#include "Direct3D.h"
#include "quellax/core/Types.h"

// The Direct3D format of an engine PixelFormat code; D3DFMT_UNKNOWN (logged) for a code
// that has none.
D3DFORMAT D3DFormatOf(u32 pixelFormat);
// The engine PixelFormat code of a Direct3D format; 0 (logged) for a format that has none.
u32 PixelFormatOf(D3DFORMAT format);
