/*
 * Builds a texture rectangle and turns its pixel edges into fractions of the texture's size. The
 * constructor settles the size first, because ComputeTexCoords reads it; after a later change to
 * texture, position or size it has to be called again.
 */
#include "ImageSection.h"
#include <cstddef>

// The fixed layout is checked just where pointers take 4 bytes.
static_assert(sizeof(void*) != 4 || sizeof(CImageSection) == 40, "CImageSection layout");
static_assert(sizeof(void*) != 4 || offsetof(CImageSection, width) == 4, "CImageSection layout");
static_assert(sizeof(void*) != 4 || offsetof(CImageSection, leftU) == 20, "CImageSection layout");
static_assert(sizeof(void*) != 4 || offsetof(CImageSection, flags) == 36, "CImageSection layout");

CImageSection::CImageSection(ITexture* texture, s32 width, s32 height, s32 x, s32 y)
    : texture(texture), width(width), height(height), x(x), y(y) {
    if (width == -1 && height == -1) {
        this->width = texture ? static_cast<s32>(texture->width) : 0;
        this->height = texture ? static_cast<s32>(texture->height) : 0;
    } else {
        if (width == -1) this->width = 0;
        if (height == -1) this->height = 0;
    }
    ComputeTexCoords();
}

void CImageSection::ComputeTexCoords() {
    if (!texture || texture->width == 0 || texture->height == 0) {
        leftU = rightU = topV = bottomV = 0;
        return;
    }
    const double w = texture->width, h = texture->height;
    leftU = static_cast<f32>(x / w);
    topV = static_cast<f32>(y / h);
    // Adding in double avoids integer overflow. With x 64, width 32 and a texture 256 wide, leftU
    // is 0.25 and rightU 0.375.
    rightU = static_cast<f32>((x + static_cast<double>(width)) / w);
    bottomV = static_cast<f32>((y + static_cast<double>(height)) / h);
}
