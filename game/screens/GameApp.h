#pragma once
// The game's application object: the one instance of the program, on the application
// frame. It starts the game (settings, asset project, plug-ins, title music, cockpit
// panel, high-score tables, the droid's poses, the first screen), draws the stacked screens
// and the GUI each frame, plays the GUI's click sounds, and saves the settings and the
// high scores when the main window is destroyed.
//
// Game code reaches the running game, the settings, the tables, the poses, the panel
// surface and the hand cursor directly, through GetGameApp(); the world reaches the
// running game through GameData() and the rest through its host (WorldHost()), both of
// which the application installs while it lives.
#include "FrameWorldHost.h"
#include "ScoreTables.h"
#include "game/world/DranthLoader.h"
#include "game/world/GameData.h"
#include "quellax/core/FrameApp.h"
#include "quellax/core/Registry.h"
#include "quellax/core/Score.h"
#include "quellax/graphics/ContextDescriptor.h"
#include "quellax/graphics/TransformNode.h"
#include <string>

const u32 kTobrekPoseCount = 14;
// The pose files in the order of CGameApp::poses, in the program's directory.
extern const char* const kTobrekPoseFiles[kTobrekPoseCount];

// Resources of the program.
const u32 kProgramIconId = 106;
const u32 kHandCursorId = 107;
// The main window: visible, dialog frame, system menu and minimise box (the frame adds
// the caption), around a 640 x 480 client area.
const u32 kMainWindowStyle = 0x104A0000;
const char* const kMainWindowTitle = "Morvane Dranth";

class CGameApp : public VFrameApp {
public:
    // Becomes the instance GetGameApp() answers, and installs its game data and world host,
    // until it is destroyed.
    CGameApp();
    ~CGameApp() override;
    CGameApp(const CGameApp&) = delete;
    CGameApp& operator=(const CGameApp&) = delete;

    // The start-up; false ends the program (Run then answers a non-zero exit code), with a
    // log line naming the step that failed.
    bool InitInstance() override;
    // On WM_DESTROY: the six score files and the settings file, then whatever states are
    // left. Files that cannot be written keep their old contents and are logged.
    void ExitInstance() override;
    // Clears, draws every state from the bottom up, then the GUI.
    void Render(IRenderer* renderer) override;
    // The GUI's update; the states' updates ran before.
    void Update(f32 seconds) override;
    // Every notification of the GUI root, before the control's own handlers: the click and
    // selection sounds, then the top state. Always true.
    bool OnNotify(const GUINotify& notification) override;
    // The frame's push, then a log line naming the screen entered (the journeys follow the
    // game by these lines). A change pushes through here too.
    void PushState(CGameState* state) override;
    // The frame's pop, then a log line naming the screen back on top, if any: with the
    // pushes' lines the log always says which screen the player sees.
    void PopState() override;
    // Stops the Dranth loader when the application shuts down, then the frame's handling.
    bool OnConsoleEvent(const AppEvent& event) override;

    // Reads one pose file into one pose tree; a file that cannot be read leaves the tree
    // as it was.
    void LoadTobrekPoses(CTransformNode& pose, const std::string& path);

    // The members in the order the game relies on.
    CGameData gameData;
    HCURSOR handCursor = nullptr;
    std::string saveFolder;
    CScore scoreTables[kScoreTableCount];
    // Builds the Dranths for the loading screen; no thread is ever started, so stopping it
    // returns at once.
    CDranthLoaderThread dranthLoader;
    CTransformNode poses[kTobrekPoseCount];
    // 640 x 106, R8G8B8: the cockpit panel picture, whose pixels the cockpit reads.
    CContextDescriptor panelSurface;
    CRegistry settings;

protected:
    // The world's way to the frame, the settings and the tables (by game mode).
    CFrameWorldHost worldHost_;

    // Start-up steps, each logging what failed.
    bool LoadAssetsAndSettings();
    bool CreateRenderer();
    void BuildPanelSurface();
    bool BindPlugins();
    void StartSound();
    void LoadPoses();
    // The GUI manager's part of start-up, update and drawing.
    void ConnectGui();
    void DisconnectGui();
    void UpdateGui(f32 seconds);
    void DrawGui(IRenderer* renderer);

private:
    static CScore* const* TablesByMode(CScore (&tables)[kScoreTableCount]);

    static CGameApp* current_;
    CGameData* previousGameData_ = nullptr;
    IWorldHost* previousWorldHost_ = nullptr;
    friend CGameApp& GetGameApp();
    friend bool HasGameApp();
};

// The program's application object.
CGameApp& GetGameApp();
// Whether one exists (tests build and destroy several, one at a time).
bool HasGameApp();
