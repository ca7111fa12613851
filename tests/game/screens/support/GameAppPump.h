#pragma once
// The screens' test bench: the real CGameApp with the recording fake plug-ins of
// tests/support bound by file name, in a game folder of the test program's own, stepped
// frame by frame by hand.
//
//   GameFolder folder;                 // data, savegames, images and the asset project
//   TestGameApp app;                   // the one application object while it lives
//   ASSERT_TRUE(app.Start());          // InitInstance as Run calls it
//   app.input.pendingPresses.insert(1);
//   app.Frame();                       // input, states' Update, app Update, queue, Render
//   app.Close();                       // the shutdown and WM_DESTROY's ExitInstance
//
// Each test program that uses it stands in a folder of its own (the program's directory
// is the game folder), so programs running side by side do not share files.
#include "game/screens/GameApp.h"
#include "support/FakeAssets.h"
#include "support/FakePlugins.h"
#include "support/FakeRenderer.h"
#include "support/ScratchFolder.h"
#include <memory>
#include <set>
#include <string>
#include <vector>

// The asset project's lines the screens name: the font, the click sounds, the arrow cursor.
extern const std::vector<std::string> kBasicAssets;

// A game folder the content tool wrote (its path as the program takes it), to start the
// pump from the game's own asset project and files instead of a test's few lines.
struct GeneratedGameFolder {
    std::string path;
};

// The folders a game folder needs, made in the program's directory and removed with
// everything in them; and the asset project beside them, removed too.
class GameFolder {
public:
    explicit GameFolder(const std::vector<std::string>& assets = kBasicAssets);
    // The generated folder's asset project, and copies of the files in its data and
    // images folders that its list of generated files names.
    explicit GameFolder(const GeneratedGameFolder& generated);
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    // Replaces the asset project with one declaring these lines (elements such as
    // <Font Type="Font" Name="Font.Text" File="x"/>).
    void WriteAssetProject(const std::vector<std::string>& assets);
    // A file of the game folder, by its name there ("data\\config.var").
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    void RemoveFile(const std::string& name) const;

    ScratchFolder data, savegames, images;
};

class TestGameApp : public CGameApp {
public:
    TestGameApp();
    // Shuts down what is still running and leaves no registration behind.
    ~TestGameApp() override;

    // The start-up as Run performs it; the answer of InitInstance.
    bool Start();
    // One round of the main loop, seconds after the last one (fixed steps included).
    void Frame(f32 seconds = 0.05f);
    void Frames(int count, f32 seconds = 0.05f);
    // What closing the window does: the frame's shutdown, then ExitInstance.
    void Close();
    // The fakes keep no records from here on, for runs of thousands of frames that read
    // none: recording every call is most of what such a frame costs under the sanitizers.
    void StopRecording();

    // The calls of all four fakes in one order.
    CallLog log;
    FakeRenderer renderer;
    FakeInput input;
    FakeSound sound;
    FakeMusic music;
    FakeAssets assets;
    // Library file names (without the folder) that fail to load.
    std::set<std::string> missingLibraries;
    // Library file names loaded, in order.
    std::vector<std::string> loadedLibraries;

protected:
    HMODULE LoadPluginLibrary(const char* file) override;
    void* GetPluginInterface(HMODULE library) override;
    void FreePluginLibrary(HMODULE library) override;
};
