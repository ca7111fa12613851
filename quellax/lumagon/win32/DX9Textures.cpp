// The Direct3D 9 renderer's textures: creation with format substitution and power-of-two
// sizes, images loaded through the image loader with a colour key turned into
// transparency, copies into mip levels, and the rebuild after a device reset.
#include "DX9Formats.h"
#include "DX9RenderClass.h"
#include "DX9Texture.h"
#include "quellax/core/Log.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/graphics/ImageFormat.h"
#include <new>

namespace {

// The smallest power of two at least size (a size above 2^31 stays as it is).
u32 PowerOfTwoAtLeast(u32 size) {
    // Without this exit the loop would not end: value would be shifted from 2^31 to 0 and stay
    // below size.
    if (size > 0x80000000u) return size;
    // Size 100 doubles from 1 up to 128; 64 stays 64, and 0 gives 1.
    u32 value = 1;
    while (value < size) value <<= 1;
    return value;
}

// Null without an environment, so callers test the result. The cast is unchecked: whatever is
// registered under this name has to be a CImageLoader.
CImageLoader* ImageLoaderOf(IEnvironment* environment) {
    return environment ? static_cast<CImageLoader*>(environment->GetService("ImageLoader")) : nullptr;
}

// Creates the device texture of texture from its recorded size, levels and format.
bool CreateDeviceTexture(IDirect3DDevice9* device, CDX9Texture& texture) {
    // The pointer in texture is overwritten without a release, so an existing device texture must
    // be invalidated first. The managed pool lets CopyDataToTexture lock the levels without
    // dynamic usage.
    return SUCCEEDED(device->CreateTexture(texture.width, texture.height, texture.mipLevels, 0, texture.d3dFormat,
                                           D3DPOOL_MANAGED, &texture.texture, nullptr));
}

} // namespace

// The answer holds for the adapter's current display mode, which is part of the question to
// Direct3D. No device, a bad adapter index or a format without a Direct3D counterpart all count as
// unsupported.
bool CDX9RenderClass::IsTextureFormatSupported(PixelFormat format) {
    if (!d3d_ || !device_) return false;
    if (currentAdapter_ >= adapters_.size()) return false;
    // The renderer's list leaves out adapters without a usable device: Direct3D knows the
    // adapter by its own number, as device creation does.
    const UINT adapter = adapters_[currentAdapter_].ordinal;
    D3DDISPLAYMODE mode;
    if (FAILED(d3d_->GetAdapterDisplayMode(adapter, &mode))) return false;
    const D3DFORMAT wanted = D3DFormatOf(format);
    if (wanted == D3DFMT_UNKNOWN) return false;
    // The hardware device is asked even on the reference device.
    return SUCCEEDED(d3d_->CheckDeviceFormat(adapter, D3DDEVTYPE_HAL, mode.Format, 0, D3DRTYPE_TEXTURE, wanted));
}

ITexture* CDX9RenderClass::CreateTexture(int width, int height, PixelFormat format, int mipLevels) {
    if (!device_ || width <= 0 || height <= 0) return nullptr;
    if (!IsTextureFormatSupported(format)) {
        if (format == PF_R8G8B8)
            format = PF_X8R8G8B8;
        else if (format == PF_X1R5G5B5)
            format = PF_R5G6B5;
        else
            return nullptr;
        if (!IsTextureFormatSupported(format)) return nullptr;
    }
    CDX9Texture* texture = new (std::nothrow) CDX9Texture;
    if (!texture) return nullptr;
    texture->owner = this;
    texture->format = format;
    // An image of 100 by 60 gets a texture of 128 by 64.
    texture->width = PowerOfTwoAtLeast(static_cast<u32>(width));
    texture->height = PowerOfTwoAtLeast(static_cast<u32>(height));
    // Direct3D would read 0 levels as a full chain down to 1 by 1. Here 0 or less means one level,
    // so the recorded count is a real one that CopyDataToTexture can check against.
    texture->mipLevels = mipLevels > 0 ? static_cast<u32>(mipLevels) : 1;
    texture->d3dFormat = D3DFormatOf(format);
    if (!CreateDeviceTexture(device_, *texture)) {
        Log("CreateTexture: CreateTexture failed");
        delete texture;
        return nullptr;
    }
    // What the device reports for level 0 replaces what was asked for, because later copies
    // compare image sizes with this record and a rebuild creates from it.
    D3DSURFACE_DESC level0;
    if (SUCCEEDED(texture->texture->GetLevelDesc(0, &level0))) {
        texture->width = level0.Width;
        texture->height = level0.Height;
        texture->d3dFormat = level0.Format;
    }
    // Only a texture that got its device texture is registered; the failures above delete it or
    // return before this.
    RegisterTexture(texture);
    return texture;
}

ITexture* CDX9RenderClass::CreateTextureFromImage(const CImageData* image, int mipLevels) {
    if (!image) return nullptr;
    ITexture* texture =
        CreateTexture(image->GetWidth(), image->GetHeight(), static_cast<PixelFormat>(image->GetFormat()), mipLevels);
    // A size that is no power of two fails the copy, which logs; the texture stays.
    if (texture) CopyDataToTexture(texture, image, 0, 0);
    return texture;
}

