#pragma once
// The game world's host for tests: the recording fakes of the plug-ins and the renderer, a
// settings map, a real event queue whose state requests are recorded, meshes, image
// sections and sound handles registered by name, and score tables. It installs itself as
// the world's host (and a fresh game data) while it lives. ScriptedRand pins GameRand(),
// MessageLine records the message line.
//
// Like the program's loaded asset project it has every image, image section and mesh
// buffer: an image is a 256 x 256 texture named after the asset, a section not set in
// `sections` a 32 x 32 piece of such a texture, a mesh buffer a FakeVertexBuffer of that
// name. The recording renderer reports them by these names.
#include "FakePlugins.h"
#include "FakeRenderer.h"
#include "GameData.h"
#include "GameRand.h"
#include "WorldHost.h"
#include "quellax/core/EventQueue.h"
#include "quellax/core/Registry.h"
#include "quellax/core/Score.h"
#include "quellax/graphics/Mesh.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

// A closed box mesh from min to max: 8 corners, 12 outward-facing triangles, its bounds.
inline CMesh MakeBoxMesh(const CVector3& min, const CVector3& max) {
    CMesh mesh;
    for (u32 corner = 0; corner < 8; ++corner)
        mesh.AddVertex(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z);
    // Two triangles per face, counter-clockwise seen from outside.
    static const u32 kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                      {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& face : kFaces) {
        MeshTriangle triangle;
        for (int i = 0; i < 3; ++i) triangle.indices[i] = face[i];
        mesh.AddTriangle(triangle);
    }
    mesh.CheckTriangles();
    mesh.ComputeBoundingBox();
    return mesh;
}

// The game's message line (CGameData::messageCallback), every text shown in order.
struct MessageLine {
    void Show(const std::string& text) { lines.push_back(text); }
    std::vector<std::string> lines;
};

// Answers the scripted values in turn, then keeps answering the last one (0 when none).
class ScriptedRand {
public:
    explicit ScriptedRand(std::vector<int> values) : values_(std::move(values)) {
        Current() = this;
        previous_ = SetGameRandSource(&Next);
    }
    ~ScriptedRand() {
        SetGameRandSource(previous_);
        Current() = nullptr;
    }
    ScriptedRand(const ScriptedRand&) = delete;
    ScriptedRand& operator=(const ScriptedRand&) = delete;

    // How many values were asked for.
    std::size_t Calls() const { return calls_; }

private:
    static ScriptedRand*& Current() {
        static ScriptedRand* current = nullptr;
        return current;
    }
    static int Next() {
        ScriptedRand& self = *Current();
        std::size_t i = self.calls_++;
        if (self.values_.empty()) return 0;
        return self.values_[i < self.values_.size() ? i : self.values_.size() - 1];
    }

    std::vector<int> values_;
    std::size_t calls_ = 0;
    GameRandSource previous_ = nullptr;
};

class FakeWorldHost : public IWorldHost, public IEventListener {
public:
    FakeWorldHost() : sound(&log), music(&log), input(&log) {
        renderer.calls = &log;
        changeStateId_ = queue.RegisterEvent("App.ChangeState");
        queue.AddListener(this);
        for (u32 mode = 0; mode < 6; ++mode) scores[mode].reset(new CScore(6, 0, true));
        previousHost_ = SetWorldHost(this);
        previousGame_ = SetGameData(&game);
    }
    ~FakeWorldHost() override {
        SetGameData(previousGame_);
        SetWorldHost(previousHost_);
        queue.RemoveListener(this);
    }

    // A box mesh asset of that name and size (its bounds are min..max).
    void AddBoxMesh(const std::string& name, const CVector3& min, const CVector3& max) {
        meshes[name] = MakeBoxMesh(min, max);
    }
    // Delivers what was posted and answers the texts of the "App.ChangeState" requests so far.
    std::vector<std::string> StateRequests() {
        queue.Dispatch();
        return changeStates_;
    }

    CRegistry& Settings() override { return settings; }
    ISound* Sound() override { return &sound; }
    IMusic* Music() override { return &music; }
    IInput* Input() override { return &input; }
    IRenderer* Renderer() override { return &renderer; }
    CEventQueue* Queue() override { return &queue; }
    const CMesh* FindMesh(const std::string& name) override {
        auto found = meshes.find(name);
        return found == meshes.end() ? nullptr : &found->second;
    }
    CBoundingBox MeshBounds(const std::string& name) override {
        const CMesh* mesh = FindMesh(name);
        return mesh ? mesh->bounds : CBoundingBox();
    }
    IVertexBuffer* MeshBuffer(const std::string& name) override {
        std::unique_ptr<FakeVertexBuffer>& buffer = buffers_[name];
        if (!buffer) buffer.reset(new FakeVertexBuffer(name));
        return buffer.get();
    }
    ITexture* Image(const std::string& name) override {
        std::unique_ptr<FakeNamedTexture>& texture = textures_[name];
        if (!texture) texture.reset(new FakeNamedTexture(name, 256, 256));
        return texture.get();
    }
    CImageSection Section(const std::string& name) override {
        auto found = sections.find(name);
        return found == sections.end() ? CImageSection(Image(name), 32, 32, 0, 0) : found->second;
    }
    // Every name has a handle: the first name asked for gets 1, the next 2, and so on.
    u32 SoundHandle(const std::string& name) override {
        auto found = soundHandles.find(name);
        if (found != soundHandles.end()) return found->second;
        u32 handle = static_cast<u32>(soundHandles.size()) + 1;
        soundHandles[name] = handle;
        return handle;
    }
    CScore* ScoreTable(u32 mode) override { return mode < 6 ? scores[mode].get() : nullptr; }
    std::string AppPath(const std::string& relative) override {
        return appFolder.empty() ? relative : appFolder + "\\" + relative;
    }

    void OnEvent(const QueueEvent& event) override {
        if (event.id == changeStateId_) changeStates_.push_back(event.text);
    }

    CallLog log; // plug-in and renderer calls in one order
    FakeSound sound;
    FakeMusic music;
    FakeInput input;
    FakeRenderer renderer;
    CRegistry settings;
    CEventQueue queue;
    std::map<std::string, CMesh> meshes;
    std::map<std::string, CImageSection> sections;
    std::map<std::string, u32> soundHandles;
    std::unique_ptr<CScore> scores[6];
    // Where AppPath puts the program's files; empty: the current directory.
    std::string appFolder;
    // The game data the world sees while this host is installed.
    CGameData game;

private:
    std::map<std::string, std::unique_ptr<FakeVertexBuffer>> buffers_;
    std::map<std::string, std::unique_ptr<FakeNamedTexture>> textures_;
    u32 changeStateId_ = 0;
    std::vector<std::string> changeStates_;
    IWorldHost* previousHost_ = nullptr;
    CGameData* previousGame_ = nullptr;
};
