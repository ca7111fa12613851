#pragma once
// What the plug-ins store in the asset entries (AssetEntry::object), read back by the
// program through the application frame: a name, then the loaded payload. The renderer
// stores Image, ImageSection, Font and Mesh holders, the sound plug-in Sound holders whose
// payload word is the sound handle. The module that stored a holder deletes it; both
// modules build these classes from this one definition.
#include "ImageSection.h"
#include "Mesh.h"
#include "quellax/core/IFont.h"
#include "quellax/core/IRenderer.h"
#include <string>

class CAssetHolder {
public:
    CAssetHolder() : section() {}
    // Kept for the holder's layout; answers false.
    virtual bool IsPending() const { return false; }
    virtual ~CAssetHolder() = default;

    std::string name;
    // By the entry's asset type: Image the texture, Font the font, ImageSection a copy of
    // the section, Sound the handle. Textures and fonts stay the renderer's.
    union {
        ITexture* texture;
        IFont* font;
        u32 sound;
        CImageSection section;
    };
};

// A Mesh entry: a copy of the mesh with its bounds, and the vertex buffer made from it
// (which stays in the renderer's list).
class CMeshAssetHolder : public CAssetHolder {
public:
    CMesh mesh;
    IVertexBuffer* buffer = nullptr;
};
