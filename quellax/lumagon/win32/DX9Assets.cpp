// The renderer-owned assets (the asset project's images, image sections, fonts and
// meshes, loaded at the end of Create into holders stored in the asset entries) and the
// screenshots written at Present.
#include "DX9Formats.h"
#include "DX9RenderClass.h"
#include "DX9Texture.h"
#include "quellax/core/AssetLoader.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include "quellax/core/Registry.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/graphics/AssetHolder.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/graphics/MeshFile.h"
#include "quellax/lumagon/Screenshot.h"
#include <memory>
#include <new>

namespace {

// Null without an environment; LoadAssets and ReleaseAssets then do nothing.
CAssetLoader* AssetLoaderOf(IEnvironment* environment) {
    return environment ? static_cast<CAssetLoader*>(environment->GetService("AssetLoader")) : nullptr;
}

// The radix depends on the attribute: ColorKey and LoadFlags are read as hexadecimal, ForcedFormat
// and Flags as decimal.
u32 Number(const AssetEntry& entry, const char* key, u32 radix) {
    return static_cast<u32>(StringToInt(entry.element.GetAttribute(key).c_str(), radix));
}

u32 Decimal(const AssetEntry& entry, const char* key) {
    return static_cast<u32>(CRegistry::ParseInt(entry.element.GetAttribute(key), 10));
}

std::string AppPath(const std::string& file) { return MakeAppPath("%s", file.c_str()); }

// Stores holder in the entry, replacing (and logging) one stored before.
void Store(AssetEntry& entry, CAssetHolder* holder, const char* prefix, const std::string& name) {
    if (entry.object) {
        LogError("%s: Asset already loaded! %s", prefix, name.c_str());
        delete static_cast<CAssetHolder*>(entry.object);
    }
    // The entry owns the holder from here until ReleaseAssets or a later Store deletes it. The
    // parameter type turns a mesh holder into its CAssetHolder base before it is stored, which is
    // the type the later casts expect.
    entry.object = holder;
}

} // namespace

// Images must be loaded before sections, because a section looks up its image's holder. An asset
// that fails is logged and skipped, and the rest still load.
void CDX9RenderClass::LoadAssets() {
    CAssetLoader* assets = AssetLoaderOf(environment_);
    if (!assets) return;

    for (auto& named : assets->entries[kAssetImage]) {
        AssetEntry& entry = named.second;
        const std::string name = entry.element.GetAttribute("Name");
        const u32 key = Number(entry, "ColorKey", 16);
        const PixelFormat forced = static_cast<PixelFormat>(Number(entry, "ForcedFormat", 10));
        std::vector<std::string> files{AppPath(entry.element.GetAttribute("File"))};
        // Level 0 is File itself. The list ends at the first empty attribute, so with MipMap1 and
        // MipMap3 but no MipMap2 only MipMap1 is used.
        for (int level = 1;; ++level) {
            const std::string mip = entry.element.GetAttribute(FormatString("MipMap%d", level));
            if (mip.empty()) break;
            files.push_back(AppPath(mip));
        }
        // The file count is the number of levels asked for: File with two MipMap attributes gives
        // 3. Only level 0 is read here; the loop below fills the others.
        ITexture* texture = LoadTexture(files[0].c_str(), forced, key, static_cast<int>(files.size()));
        if (!texture) {
            LogError("Lumagon: Failed to load image %s", name.c_str());
            continue;
        }
        CAssetHolder* holder = new (std::nothrow) CAssetHolder;
        if (!holder) continue;
        holder->name = name;
        holder->texture = texture;
        Store(entry, holder, "Lumagon", name);
        CDX9Texture* own = static_cast<CDX9Texture*>(texture);
        for (std::size_t level = 1; level < files.size(); ++level) {
            // The loaded image is only a source for the copy and is deleted straight after it. It
            // gets the same forced format and colour key as level 0.
            if (CImageData* image = LoadImage(files[level].c_str(), forced, key)) {
                CopyDataToTexture(texture, image, key, static_cast<int>(level));
                delete image;
            } else {
                LogError("Lumagon:: Asset MipMap failed to load (%s)", files[level].c_str());
            }
            // Recorded even when the level failed to load, so that the order of the list keeps
            // following the level numbers.
            own->mipFiles.push_back(files[level]);
        }
    }

    for (auto& named : assets->entries[kAssetImageSection]) {
        AssetEntry& entry = named.second;
        const std::string name = entry.element.GetAttribute("Name");
        const std::string image = entry.element.GetAttribute("Image");
        // Finds the holder stored by the image loop above, by the image's Name and not by its
        // file.
        const CAssetHolder* source = static_cast<const CAssetHolder*>(assets->Find(kAssetImage, image));
        if (!source) {
            LogError("Lumavex: ImageSection Asset, Image %s not found", image.c_str());
            continue;
        }
        CAssetHolder* holder = new (std::nothrow) CAssetHolder;
        if (!holder) continue;
        holder->name = name;
        // The section is built on the image's own texture, so it brings no pixels of its own. Size
        // is passed before position.
        holder->section = CImageSection(source->texture, static_cast<s32>(Decimal(entry, "W")),
                                        static_cast<s32>(Decimal(entry, "H")), static_cast<s32>(Decimal(entry, "X")),
                                        static_cast<s32>(Decimal(entry, "Y")));
        holder->section.flags = Number(entry, "Flags", 10);
        Store(entry, holder, "Lumavex", name);
    }

    for (auto& named : assets->entries[kAssetFont]) {
        AssetEntry& entry = named.second;
        const std::string name = entry.element.GetAttribute("Name");
        const u32 key = Number(entry, "ColorKey", 16);
        const u32 flags = Number(entry, "LoadFlags", 16);
        const std::string file = AppPath(entry.element.GetAttribute("File"));
        // Either of the bits 0x10 and 0x20 picks the square loader, which also gets the flags; the
        // plain loader gets only the file and the key.
        IFont* font = (flags & 0x30) ? LoadFontSquare(file.c_str(), flags, key) : LoadFont(file.c_str(), key);
        if (!font) {
            LogError("Lumavex: Failed to load font %s", name.c_str());
            continue;
        }
        CAssetHolder* holder = new (std::nothrow) CAssetHolder;
        if (!holder) continue;
        holder->name = name;
        holder->font = font;
        Store(entry, holder, "Lumavex", name);
    }

    for (auto& named : assets->entries[kAssetMesh]) {
        AssetEntry& entry = named.second;
        const std::string name = entry.element.GetAttribute("Name");
        CFileStream stream(AppPath(entry.element.GetAttribute("File")).c_str(), 1);
        // The unique_ptr frees the loaded mesh on every way out of this pass, including the
        // continue for an empty one.
        std::unique_ptr<CMesh> mesh(stream.IsOpen() ? LoadT3D(stream) : nullptr);
        // A file that is no mesh stream reads as an empty mesh.
        if (!mesh || mesh->triangles.empty()) {
            LogError("Lumavex: Failed to load Mesh %s", name.c_str());
            continue;
        }
        CMeshAssetHolder* holder = new (std::nothrow) CMeshAssetHolder;
        if (!holder) continue;
        holder->name = name;
        // The holder keeps its own copy, since the loaded mesh dies at the end of this pass. The
        // bounding box and the vertex buffer are therefore made from the copy.
        holder->mesh = *mesh;
        holder->mesh.ComputeBoundingBox();
        holder->buffer = CreateVertexBufferFromMesh(&holder->mesh, kLitVertex);
        Store(entry, holder, "Lumavex", name);
    }
}

