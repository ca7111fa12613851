#pragma once
// The renderer's texture as the rest of the program sees it. The renderer library creates,
// lists and deletes textures; the program reads their size directly (image sections turn
// pixel rectangles into texture coordinates with it), so both build this one definition.
#include "quellax/core/Types.h"
#include <string>

class IRenderer;

class ITexture {
public:
    // Releases the device texture and keeps the object; true.
    virtual bool Invalidate() = 0;
    virtual ~ITexture() = default;

    u32 engineFormat = 0;  // PixelFormat of the texture
    std::string fileName;  // empty when the texture did not come from a file
    u32 width = 0;         // size of the first level (powers of two)
    u32 height = 0;
    u32 colourKey = 0;     // 0 for none
    IRenderer* owner = nullptr;
};
