#include "GameApp.h"
#include "GameSettings.h"
#include "PoseFile.h"
#include "quellax/core/Log.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/gui/GUIEvent.h"

const char* const kTobrekPoseFiles[kTobrekPoseCount] = {
    "data\\tobrek_waiting.xml",         "data\\tobrek_analysing.xml",       "data\\tobrek_analysing_type1.xml",
    "data\\tobrek_analysing_type2.xml", "data\\tobrek_tiping_r_only.xml",   "data\\tobrek_tiping_r_only_1.xml",
    "data\\tobrek_tiping_r_only_2.xml", "data\\tobrek_tiping_l_only.xml",   "data\\tobrek_tiping_l_only_1.xml",
    "data\\tobrek_tiping_l_only_2.xml", "data\\tobrek_moving1.xml",         "data\\tobrek_moving2.xml",
    "data\\tobrek_thumb_down.xml",      "data\\tobrek_thumb.xml",
};

CGameApp* CGameApp::current_ = nullptr;

CGameApp& GetGameApp() { return *CGameApp::current_; }
bool HasGameApp() { return CGameApp::current_ != nullptr; }

CScore* const* CGameApp::TablesByMode(CScore (&tables)[kScoreTableCount]) {
    // Filled anew for each application; the host copies the pointers.
    static CScore* byMode[kScoreTableCount];
    for (u32 mode = 0; mode < kScoreTableCount; ++mode) byMode[mode] = &tables[ScoreTableOfMode(mode)];
    return byMode;
}

CGameApp::CGameApp()
    : scoreTables{CScore(kScoreTablePlaces, 0, true), CScore(kScoreTablePlaces, 0, true),
                  CScore(kScoreTablePlaces, 0, true), CScore(kScoreTablePlaces, 0, true),
                  CScore(kScoreTablePlaces, 0, true), CScore(kScoreTablePlaces, 0, true)},
      worldHost_(*this, settings, TablesByMode(scoreTables)) {
    saveFolder = MakeAppPath("savegames");
    current_ = this;
    previousGameData_ = SetGameData(&gameData);
    previousWorldHost_ = SetWorldHost(&worldHost_);
}

CGameApp::~CGameApp() {
    SetWorldHost(previousWorldHost_);
    SetGameData(previousGameData_);
    if (current_ == this) current_ = nullptr;
}

void CGameApp::ExitInstance() {
    SaveScoreTables(scoreTables, saveFolder);
    SaveGameSettings(settings, MakeAppPath("data\\config.var"));
    while (GetTopState()) PopState();
    VFrameApp::ExitInstance();
}

void CGameApp::Render(IRenderer* renderer) {
    renderer->Clear(true, true);
    for (CGameState* state : GetStates()) state->Render(renderer);
    DrawGui(renderer);
}

void CGameApp::Update(f32 seconds) { UpdateGui(seconds); }

bool CGameApp::OnNotify(const GUINotify& notification) {
    // The screens call the plug-ins without a test; the GUI can notify before start-up
    // has bound them, so the application asks.
    if (ISound* sound = GetSound()) {
        if (notification.code == NOTIFY_CLICKED) sound->Play(GetSoundAsset("Button"), 0);
        if (notification.code == NOTIFY_SELECTION_CHANGED) sound->Play(GetSoundAsset("GUI.Select"), 0);
    }
    if (CGameState* top = GetTopState()) top->OnNotify(notification);
    return true;
}

void CGameApp::PushState(CGameState* state) {
    VFrameApp::PushState(state);
    if (state) Log("CGameApp: entered %s", state->name.c_str());
}

void CGameApp::PopState() {
    VFrameApp::PopState();
    if (CGameState* top = GetTopState()) Log("CGameApp: back in %s", top->name.c_str());
}

bool CGameApp::OnConsoleEvent(const AppEvent& event) {
    if (event.type == kAppShuttingDown) {
        dranthLoader.Stop(20);
        // The GUI outlives the application at process exit; it must not call back.
        DisconnectGui();
    }
    return VFrameApp::OnConsoleEvent(event);
}

// A missing or unreadable pose leaves the tree empty and says nothing: the droid's joints
// then read as zero in that pose, and the game goes on.
void CGameApp::LoadTobrekPoses(CTransformNode& pose, const std::string& path) { LoadPoseFile(pose, path.c_str()); }