// Deletes the holders but keeps the entries, so LoadAssets can fill them again. Clearing object
// makes a second call harmless and keeps Store from taking a deleted holder for a loaded one.
void CDX9RenderClass::ReleaseAssets() {
    CAssetLoader* assets = AssetLoaderOf(environment_);
    if (!assets) return;
    // Sections go before images because they are built on the images' textures.
    for (s32 type : {kAssetImageSection, kAssetImage, kAssetFont, kAssetMesh}) {
        // Uses find, not the index operator, so a type without entries is not added to the map
        // just by looking.
        auto found = assets->entries.find(type);
        if (found == assets->entries.end()) continue;
        for (auto& named : found->second) {
            delete static_cast<CAssetHolder*>(named.second.object);
            named.second.object = nullptr;
        }
    }
}

// Only remembers the name; true means that the request was taken, not that a file exists. A second
// request before the write replaces the first.
bool CDX9RenderClass::SaveScreenshot(const char* file) {
    if (!file) return false;
    pendingScreenshot_ = file;
    return true;
}

// Copies the back buffer to a surface in system memory, locks that and hands its pixels to
// Screenshot::Write. Each early return has to release the surfaces obtained so far.
bool CDX9RenderClass::WriteScreenshot(const char* file) {
    if (!device_) return false;
    IDirect3DSurface9* backBuffer = nullptr;
    D3DSURFACE_DESC description;
    if (FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) || !backBuffer ||
        FAILED(backBuffer->GetDesc(&description))) {
        if (backBuffer) backBuffer->Release();
        return false;
    }
    IDirect3DSurface9* copy = nullptr;
    // GetRenderTargetData needs a system memory surface of the same size and format as its source,
    // hence the values taken from the description. The chain stops at the first failure, so the
    // copy is never attempted without a surface.
    const bool copied = SUCCEEDED(device_->CreateOffscreenPlainSurface(description.Width, description.Height,
                                                                       description.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                                       nullptr)) &&
                        copy && SUCCEEDED(device_->GetRenderTargetData(backBuffer, copy));
    // Released whether or not the copy worked: a back buffer reference still held would make a
    // later device Reset fail.
    backBuffer->Release();
    if (!copied) {
        if (copy) copy->Release();
        return false;
    }
    D3DLOCKED_RECT locked;
    if (FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        copy->Release();
        return false;
    }
    // Only the formats the writer converts make a file; the format map does not log here.
    u32 format = PF_Unknown;
    switch (description.Format) {
    case D3DFMT_R5G6B5: format = PF_R5G6B5; break;
    case D3DFMT_X1R5G5B5: format = PF_X1R5G5B5; break;
    case D3DFMT_X8R8G8B8: format = PF_X8R8G8B8; break;
    case D3DFMT_R8G8B8: format = PF_R8G8B8; break;
    default: break;
    }
    // The pitch may be larger than the bytes of one row, so it is passed on instead of being
    // worked out from the width.
    const bool written = Screenshot::Write(file, description.Width, description.Height, format,
                                           static_cast<const u8*>(locked.pBits), locked.Pitch);
    // The unlock must follow the write, because pBits is valid only while the surface is locked.
    copy->UnlockRect();
    copy->Release();
    return written;
}
