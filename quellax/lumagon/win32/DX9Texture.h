#pragma once
// A texture of the Direct3D 9 renderer: the interface's record, the device texture and
// what it takes to build that texture again after a device reset.
#include "Direct3D.h"
#include "quellax/core/IRenderer.h"
#include <string>
#include <vector>

class CDX9Texture : public ITexture {
public:
    CDX9Texture() = default;
    CDX9Texture(const CDX9Texture&) = delete;
    CDX9Texture& operator=(const CDX9Texture&) = delete;
    ~CDX9Texture() override { Invalidate(); }

    // Releases the device texture; the record stays.
    bool Invalidate() override {
        if (texture) texture->Release();
        texture = nullptr;
        return true;
    }

    D3DFORMAT d3dFormat = D3DFMT_UNKNOWN; // the format the device texture got
    IDirect3DTexture9* texture = nullptr; // null while invalidated
    u32 mipLevels = 1;
    // The files of levels 1, 2, ... of an Image asset, reloaded with level 0's.
    std::vector<std::string> mipFiles;
};
