// The application object on the frame pump: start-up and shutdown against the fakes, the
// first start's settings, the settings fixtures, failed start-ups, the cockpit panel, and
// the per-frame drawing and notifications.
#include "support/CaptureMonitor.h"
#include "support/GameAppPump.h"
#include "quellax/core/EventQueue.h"
#include "quellax/core/Registry.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/graphics/ImageFormat.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Finds the text anywhere within a line, so the tests depend only on the telling part of a message
// and not on its full wording.
bool HasLineContaining(CaptureMonitor& monitor, const std::string& text) {
    for (const std::string& line : monitor.Texts())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Reads a saved file into a store of its own, so a test sees what was really written and not what
// the application holds in memory. The path is passed as an argument to "%s", which keeps a
// percent sign in it from being read as a format.
CRegistry SettingsFile(const std::string& path) {
    CRegistry settings;
    settings.Load(MakeAppPath("%s", path.c_str()));
    return settings;
}

// Writes the file through the same class the application reads it with. It has to run after the
// GameFolder is made and before Start, which is when the settings are read.
void WriteSettings(const std::vector<std::pair<std::string, std::string>>& entries) {
    CRegistry settings;
    for (const auto& entry : entries) settings.SetString(entry.first, entry.second);
    settings.Save(MakeAppPath("data\\config.var"));
}

// The volumes handed to the fake, in call order, so a comparison with a list also checks how often
// the volume was set.
std::vector<int> Volumes(const FakeSound& sound) {
    std::vector<int> volumes;
    for (const SoundCall& call : sound.CallsOf("SetVolume")) volumes.push_back(call.volume);
    return volumes;
}

// The sounds played, in call order; an empty list means silence.
std::vector<s64> Played(const FakeSound& sound) {
    std::vector<s64> played;
    for (const SoundCall& call : sound.CallsOf("Play")) played.push_back(call.sound);
    return played;
}

// Start-up is checked as one sequence, since a plug-in must be loaded before it is initialized and
// the renderer must exist before its states are set.
TEST(GameAppStartup, BindsThePluginsAndCreatesTheRendererInOrderThenPushesTheSplashScreen) {
    // Declared before the application and therefore destroyed after it, so the folder is still
    // there for whatever the application does while it ends. The other tests keep the same order.
    GameFolder folder;
    TestGameApp app;
    ASSERT_TRUE(app.Start());

    EXPECT_EQ((std::vector<std::string>{"Lumavex.dll", "Tactor.dll", "Sonavel.dll", "Melodrin.dll"}),
              app.loadedLibraries);
    // Only reduces the log to the entries named in its list; a name that ends in a dot, such as
    // "Music.", takes in every call of that plug-in.
    EXPECT_EQ((CallLog{"Renderer.Create", "Renderer.SetState", "Renderer.SetState", "Renderer.SetState",
                       "Renderer.SetState", "Renderer.SetMaterial", "Input.Initialize", "Music.Initialize",
                       "Music.Play", "Sound.Initialize", "Sound.CreateChannel", "Sound.CreateChannel",
                       "Sound.SetVolume"}),
              Only(app.log, {"Renderer.Create", "Renderer.SetState", "Renderer.SetMaterial", "Input.Initialize",
                             "Music.", "Sound."}));
    ASSERT_EQ(1u, app.renderer.creates.size());
    EXPECT_EQ(640, app.renderer.creates[0].width);
    EXPECT_EQ(480, app.renderer.creates[0].height);
    EXPECT_EQ(16, app.renderer.creates[0].depth);
    // Minification, magnification and mip filter linear; dithering on.
    EXPECT_EQ((std::vector<std::array<u32, 3>>{{22, 26, 0}, {23, 26, 0}, {24, 26, 0}, {27, 0, 0}}), app.renderer.states);
    ASSERT_EQ(1u, app.renderer.materials.size());
    EXPECT_EQ(0xFF808080u, app.renderer.materials[0].ambient);
    EXPECT_EQ(0u, app.renderer.materials[0].diffuse);
    EXPECT_EQ((std::vector<std::string>{MakeAppPath("sounds\\zephrine.ogg")}), app.music.files);
    // The channels are numbered from 1, and both are created before the volume is set, as the
    // sequence above shows.
    const std::vector<SoundCall> channels = app.sound.CallsOf("CreateChannel");
    ASSERT_EQ(2u, channels.size());
    EXPECT_EQ(1, channels[0].channel);
    EXPECT_EQ(2, channels[1].channel);

    ASSERT_NE(nullptr, app.GetTopState());
    EXPECT_EQ("GSSplashScreen", app.GetTopState()->name);
    EXPECT_EQ(1u, app.GetStates().size());
    // The renderer loaded the project's assets: the font the screens ask for is there.
    EXPECT_NE(nullptr, app.GetFont("Font.Text"));
    // The free function must lead to this very object, because other code reaches the application
    // through it.
    EXPECT_EQ(&app, &GetGameApp());
}

// The plug-ins are let go in the order renderer, sound, music, input, and afterwards the settings
// and one file per score table must be on disk.
TEST(GameAppStartup, ClosingReleasesThePluginsThenWritesScoresAndSettings) {
    GameFolder folder;
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    app.Frames(3);
    // Removes the calls from start-up and the three frames, so that the sequence below belongs to
    // Close alone.
    app.log.clear();
    app.Close();

    EXPECT_EQ((CallLog{"Renderer.Destroy", "Sound.Shutdown", "Music.Shutdown", "Input.Shutdown"}),
              Only(app.log, {"Renderer.Destroy", "Sound.Shutdown", "Music.Shutdown", "Input.Shutdown"}));
    EXPECT_EQ(nullptr, app.GetTopState());
    EXPECT_TRUE(folder.Exists("data\\config.var"));
    for (const ScoreTableInfo& table : kScoreTables) EXPECT_TRUE(folder.Exists(std::string("savegames\\") + table.file));
}

// With no settings file the application starts with its own values. They are only in memory at
// first and reach the disk when it closes.
TEST(GameAppStartup, AFirstStartIsFullScreenAndWritesTheDefaultsAndKeyBindingsAtExit) {
    GameFolder folder;
    TestGameApp app;
    // Codes of the plug-in's own, so that the bindings show they went through MapScanCode.
    app.input.keyCodes = {{0xCB, 75}, {0xCD, 77}, {0xC8, 72}, {0xD0, 80}};
    ASSERT_TRUE(app.Start());
    ASSERT_EQ(1u, app.renderer.creates.size());
    EXPECT_TRUE(app.renderer.creates[0].fullscreen);
    // One call in all: the default is in place before the volume is first handed over, so no other
    // value goes ahead of it.
    EXPECT_EQ((std::vector<int>{100}), Volumes(app.sound));
    app.Close();

    const CRegistry saved = SettingsFile("data\\config.var");
    // The saved map is compared as a whole. Key.Forward shows the path of a binding: 0xC8 is
    // mapped to 72 and stored as "72". There is no Windowed entry, so the full-screen start was
    // not written down as a choice.
    EXPECT_EQ((CRegistry::EntryMap{{"Difficulty", "2"},
                                   {"Key.Forward", "72"},
                                   {"Key.Left", "75"},
                                   {"Key.Right", "77"},
                                   {"Key.Stop", "80"},
                                   {"Volume", "100"}}),
              saved.entries);
}

// A settings file and what the application must make of it.
struct SettingsCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> file;
    bool fullscreen;
    int volume;        // handed to the sound plug-in
    s32 difficulty;    // in the store after start-up
    bool keysWritten;  // the first-start bindings
};

