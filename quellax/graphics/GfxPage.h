#pragma once
// The renderer's drawing page as a drawing surface reads it: where its pixels are and
// how they are laid out. The Windows page that owns the device context and the bitmap
// behind the pixels derives from it.
#include "quellax/core/Types.h"

class CGfxPage {
public:
    u8* pixels = nullptr;
    // Offset of the part of the page a view shows; non-negative.
    s32 originX = 0;
    s32 originY = 0;
    s32 depth = 0; // bits per pixel
    s32 width = 0;
    s32 height = 0;
    s32 pitch = 0; // bytes from one row start to the next
    // Inclusive clip rectangle.
    s32 clipLeft = 0;
    s32 clipTop = 0;
    s32 clipRight = 0;
    s32 clipBottom = 0;
};
