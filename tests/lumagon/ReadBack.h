#pragma once
// Reading the device's back buffer back, through a system-memory copy of it.
#include "quellax/lumagon/win32/Direct3D.h"
#include "quellax/core/Types.h"
#include <cstring>
#include <vector>

// One pixel of a locked row as 0x00RRGGBB (16-bit pixels widened, each channel's top bits
// repeated into the low ones); 0xFFFFFFFF in a format it does not know.
inline u32 WidenedPixel(const u8* row, UINT x, D3DFORMAT format) {
    u32 pixel = 0xFFFFFFFF;
    if (format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8) {
        std::memcpy(&pixel, row + x * 4, 4);
        pixel &= 0x00FFFFFF;
    } else if (format == D3DFMT_R5G6B5) {
        const u32 word = row[x * 2] | (row[x * 2 + 1] << 8);
        const u32 r = (word >> 11) & 31, g = (word >> 5) & 63, b = word & 31;
        pixel = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
    }
    return pixel;
}

// Calls read(locked, desc) on a locked system-memory copy of the back buffer; false when
// the copy cannot be made.
template <typename Read>
bool ReadBackBuffer(IDirect3DDevice9* device, Read read) {
    IDirect3DSurface9* back = nullptr;
    if (!device || FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) return false;
    D3DSURFACE_DESC desc;
    back->GetDesc(&desc);
    IDirect3DSurface9* copy = nullptr;
    bool done = false;
    if (SUCCEEDED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                      nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(back, copy))) {
        D3DLOCKED_RECT locked;
        if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            read(locked, desc);
            copy->UnlockRect();
            done = true;
        }
    }
    if (copy) copy->Release();
    back->Release();
    return done;
}

// The back buffer's pixel at x, y as 0x00RRGGBB (see WidenedPixel); 0xFFFFFFFF when it
// cannot be read.
inline u32 ReadBackPixel(IDirect3DDevice9* device, UINT x, UINT y) {
    u32 pixel = 0xFFFFFFFF;
    ReadBackBuffer(device, [&](const D3DLOCKED_RECT& locked, const D3DSURFACE_DESC& desc) {
        if (x < desc.Width && y < desc.Height)
            pixel = WidenedPixel(static_cast<const u8*>(locked.pBits) + y * locked.Pitch, x, desc.Format);
    });
    return pixel;
}

// Every pixel of the back buffer, row by row, as ReadBackPixel reads one; empty when it
// cannot be read.
inline std::vector<u32> ReadBackPixels(IDirect3DDevice9* device) {
    std::vector<u32> pixels;
    ReadBackBuffer(device, [&](const D3DLOCKED_RECT& locked, const D3DSURFACE_DESC& desc) {
        pixels.reserve(static_cast<size_t>(desc.Width) * desc.Height);
        for (UINT y = 0; y < desc.Height; ++y) {
            const u8* row = static_cast<const u8*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
            for (UINT x = 0; x < desc.Width; ++x) pixels.push_back(WidenedPixel(row, x, desc.Format));
        }
    });
    return pixels;
}

inline D3DFORMAT BackBufferFormat(IDirect3DDevice9* device) {
    IDirect3DSurface9* back = nullptr;
    if (!device || FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) return D3DFMT_UNKNOWN;
    D3DSURFACE_DESC desc;
    back->GetDesc(&desc);
    back->Release();
    return desc.Format;
}

#include "quellax/core/IRenderer.h"

// One frame cleared to colour: BeginScene, Clear, the back buffer's pixel at x, y read
// back, EndScene and Present. 0xFFFFFFFF when BeginScene or a step after it failed.
inline u32 DrawClearedFrame(IRenderer& renderer, IDirect3DDevice9* device, u32 colour, UINT x = 10, UINT y = 10) {
    if (!renderer.BeginScene()) return 0xFFFFFFFF;
    renderer.SetState(kStateClearColour, colour, 0);
    renderer.Clear(true, true);
    const u32 pixel = ReadBackPixel(device, x, y);
    const bool ended = SUCCEEDED(renderer.EndScene());
    const bool presented = SUCCEEDED(renderer.Present(nullptr, nullptr));
    return ended && presented ? pixel : 0xFFFFFFFF;
}