class GameAppSettings : public testing::TestWithParam<SettingsCase> {};

// The same start for every fixture: the file is written first, then the application starts and is
// compared with the expected values in the renderer, the sound plug-in and the store.
TEST_P(GameAppSettings, StartFromTheFile) {
    const SettingsCase& test = GetParam();
    GameFolder folder;
    WriteSettings(test.file);
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    ASSERT_EQ(1u, app.renderer.creates.size());
    EXPECT_EQ(test.fullscreen, app.renderer.creates[0].fullscreen);
    EXPECT_EQ((std::vector<int>{test.volume}), Volumes(app.sound));
    // The limited volume must also be put back into the store: a file with 250 leaves 100 there,
    // not just in the call to the plug-in.
    EXPECT_EQ(test.volume, app.settings.GetInt("Volume"));
    EXPECT_EQ(test.difficulty, app.settings.GetInt("Difficulty"));
    // One key stands for all the first-start bindings; a settings file that could be read must not
    // get them added.
    EXPECT_EQ(test.keysWritten, app.settings.entries.count("Key.Left") == 1);
}

// Only a Windowed value of "1" gives a window; a missing entry or "0" gives full screen. The
// volume is held between 0 and 100, so 250 becomes 100 and -5 becomes 0, and "0x20" is read as
// hexadecimal 32.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, GameAppSettings,
    testing::Values(SettingsCase{"windowed", {{"Windowed", "1"}, {"Volume", "40"}, {"Difficulty", "3"}}, false, 40, 3, false},
                    SettingsCase{"windowed missing", {{"Volume", "40"}, {"Difficulty", "3"}}, true, 40, 3, false},
                    SettingsCase{"windowed 0", {{"Windowed", "0"}, {"Volume", "40"}}, true, 40, 0, false},
                    // First-start values are for a missing file only: Difficulty reads 0.
                    SettingsCase{"difficulty missing", {{"Windowed", "1"}, {"Volume", "70"}}, false, 70, 0, false},
                    SettingsCase{"volume too high", {{"Windowed", "1"}, {"Volume", "250"}}, false, 100, 0, false},
                    SettingsCase{"volume negative", {{"Windowed", "1"}, {"Volume", "-5"}}, false, 0, 0, false},
                    SettingsCase{"volume in hex", {{"Windowed", "1"}, {"Volume", "0x20"}}, false, 32, 0, false}),
    [](const testing::TestParamInfo<SettingsCase>& info) {
        // Names of parameterized tests may not contain spaces, so the description is turned into
        // one with underscores.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A file that breaks off must not stop the start. The missing values are filled in as on a first
// start, while the entry read before the break stays in force. The length is passed along with the
// bytes because they contain zeros, which would otherwise end the string.
TEST(GameAppStartup, ADamagedSettingsFileStartsWithTheFirstStartValues) {
    GameFolder folder;
    // Two entries announced, one present.
    folder.WriteFile("data\\config.var", std::string("\x02\0\0\0\x08\0\0\0Windowed\x01\0\0\0" "1", 21));
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(100, app.settings.GetInt("Volume"));
    EXPECT_EQ(2, app.settings.GetInt("Difficulty"));
    EXPECT_EQ(1u, app.settings.entries.count("Key.Forward"));
    // What the file held before the damage still counts.
    EXPECT_FALSE(app.renderer.creates.at(0).fullscreen);
}

// What goes wrong in one start, whether the application still comes up, and the text to look for
// in the log; the text is null where there is no failure to report.
struct FailureCase {
    const char* what;
    std::vector<std::string> missing;
    bool createFails;
    bool musicInitializeFails;
    bool inputInitializeFails;
    bool starts;
    const char* logLine; // a line naming what failed
};

class GameAppFailedStart : public testing::TestWithParam<FailureCase> {};

// The fakes are told how to fail before Start, and the outcome is checked in three places: the
// result, the state stack and the log.
TEST_P(GameAppFailedStart, EndsWithALineNamingWhatFailed) {
    const FailureCase& test = GetParam();
    GameFolder folder;
    // Set up before the application, so that it is listening when the first lines are logged.
    CaptureMonitor monitor;
    TestGameApp app;
    app.missingLibraries.insert(test.missing.begin(), test.missing.end());
    app.renderer.createResult = !test.createFails;
    app.music.initializeResult = !test.musicInitializeFails;
    app.input.initializeResult = !test.inputInitializeFails;
    EXPECT_EQ(test.starts, app.Start());
    // A failed start must leave no screen on the stack, and a successful one must have one.
    EXPECT_EQ(test.starts, app.GetTopState() != nullptr);
    if (test.logLine) {
        EXPECT_TRUE(HasLineContaining(monitor, test.logLine)) << test.logLine;
    }
}

// A missing Tactor.dll alone is no failure, because Keymire.dll takes its place; the start fails
// only if both are missing. An input plug-in that loads but cannot be initialized does end the
// start. For music, a missing library and a failed initialization give the same message.
INSTANTIATE_TEST_SUITE_P(
    Plugins, GameAppFailedStart,
    testing::Values(FailureCase{"no_renderer", {"Lumavex.dll"}, false, false, false, false, "No renderer from"},
                    FailureCase{"create_fails", {}, true, false, false, false, "Initialize failed"},
                    FailureCase{"tactor_missing", {"Tactor.dll"}, false, false, false, true, nullptr},
                    FailureCase{"no_input", {"Tactor.dll", "Keymire.dll"}, false, false, false, false, "Keymire.dll"},
                    FailureCase{"input_fails", {}, false, false, true, false, "No input plug-in"},
                    FailureCase{"no_sound", {"Sonavel.dll"}, false, false, false, false, "No sound plug-in"},
                    FailureCase{"no_music", {"Melodrin.dll"}, false, false, false, false, "No music plug-in"},
                    FailureCase{"music_fails", {}, false, true, false, false, "No music plug-in"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

// The second input library comes last in the list, after sound and music: it is only tried once
// the first round has left the application without input.
TEST(GameAppStartup, WithoutTactorTheSecondInputPluginIsBound) {
    GameFolder folder;
    TestGameApp app;
    app.missingLibraries.insert("Tactor.dll");
    ASSERT_TRUE(app.Start());
    EXPECT_EQ((std::vector<std::string>{"Lumavex.dll", "Sonavel.dll", "Melodrin.dll", "Keymire.dll"}),
              app.loadedLibraries);
    EXPECT_EQ(&app.input, app.GetInput());
}

// Goes through Run instead of Start, to show that the failure also reaches the exit code.
TEST(GameAppStartup, AFailedStartFromRunAnswersANonZeroExitCode) {
    GameFolder folder;
    TestGameApp app;
    app.missingLibraries.insert("Lumavex.dll");
    EXPECT_NE(0, app.Run());
}

// A picture of solid colours in the given rectangles, written as an IGF file.
void WritePanelPicture(const std::string& name, s32 width, s32 height,
                       const std::vector<std::pair<s32, u32>>& bandsFromY) {
    CImageData image;
    image.CreateData(width, height, PF_R8G8B8);
    for (s32 y = 0; y < height; ++y) {
        // The last band that starts at or above the row wins, so the bands must be given from top
        // to bottom. With bands from 0 and 106, row 105 takes the first colour and row 106 the
        // second. Rows above the first band stay 0.
        u32 colour = 0;
        for (const auto& band : bandsFromY)
            if (y >= band.first) colour = band.second;
        for (s32 x = 0; x < width; ++x) {
            // The lowest byte goes first: 0x804020 is written as 0x20, 0x40, 0x80.
            u8* pixel = image.PixelPointer(x, y);
            pixel[0] = u8(colour);
            pixel[1] = u8(colour >> 8);
            pixel[2] = u8(colour >> 16);
        }
    }
    // The format is picked by its registered name; at throws if there is none, so a wrong name
    // ends the test instead of leaving the picture unwritten.
    GetImageLoader()->GetFormats().at("IGF Image")->Save(MakeAppPath("%s", name.c_str()), &image, nullptr);
}

// The first picture is 212 high and holds two stripes of 106. The upper one lands at x 0 to 255,
// the lower one beside it at 256 to 511, and the second picture fills 512 to 639: 256 + 256 + 128
// = 640. The corners on both sides of each seam are read, so a shift of one pixel shows.
TEST(GameAppStartup, ThePanelPlacesTheFirstPicturesStripesSideBySideAndTheSecondAfterThem) {
    GameFolder folder;
    WritePanelPicture("images\\shipgui1.igf", 256, 212, {{0, 0x804020}, {106, 0xFF00FF}});
    WritePanelPicture("images\\shipgui2.igf", 128, 106, {{0, 0x102030}});
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    ASSERT_EQ(640, app.panelSurface.GetWidth());
    ASSERT_EQ(106, app.panelSurface.GetHeight());
    EXPECT_EQ(0x804020u, app.panelSurface.GetPixelClipped(0, 0));
    EXPECT_EQ(0x804020u, app.panelSurface.GetPixelClipped(255, 105));
    // The see-through colour stays exact.
    EXPECT_EQ(0xFF00FFu, app.panelSurface.GetPixelClipped(256, 0));
    EXPECT_EQ(0xFF00FFu, app.panelSurface.GetPixelClipped(511, 105));
    EXPECT_EQ(0x102030u, app.panelSurface.GetPixelClipped(512, 0));
    EXPECT_EQ(0x102030u, app.panelSurface.GetPixelClipped(639, 105));
}

// Without the first picture, columns 0 to 511 stay 0, and the second picture must not move up into
// the gap but keep its place from 512.
TEST(GameAppStartup, APanelPictureThatIsMissingLeavesItsColumnsEmpty) {
    GameFolder folder;
    WritePanelPicture("images\\shipgui2.igf", 128, 106, {{0, 0x102030}});
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(0u, app.panelSurface.GetPixelClipped(100, 50));
    EXPECT_EQ(0u, app.panelSurface.GetPixelClipped(300, 50));
    EXPECT_EQ(0x102030u, app.panelSurface.GetPixelClipped(600, 50));
}

TEST(GameAppStartup, ThePoseFilesFillTheirTreesInTableOrder) {
    // Each file moves its own joint by its own amount, so a tree filled from another
    // file shows.
    const char* const files[] = {
        "waiting",         "analysing",       "analysing_type1", "analysing_type2", "tiping_r_only",
        "tiping_r_only_1", "tiping_r_only_2", "tiping_l_only",   "tiping_l_only_1", "tiping_l_only_2",
        "moving1",         "moving2",         "thumb_down",      "thumb",
    };
    // Stops the build if a pose is added without a file name here, which would otherwise leave the
    // loops reading past the end of the list.
    static_assert(sizeof files / sizeof files[0] == kTobrekPoseCount, "one file per pose");
    GameFolder folder;
    // The file for index 3, for example, moves Joint3 to x = 4. The plus one keeps the first file
    // from using 0, which could not be told from a joint that was never set.
    for (u32 pose = 0; pose < kTobrekPoseCount; ++pose)
        folder.WriteFile(std::string("data\\tobrek_") + files[pose] + ".xml",
                         "<Pose>\n<Value Desc=\"Joint" + std::to_string(pose) + ".x\" Value=\"" +
                             std::to_string(pose + 1) + "\"/>\n</Pose>\n");
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    for (u32 pose = 0; pose < kTobrekPoseCount; ++pose) {
        SCOPED_TRACE(files[pose]);
        // Exactly one joint per tree: a second would mean that another pose's file had been read
        // into it too.
        ASSERT_EQ(1u, app.poses[pose].children.size());
        EXPECT_EQ(static_cast<f32>(pose + 1), app.poses[pose].GetByPath("Joint" + std::to_string(pose)).position.x);
    }
}

// A state that records what reaches it into the app's call log.
class ProbeState : public CGameState {
public:
    // The log is the application's own, so the probe's calls and the plug-ins' calls stand in one
    // sequence and their order can be compared.
    ProbeState(const std::string& stateName, CallLog* log) : log_(log) { name = stateName; }
    // The copy writes to the same log but does not take over changeOnNotify.
    CGameState* Clone() const override { return new ProbeState(name, log_); }
    void Render(IRenderer* renderer) override { log_->push_back(name + ".Render"); }
    void Update(float seconds) override { log_->push_back(name + ".Update"); }
    // Answers false, so a test can tell that the application's own answer does not depend on the
    // state's. A wanted change is only posted here and happens when the queue is dispatched.
    bool OnNotify(const GUINotify& notification) override {
        log_->push_back(name + ".OnNotify");
        if (!changeOnNotify.empty()) GetGlobalQueue()->PostEvent("App.ChangeState", changeOnNotify);
        return false;
    }
    // The state to ask for on each notification; empty means none.
    std::string changeOnNotify;

private:
    CallLog* log_;
};

// Every update comes before the scene begins, so all states are drawn as they are after the same
// step. The text drawn before Cockpit.Render is that of the splash screen at the bottom of the
// stack, since the probes draw nothing themselves.
TEST(GameAppFrame, OneFrameUpdatesEveryStateThenDrawsThemBottomUpAfterTheClear) {
    GameFolder folder;
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    // Pushed on top of the splash, with Pause above Cockpit, so bottom-up means Cockpit first.
    app.PushState(new ProbeState("Cockpit", &app.log));
    app.PushState(new ProbeState("Pause", &app.log));
    app.log.clear();
    app.Frame();
    EXPECT_EQ((CallLog{"Input.Update", "Cockpit.Update", "Pause.Update", "Renderer.BeginScene", "Renderer.Clear",
                       "Renderer.DrawText", "Cockpit.Render", "Pause.Render", "Renderer.EndScene"}),
              Only(app.log, {"Input.Update", "Cockpit.", "Pause.", "Renderer.BeginScene", "Renderer.Clear",
                             "Renderer.DrawText", "Renderer.EndScene"}));
}

TEST(GameAppNotify, ClicksAndSelectionsPlayTheirSoundOnceThenReachTheTopState) {
    GameFolder folder;
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    ProbeState* top = new ProbeState("Menu", &app.log);
    top->changeOnNotify = "GSSplashScreen";
    app.PushState(top);
    const u32 button = app.assets.SoundHandle("Button"), select = app.assets.SoundHandle("GUI.Select");
    // A handle of 0 or two equal handles would let the comparisons below pass without showing
    // which sound was played.
    ASSERT_NE(0u, button);
    ASSERT_NE(button, select);

    // Code 0x3000 plays the button sound and 0x7000 the selection sound; the other two are silent
    // but must still reach the state on top.
    struct {
        u32 code;
        std::vector<s64> played;
    } cases[] = {{0x3000, {button}}, {0x7000, {select}}, {0x3001, {}}, {0, {}}};
    for (const auto& test : cases) {
        app.sound.calls.clear();
        app.log.clear();
        GUINotify notification;
        notification.code = test.code;
        // True although the probe answered false.
        EXPECT_TRUE(app.OnNotify(notification));
        EXPECT_EQ(CallLog{"Menu.OnNotify"}, Only(app.log, {"Menu.OnNotify"})) << test.code;
        EXPECT_EQ(test.played, Played(app.sound)) << test.code;
    }
    // The handler's change happens at the frame's end, and adds no second sound.
    app.sound.calls.clear();
    GUINotify click;
    click.code = 0x3000;
    // Posts the change to the splash screen; the frame that follows carries it out, so both have
    // to run before the sounds are counted.
    app.OnNotify(click);
    app.Frame();
    EXPECT_EQ(std::vector<s64>{button}, Played(app.sound));
    EXPECT_EQ("GSSplashScreen", app.GetTopState()->name);
}

// The scores go to a folder that does not exist while the settings keep their usual place, so one
// kind of file fails and the other must still be written. Each table has to be named in the log,
// which shows that the first failure does not end the loop over the tables.
TEST(GameAppExit, ScoresAndSettingsThatCannotBeWrittenAreLoggedAndTheOthersStillWritten) {
    CaptureMonitor monitor;
    {
        // The application and its folder end with this inner block, while the monitor outside it
        // lives on.
        GameFolder folder;
        TestGameApp app;
        ASSERT_TRUE(app.Start());
        // Changed only after the start, so that start-up itself runs with the usual folder.
        app.saveFolder = MakeAppPath("no such folder");
        app.Close();
        EXPECT_TRUE(folder.Exists("data\\config.var"));
        for (const ScoreTableInfo& table : kScoreTables)
            EXPECT_TRUE(HasLineContaining(monitor, table.file)) << table.file;
    }
}

// Closing must not rely on a state being on top: with every state popped beforehand, the settings
// and all score tables still have to be saved.
TEST(GameAppExit, ClosingWithAnEmptyStackStillWritesEveryFile) {
    GameFolder folder;
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    while (app.GetTopState()) app.PopState();
    app.Close();
    EXPECT_TRUE(folder.Exists("data\\config.var"));
    for (const ScoreTableInfo& table : kScoreTables) EXPECT_TRUE(folder.Exists(std::string("savegames\\") + table.file));
}

} // namespace
