/*
 * Translates pixel format codes in both directions by a linear search of one table; a value
 * missing from it is logged and answered with the unknown code.
 */
#include "DX9Formats.h"
#include "quellax/core/Log.h"
#include "quellax/graphics/ImageData.h"

namespace {

struct FormatPair {
    u32 pixelFormat;
    D3DFORMAT format;
};

// Each value appears once per column, so a listed format survives the round trip: PF_R5G6B5 gives
// D3DFMT_R5G6B5 and back.
const FormatPair kFormats[] = {
    {PF_P8, D3DFMT_P8},             {PF_A1R5G5B5, D3DFMT_A1R5G5B5}, {PF_X1R5G5B5, D3DFMT_X1R5G5B5},
    {PF_R5G6B5, D3DFMT_R5G6B5},     {PF_R8G8B8, D3DFMT_R8G8B8},     {PF_X8R8G8B8, D3DFMT_X8R8G8B8},
    {PF_A8R8G8B8, D3DFMT_A8R8G8B8}, {PF_A8, D3DFMT_A8},             {PF_A4R4G4B4, D3DFMT_A4R4G4B4},
};

} // namespace

D3DFORMAT D3DFormatOf(u32 pixelFormat) {
    for (const FormatPair& pair : kFormats)
        if (pair.pixelFormat == pixelFormat) return pair.format;
    Log("CDX9RenderClass::MapFormat Unsupported format %d", static_cast<int>(pixelFormat));
    return D3DFMT_UNKNOWN;
}

// Depth formats such as D3DFMT_D24S8 are not listed, so they answer PF_Unknown.
u32 PixelFormatOf(D3DFORMAT format) {
    for (const FormatPair& pair : kFormats)
        if (pair.format == format) return pair.pixelFormat;
    Log("CDX8RenderClass::MapFormat Unsupported D3D format %d", static_cast<int>(format));
    return PF_Unknown;
}
