#pragma once
// A rectangle of a texture with the matching texture coordinates and drawing flags: the
// record of an ImageSection asset, the mouse cursor, a GUI skin piece, a tile of a tiled
// image. Both modules build and read it, so its fields and their order are fixed.
#include "quellax/core/IRenderer.h"
#include "quellax/core/Types.h"

class CImageSection {
public:
    // The empty section: every field 0.
    CImageSection() = default;
    // Width and height both -1 take the texture's size; a single -1 becomes 0. The
    // coordinates are computed.
    CImageSection(ITexture* texture, s32 width, s32 height, s32 x, s32 y);

    // The texture coordinates of the rectangle's edges; all 0 without a texture.
    void ComputeTexCoords();

    ITexture* texture = nullptr; // not owned
    s32 width = 0;
    s32 height = 0;
    s32 x = 0;
    s32 y = 0;
    f32 leftU = 0;
    f32 rightU = 0;
    f32 topV = 0;
    f32 bottomV = 0;
    u32 flags = 0; // alignment, quarter turns and mirroring, read by the renderer's drawing
};
