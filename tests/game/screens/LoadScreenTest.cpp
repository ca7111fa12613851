// The load screen on the frame pump: the saves listed from the save folder, the chosen
// save's description and the Load button, a failed load leaving the screen as it was, and
// the shutter closing into the ship with Escape and a second Load ignored meanwhile, and
// Back as it shuts leading to the menu alone. Every listed save loads, also one whose
// name holds "..".
#include "support/SaveHeaderBytes.h"
#include "support/ScreenBench.h"
#include "game/screens/LoadScreen.h"
#include "game/screens/ModuleButton.h"
#include "game/world/Rover.h"
#include "quellax/gui/GUIEvent.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/ListBox.h"
#include "support/CaptureMonitor.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks the load screen with save files written into the bench's own folder. Files are written
// first, then Open shows the screen and fetches it from the state stack; selecting a row sets the
// description and the Load button. OnLoad reads the chosen save into the game data and sets the
// loading flag, after which each frame moves the shutter until GSShip is asked for. Tests about
// the shutter alone skip the file and use StartLoading. State changes are requests carried out by
// the frame pump, so a test must run a frame before it looks at the top state.
std::string SectionLine(const char* name) {
    return std::string("<Section Type=\"ImageSection\" Name=\"") + name +
           "\" Image=\"GUI\" X=\"0\" Y=\"0\" W=\"256\" H=\"128\"/>";
}

class LoadScreenTest : public ::testing::Test {
protected:
    // The bench gets the two shutter sections by name, so that drawing them can be told apart from
    // the rest of the page.
    LoadScreenTest() : bench({SectionLine("Shutter.Top"), SectionLine("Shutter.Bottom")}) {}

    // An ASSERT in a helper leaves just the helper, so after a failure here the calling test runs
    // on with a null screen.
    void Open() {
        bench.Show("GSLoadGame");
        screen = dynamic_cast<GSLoadGame*>(bench.app.GetTopState());
        ASSERT_NE(nullptr, screen);
    }
    // Finds a save by its exact listed name, so tests needn't rely on the order of the list. The
    // -1 for a missing name is also the list's value for no selection.
    s32 RowOf(const std::string& name) const {
        for (u32 row = 0; row < screen->list->GetCount(); ++row)
            if (screen->list->GetItemText(row) == name) return static_cast<s32>(row);
        return -1;
    }
    // Loading as after a successful load.
    void StartLoading() {
        // Sets less than a real load does: the list and labels stay visible, no sound plays and
        // the game data is untouched.
        screen->loading = true;
        screen->loadButton->Enable(false);
    }

    ScreenBench bench;
    // Set again by each Open; stale once another state has replaced the screen.
    GSLoadGame* screen = nullptr;
};

TEST_F(LoadScreenTest, ListsTheSavesAndShowsTheChosenOnesDescription) {
    SaveHeaderBytes save;
    save.dranth = 57;
    save.mode = 5;
    // Just the last extension is cut off, in either case of letters: my.game.Save is listed as
    // my.game and junk.save as junk.
    bench.folder.savegames.WriteFile("my.game.Save", save.Bytes());
    bench.folder.savegames.WriteFile("junk.save", "junk");
    Open();
    ASSERT_EQ(2u, screen->list->GetCount());
    EXPECT_FALSE(screen->loadButton->IsEnabled());

    screen->list->SetSelected(RowOf("my.game"));
    // In mode 5 the stored dranth 57 reads as 7, and the mode gets a line of its own.
    EXPECT_EQ("Save Date: 16.12.2026 4:30\nCurrent Dranth: 7\nSecond Dranth Boosted", screen->infoLabel->GetCaption());
    EXPECT_TRUE(screen->loadButton->IsEnabled());
    screen->list->SetSelected(RowOf("junk"));
    EXPECT_EQ("Corrupted Save Data", screen->infoLabel->GetCaption());
    // The button follows the selection and not the content of the file; a corrupted save is turned
    // down when it is loaded.
    EXPECT_TRUE(screen->loadButton->IsEnabled());
    screen->list->SetSelected(-1);
    EXPECT_EQ("", screen->infoLabel->GetCaption());
    EXPECT_FALSE(screen->loadButton->IsEnabled());
}

