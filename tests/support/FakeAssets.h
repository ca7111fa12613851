#pragma once
// What the real plug-ins store in the asset project's entries, made up for the fakes: a
// texture per Image, a section (on a texture, of the declared size) per ImageSection, a
// fixed-width font per Font, a handle per Sound. Wire it to a FakeRenderer's onCreate and
// onRelease and a FakeSound's onInitialize and onShutdown, and the frame's asset lookups
// (GetFont, GetImageSection, GetSoundAsset) find what the code under test names.
#include "quellax/core/AssetLoader.h"
#include "quellax/core/IFont.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/Service.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/graphics/AssetHolder.h"
#include <memory>
#include <string>
#include <vector>

// Every letter 8 pixels wide, 12 high, 2 apart.
class FixedWidthFont : public IFont {
public:
    int GetTextWidth(const std::string& text) override {
        return text.empty() ? 0 : int(text.size()) * 8 + (int(text.size()) - 1) * 2;
    }
    int GetTextHeight(const std::string&) override { return 12; }
    int GetLetterSpacing() override { return 2; }
};

class FakeAssets {
public:
    class Texture : public ITexture {
    public:
        bool Invalidate() override { return true; }
    };

    FakeAssets() = default;
    FakeAssets(const FakeAssets&) = delete;
    FakeAssets& operator=(const FakeAssets&) = delete;
    ~FakeAssets() {
        ReleaseRendererAssets();
        ReleaseSounds();
    }

    // Fills the Image, ImageSection and Font entries of the environment's asset loader.
    void LoadRendererAssets(IEnvironment* environment) {
        CAssetLoader* loader = Loader(environment);
        if (!loader) return;
        loader_ = loader;
        for (s32 type : {s32(kAssetImage), s32(kAssetImageSection), s32(kAssetFont)}) {
            auto entries = loader->entries.find(type);
            if (entries == loader->entries.end()) continue;
            for (auto& named : entries->second) {
                if (named.second.object) continue;
                CAssetHolder* holder = NewHolder(rendererHolders_, named.first);
                const CXMLElement& element = named.second.element;
                if (type == kAssetFont) {
                    fonts_.emplace_back(new FixedWidthFont);
                    holder->font = fonts_.back().get();
                } else if (type == kAssetImage) {
                    holder->texture = NewTexture();
                } else {
                    holder->section.texture = NewTexture();
                    holder->section.width = s32(StringToInt(element.GetAttribute("W").c_str(), 10));
                    holder->section.height = s32(StringToInt(element.GetAttribute("H").c_str(), 10));
                }
                named.second.object = holder;
            }
        }
    }
    void ReleaseRendererAssets() { Release(rendererHolders_); }

    // The name of the image section on texture (each has a texture of its own), or "".
    std::string SectionName(const ITexture* texture) const {
        for (const auto& holder : rendererHolders_)
            if (texture && holder->section.texture == texture) return holder->name;
        return std::string();
    }

    // Hands out a handle (from 1, in name order) per Sound entry.
    void LoadSounds(IEnvironment* environment) {
        CAssetLoader* loader = Loader(environment);
        if (!loader) return;
        loader_ = loader;
        auto entries = loader->entries.find(kAssetSound);
        if (entries == loader->entries.end()) return;
        for (auto& named : entries->second) {
            if (named.second.object) continue;
            CAssetHolder* holder = NewHolder(soundHolders_, named.first);
            holder->sound = u32(soundHolders_.size());
            named.second.object = holder;
        }
    }
    void ReleaseSounds() { Release(soundHolders_); }

    // The handle LoadSounds gave the named sound, 0 for none.
    u32 SoundHandle(const std::string& name) const {
        for (const auto& holder : soundHolders_)
            if (holder->name == name) return holder->sound;
        return 0;
    }

private:
    static CAssetLoader* Loader(IEnvironment* environment) {
        IService* service = environment ? environment->GetService("AssetLoader") : nullptr;
        return static_cast<CAssetLoader*>(service);
    }
    CAssetHolder* NewHolder(std::vector<std::unique_ptr<CAssetHolder>>& holders, const std::string& name) {
        holders.emplace_back(new CAssetHolder);
        holders.back()->name = name;
        return holders.back().get();
    }
    ITexture* NewTexture() {
        textures_.emplace_back(new Texture);
        textures_.back()->width = textures_.back()->height = 256;
        return textures_.back().get();
    }
    // Takes the holders out of whichever entries still point at them, then frees them.
    void Release(std::vector<std::unique_ptr<CAssetHolder>>& holders) {
        if (loader_ && GetAssetLoader() == loader_)
            for (auto& type : loader_->entries)
                for (auto& named : type.second)
                    for (const auto& holder : holders)
                        if (named.second.object == holder.get()) named.second.object = nullptr;
        holders.clear();
    }

    CAssetLoader* loader_ = nullptr;
    std::vector<std::unique_ptr<CAssetHolder>> rendererHolders_, soundHolders_;
    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<FixedWidthFont>> fonts_;
};
