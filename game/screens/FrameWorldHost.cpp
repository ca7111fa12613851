/*
 * Answers the world's requests from the application frame, the global event queue and the score
 * tables. Plug-ins and assets are looked up on each call, not kept here.
 */
#include "FrameWorldHost.h"
#include "quellax/core/EventQueue.h"
#include "quellax/core/FrameApp.h"
#include "quellax/core/TextHelpers.h"

CFrameWorldHost::CFrameWorldHost(VFrameApp& frame, CRegistry& settings, CScore* const scoreTables[6])
    : frame_(frame), settings_(settings) {
    // Copies the pointers, not the tables: the caller may refill its array, but the tables must
    // outlive this host.
    for (u32 mode = 0; mode < 6; ++mode) scoreTables_[mode] = scoreTables[mode];
}

ISound* CFrameWorldHost::Sound() { return frame_.GetSound(); }
IMusic* CFrameWorldHost::Music() { return frame_.GetMusic(); }
IInput* CFrameWorldHost::Input() { return frame_.GetInput(); }
IRenderer* CFrameWorldHost::Renderer() { return frame_.GetRenderer(); }
CEventQueue* CFrameWorldHost::Queue() { return GetGlobalQueue(); }
const CMesh* CFrameWorldHost::FindMesh(const std::string& name) { return frame_.GetMesh(name); }
CBoundingBox CFrameWorldHost::MeshBounds(const std::string& name) { return frame_.GetMeshBounds(name); }
IVertexBuffer* CFrameWorldHost::MeshBuffer(const std::string& name) { return frame_.GetMeshObject(name); }
ITexture* CFrameWorldHost::Image(const std::string& name) { return frame_.GetImage(name); }
CImageSection CFrameWorldHost::Section(const std::string& name) { return frame_.GetImageSection(name); }
u32 CFrameWorldHost::SoundHandle(const std::string& name) { return frame_.GetSoundAsset(name); }

// The mode is unsigned, so one test is enough: 5 gives the last table, 6 gives null.
CScore* CFrameWorldHost::ScoreTable(u32 mode) { return mode < 6 ? scoreTables_[mode] : nullptr; }

// Going through "%s" keeps a percent sign in the path from being read as a format.
std::string CFrameWorldHost::AppPath(const std::string& relative) { return MakeAppPath("%s", relative.c_str()); }
