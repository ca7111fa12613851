#pragma once
// The program's world host: every question goes to the application frame, which holds
// the plug-ins and the loaded assets. The game's application object owns one, gives it
// its settings map and its six high-score tables, and installs it with SetWorldHost.
#include "game/world/WorldHost.h"

class VFrameApp;

class CFrameWorldHost : public IWorldHost {
public:
    // scoreTables: the six tables by game mode; they stay the application's.
    CFrameWorldHost(VFrameApp& frame, CRegistry& settings, CScore* const scoreTables[6]);

    CRegistry& Settings() override { return settings_; }
    ISound* Sound() override;
    IMusic* Music() override;
    IInput* Input() override;
    IRenderer* Renderer() override;
    CEventQueue* Queue() override;
    const CMesh* FindMesh(const std::string& name) override;
    CBoundingBox MeshBounds(const std::string& name) override;
    IVertexBuffer* MeshBuffer(const std::string& name) override;
    ITexture* Image(const std::string& name) override;
    CImageSection Section(const std::string& name) override;
    u32 SoundHandle(const std::string& name) override;
    CScore* ScoreTable(u32 mode) override;
    std::string AppPath(const std::string& relative) override;

private:
    VFrameApp& frame_;
    CRegistry& settings_;
    CScore* scoreTables_[6];
};