// The caller owns the returned image and deletes it, as LoadTexture does. A colour key of 0 means
// no key.
CImageData* CDX9RenderClass::LoadImage(const char* file, PixelFormat forcedFormat, u32 colourKey) {
    CImageLoader* loader = ImageLoaderOf(environment_);
    if (!loader || !file) return nullptr;
    CImageData* image = loader->LoadImage(file);
    if (!image) return nullptr;
    if (forcedFormat != PF_Unknown) image->ConvertSelfTo(forcedFormat, 0, colourKey != 0, colourKey);
    // The key needs a format with alpha, so this step comes last and overrides forcedFormat: a
    // 16-bit image forced to PF_R5G6B5 ends as PF_A1R5G5B5. If the device lacks the keyed format,
    // the image stays as it was.
    if (colourKey != 0) {
        const PixelFormat keyed = image->BitsPerPixel() > 16 ? PF_A8R8G8B8 : PF_A1R5G5B5;
        if (IsTextureFormatSupported(keyed)) image->ConvertSelfTo(keyed, 0, true, colourKey);
    }
    return image;
}

ITexture* CDX9RenderClass::LoadTexture(const char* file, PixelFormat forcedFormat, u32 colourKey, int mipLevels) {
    CImageData* image = LoadImage(file, forcedFormat, colourKey);
    if (!image) return nullptr;
    ITexture* texture = CreateTextureFromImage(image, mipLevels);
    delete image;
    if (!texture) return nullptr;
    // Recorded for RestoreAllTextures, which loads the file and applies the key again; an empty
    // fileName would mark the texture as made in memory.
    texture->colourKey = colourKey;
    texture->fileName = file;
    return texture;
}

// A null texture unbinds the stage, and so does one whose device texture is invalidated.
HRESULT CDX9RenderClass::SetTexture(int stage, ITexture* texture) {
    if (!device_) return D3DERR_INVALIDCALL;
    CDX9Texture* own = static_cast<CDX9Texture*>(texture);
    return device_->SetTexture(static_cast<DWORD>(stage), own ? own->texture : nullptr);
}

bool CDX9RenderClass::CopyDataToTexture(ITexture* texture, const CImageData* image, u32 colourKey, int mipLevel) {
    if (!texture) {
        LogError("CopyDataToTexture: Texture was NULL");
        return false;
    }
    CDX9Texture* own = static_cast<CDX9Texture*>(texture);
    if (mipLevel < 0 || static_cast<u32>(mipLevel) >= own->mipLevels) {
        LogError("CopyDataToTexture: MipMapLevel out of bounds %d >= %d", mipLevel, static_cast<int>(own->mipLevels));
        return false;
    }
    // A texture whose rebuild failed has no device texture: that is a lock that failed.
    D3DLOCKED_RECT locked;
    if (!own->texture || !image || FAILED(own->texture->LockRect(mipLevel, &locked, nullptr, 0))) {
        Log("CopyDataToTexture LockRect failed");
        return false;
    }
    // Each level halves both sides, but not below 1: level 5 of a 64 by 16 texture is 2 by 1.
    u32 levelWidth = own->width, levelHeight = own->height;
    for (int level = 0; level < mipLevel; ++level) {
        levelWidth = levelWidth > 1 ? levelWidth / 2 : 1;
        levelHeight = levelHeight > 1 ? levelHeight / 2 : 1;
    }
    // The level is already locked here, so this exit has to unlock it as well.
    if (static_cast<u32>(image->GetWidth()) != levelWidth || static_cast<u32>(image->GetHeight()) != levelHeight) {
        LogError("CopyDataToTexture: Sizes mismatching %dx%d != %dx%d", image->GetWidth(), image->GetHeight(),
                 static_cast<int>(levelWidth), static_cast<int>(levelHeight));
        own->texture->UnlockRect(mipLevel);
        return false;
    }
    CImageData level;
    // The wrapper lies over the locked pixels with their own row pitch and the texture's format,
    // so ConvertInto writes straight into the texture. It must be finished before UnlockRect,
    // after which pBits is no longer valid.
    level.AttachData(static_cast<s32>(levelWidth), static_cast<s32>(levelHeight), locked.Pitch, own->format,
                     locked.pBits);
    const bool converted = image->ConvertInto(&level, colourKey != 0, colourKey);
    own->texture->UnlockRect(mipLevel);
    if (!converted) {
        LogError("CopyDataToTexture ConvertInto failed");
        return false;
    }
    return true;
}

// One texture that fails does not stop the others; only a missing image loader ends the loop
// early.
void CDX9RenderClass::RestoreAllTextures() {
    if (!device_) return;
    for (ITexture* listed : textures_) {
        CDX9Texture* texture = static_cast<CDX9Texture*>(listed);
        if (texture->fileName.empty()) {
            // Made in memory: the texture exists again, its content is not kept.
            texture->Invalidate();
            if (!CreateDeviceTexture(device_, *texture)) Log("CreateTexture failed");
            continue;
        }
        CImageLoader* loader = ImageLoaderOf(environment_);
        if (!loader) return;
        // The file is read before the old device texture is released, so a texture whose file
        // cannot be loaded keeps what it had.
        CImageData* image = loader->LoadImage(texture->fileName.c_str());
        if (!image) continue;
        image->ConvertSelfTo(texture->format, 0, texture->colourKey != 0, texture->colourKey);
        texture->Invalidate();
        if (CreateDeviceTexture(device_, *texture)) {
            // The key is 0 because ConvertSelfTo has already applied it to this image.
            CopyDataToTexture(texture, image, 0, 0);
            for (std::size_t i = 0; i < texture->mipFiles.size(); ++i) {
                const std::string& file = texture->mipFiles[i];
                CImageData* level =
                    LoadImage(file.c_str(), static_cast<PixelFormat>(texture->format), texture->colourKey);
                if (level) {
                    // The list starts at level 1, so mipFiles[0] fills level 1. An entry beyond
                    // the texture's levels is refused and logged by CopyDataToTexture.
                    CopyDataToTexture(texture, level, texture->colourKey, static_cast<int>(i + 1));
                    delete level;
                } else {
                    LogError("Lumavex:: RestoreAllTextures failed to load MipMap (%s)", file.c_str());
                }
            }
        }
        delete image;
    }
}