TEST_F(LoadScreenTest, AnEmptyFolderLeavesNothingToLoad) {
    Open();
    EXPECT_EQ(0u, screen->list->GetCount());
    EXPECT_FALSE(screen->loadButton->IsEnabled());
    // Calling the handler directly goes round the disabled button, so the handler itself has to
    // cope with no selection.
    screen->OnLoad(GUINotify());
    EXPECT_FALSE(screen->loading);
}

TEST_F(LoadScreenTest, AFailedLoadLeavesTheScreenAsItWas) {
    bench.folder.savegames.WriteFile("junk.save", "junk");
    Open();
    screen->list->SetSelected(0);
    screen->OnLoad(GUINotify());
    EXPECT_FALSE(screen->loading);
    EXPECT_TRUE(screen->list->IsVisible());
    EXPECT_TRUE(screen->loadButton->IsEnabled());
    RequestRecorder recorder;
    // Thirty frames without a request show that the failed load didn't set the shutter going.
    bench.app.Frames(30);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ("GSLoadGame", bench.TopName());
}

// Saves copied by hand under other names, as a player copies them: each is listed by its
// name and loads from the Load button into the game data, and the shutter closes.
TEST_F(LoadScreenTest, AChosenSaveLoadsAndTheShutterClosesIntoTheShip) {
    CGameData& game = bench.app.gameData;
    game.NewGame(kModeClassic);
    ASSERT_NE(nullptr, game.rover);
    // A recognisable score, to tell the saved game from a new one later.
    game.rover->score = 4321;
    ASSERT_TRUE(game.SaveGame("made.Save"));
    const std::string made = bench.folder.savegames.ReadFile("made.Save");
    // The original goes away once its bytes are read, so each pass lists the one copy it writes.
    bench.folder.RemoveFile("savegames\\made.Save");
    // Dots in the middle, at the end and at the start of the name: the file for my.. is my...Save
    // and must still be listed as my.. and found again.
    for (const char* name : {"Slot", "a..b", "my..", "..x"}) {
        SCOPED_TRACE(name);
        bench.folder.savegames.WriteFile(std::string(name) + ".Save", made);
        // Sets the score back to 0, so that 4321 after the click can have come from the file
        // alone.
        game.NewGame(kModeClassic);
        ASSERT_EQ(0u, game.rover->score);
        Open();
        const s32 row = RowOf(name);
        ASSERT_GE(row, 0);
        screen->list->SetSelected(row);
        EXPECT_NE("Corrupted Save Data", screen->infoLabel->GetCaption());
        bench.app.sound.calls.clear();
        bench.ClickOn(screen->loadButton);
        EXPECT_TRUE(screen->loading);
        EXPECT_EQ(4321u, game.rover->score);
        EXPECT_FALSE(screen->list->IsVisible());
        EXPECT_FALSE(screen->infoLabel->IsVisible());
        EXPECT_FALSE(screen->promptLabel->IsVisible());
        EXPECT_FALSE(screen->loadButton->IsEnabled());
        const u32 shutter = bench.app.GetSoundAsset("Shutter.Close");
        size_t shutterSounds = 0;
        for (const SoundCall& call : bench.app.sound.CallsOf("Play")) shutterSounds += call.sound == shutter;
        EXPECT_EQ(1u, shutterSounds);
        RequestRecorder recorder;
        // 24 frames of 0.05 seconds are the 1.2 seconds the shutter needs. The ship is asked for
        // in the last of them, so the screen isn't touched afterwards.
        bench.app.Frames(24, 0.05f);
        ASSERT_FALSE(recorder.heard.empty());
        EXPECT_EQ("App.ChangeState GSShip", recorder.heard.front());
        bench.folder.RemoveFile(std::string("savegames\\") + name + ".Save");
    }
}

TEST_F(LoadScreenTest, BackAndEscapeLeadToTheMenuWhileBrowsing) {
    Open();
    RequestRecorder recorder;
    bench.app.input.pendingPresses.insert(1);
    bench.app.Frame();
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSMenu"}), recorder.heard);
    // The state reports itself as GSMENU although it is asked for as GSMenu.
    EXPECT_EQ("GSMENU", bench.TopName());

    // The first half ended in the menu, so the screen has to be opened afresh for Back.
    Open();
    recorder.heard.clear();
    screen->OnBack(GUINotify());
    bench.app.Frame();
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSMenu"}), recorder.heard);
}

