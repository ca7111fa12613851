#pragma once
// A recording renderer that hands out textures of its own (no device behind them), keeps
// a copy of every image copied into them, and records the quads and image sections
// drawn, so that code built on the renderer interface can be checked without a device.
#include "FakeRenderer.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/graphics/ImageSection.h"
#include <algorithm>
#include <memory>
#include <vector>

class TextureFakeRenderer : public FakeRenderer {
public:
    class Texture : public ITexture {
    public:
        bool Invalidate() override { return true; }
        int mipLevels = 1;
        // The last image copied into level 0, in its own format.
        std::unique_ptr<CImageData> level0;
    };

    struct Quad {
        f32 x, y, width, height;
        f32 u0, v0, u1, v1; // first and last corners' texture coordinates
        u32 colour;
        ITexture* texture; // bound on stage 0 when drawn
    };

    struct Section {
        int x, y;
        CImageSection section;
    };

    // CreateTexture answers null from this call on (1 = the first call); 0 never.
    int failCreateAt = 0;
    int createCalls = 0;
    bool supportsAll = true;
    std::vector<Texture*> live;
    int destroyed = 0;
    std::vector<Quad> quads;
    std::vector<Section> sections;
    ITexture* bound = nullptr;

    ~TextureFakeRenderer() {
        for (Texture* texture : live) delete texture;
    }

    static u32 RoundUp(int size) {
        u32 value = 1;
        while (value < static_cast<u32>(size)) value <<= 1;
        return value;
    }

    bool IsTextureFormatSupported(PixelFormat format) override { return supportsAll; }

    ITexture* CreateTexture(int width, int height, PixelFormat format, int mipLevels) override {
        Record("CreateTexture");
        ++createCalls;
        if (failCreateAt != 0 && createCalls >= failCreateAt) return nullptr;
        if (width <= 0 || height <= 0) return nullptr;
        Texture* texture = new Texture;
        texture->width = RoundUp(width);
        texture->height = RoundUp(height);
        texture->format = format;
        texture->owner = this;
        texture->mipLevels = mipLevels ? mipLevels : 1;
        live.push_back(texture);
        return texture;
    }

    // A texture of loadSide x loadSide standing for the file's picture.
    int loadSide = 256;
    ITexture* LoadTexture(const char* file, PixelFormat forcedFormat, u32 colourKey, int mipLevels) override {
        Record("LoadTexture");
        ITexture* texture = CreateTexture(loadSide, loadSide, forcedFormat ? forcedFormat : PF_A8R8G8B8, mipLevels);
        if (texture) {
            texture->fileName = file ? file : "";
            texture->colourKey = colourKey;
        }
        return texture;
    }

    void DestroyTexture(ITexture* texture) override {
        Record("DestroyTexture");
        auto found = std::find(live.begin(), live.end(), texture);
        if (found == live.end()) return;
        live.erase(found);
        delete static_cast<Texture*>(texture);
        ++destroyed;
    }

    bool CopyDataToTexture(ITexture* texture, const CImageData* image, u32 colourKey, int mipLevel) override {
        Record("CopyDataToTexture");
        auto found = std::find(live.begin(), live.end(), texture);
        if (found == live.end() || !image) return false;
        if (mipLevel == 0) (*found)->level0.reset(new CImageData(*image));
        return true;
    }

    HRESULT SetTexture(int stage, ITexture* texture) override {
        if (stage == 0) bound = texture;
        return 0;
    }

    HRESULT DrawQuad2D(int x, int y, int width, int height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4,
                       f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override {
        quads.push_back(Quad{f32(x), f32(y), f32(width), f32(height), u1, v1, u4, v4, colour1, bound});
        return 0;
    }

    HRESULT DrawQuad2DFloat(f32 x, f32 y, f32 width, f32 height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3,
                            f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override {
        quads.push_back(Quad{x, y, width, height, u1, v1, u4, v4, colour1, bound});
        return 0;
    }

    void DrawImageSection(int x, int y, const CImageSection* section, u32 colour, int w, int h, int flags,
                          f32 z) override {
        FakeRenderer::DrawImageSection(x, y, section, colour, w, h, flags, z);
        if (section) sections.push_back(Section{x, y, *section});
    }
};