TEST_F(LoadScreenTest, TheShutterClosesInOnePointTwoSecondsThenTheShipIsAskedFor) {
    Open();
    StartLoading();
    RequestRecorder recorder;
    bench.app.input.pendingPresses.insert(1); // not looked at while loading
    // The shutter gains 10 a frame: 23 frames bring it to 230, and the 24th to 240, where it is
    // shut.
    for (int frame = 0; frame < 23; ++frame) {
        bench.app.Frame(0.05f);
        ASSERT_TRUE(recorder.heard.empty()) << frame;
    }
    // The press is still pending, so the screen didn't take it off the input while loading.
    EXPECT_EQ(1u, bench.app.input.pendingPresses.count(1));
    EXPECT_EQ("GSLoadGame", bench.TopName());
    bench.app.Frame(0.05f);
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSShip"}), recorder.heard);
}

TEST_F(LoadScreenTest, TheShutterHalvesAreDrawnUnderTheCockpitWhileLoading) {
    Open();
    bench.ClearRecords();
    screen->Render(&bench.app.renderer);
    const std::vector<std::string> browsing = bench.DrawnSections();
    EXPECT_EQ(0, std::count(browsing.begin(), browsing.end(), "Shutter.Top"));

    StartLoading();
    screen->shutter = 100.0f;
    bench.ClearRecords();
    screen->Render(&bench.app.renderer);
    const std::vector<std::string> drawn = bench.DrawnSections();
    // More than twelve sections may be drawn, since the cockpit follows; the shutter has to be the
    // first twelve to lie under it.
    ASSERT_GE(drawn.size(), 12u);
    const std::vector<std::string> rows = {"Shutter.Bottom", "Shutter.Top", "Shutter.Bottom", "Shutter.Top"};
    const int rowY[] = {100 - 256, 100 - 128, 480 - 100, 608 - 100};
    for (size_t i = 0; i < 12; ++i) {
        // Here the pieces come row by row, three to a row: piece 7 is in row 2 at y 380 and column
        // 1 at x 256.
        EXPECT_EQ(rows[i / 3], drawn[i]) << i;
        EXPECT_EQ(rowY[i / 3], bench.app.renderer.sections[i].y) << i;
        EXPECT_EQ(static_cast<int>(i % 3) * 256, bench.app.renderer.sections[i].x) << i;
    }
}

TEST_F(LoadScreenTest, ASecondLoadWhileTheShutterClosesDoesNothing) {
    bench.folder.savegames.WriteFile("junk.save", "junk");
    Open();
    screen->list->SetSelected(0);
    StartLoading();
    // A position midway, so that a restarted shutter would show as a changed value.
    screen->shutter = 50.0f;
    bench.app.sound.calls.clear();
    screen->OnLoad(GUINotify());
    EXPECT_EQ(50.0f, screen->shutter);
    EXPECT_TRUE(bench.app.sound.calls.empty());
}

// Back clicked in the frame in which the shutter shuts: the menu takes the game away, so
// the ship that the shutter asks for must not be entered after it.
TEST_F(LoadScreenTest, BackAsTheShutterShutsEndsAtTheMenuAndNeverEntersTheShip) {
    Open();
    // No save is loaded here, so the game data is given a rover by hand, as a loaded game would
    // have one.
    bench.app.gameData.rover = new CRover;
    StartLoading();
    // One frame adds 10, so 239 passes 240 in the first frame below, the same one that carries the
    // request from Back.
    screen->shutter = 239.0f; // one frame short of shut
    CaptureMonitor monitor;
    screen->OnBack(GUINotify());
    bench.app.Frame(0.05f);
    bench.app.Frame(0.05f);
    bench.app.Frame(0.05f);
    EXPECT_EQ("GSMENU", bench.TopName());
    bool menuEntered = false;
    for (const std::string& line : monitor.Texts()) {
        menuEntered = menuEntered || line.find("entered GSMENU") != std::string::npos;
        // The final state alone wouldn't show a ship entered for a moment and then left, so the
        // log is searched for it.
        EXPECT_EQ(std::string::npos, line.find("entered GSShip")) << line;
        EXPECT_EQ(std::string::npos, line.find("no rover")) << line;
    }
    // Finding the menu's entry proves that the monitor catches such lines, without which the
    // missing ship line would mean nothing.
    EXPECT_TRUE(menuEntered) << "the log tells the states entered";
}

} // namespace
