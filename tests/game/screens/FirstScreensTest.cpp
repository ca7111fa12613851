// The screens from the splash to the main menu and the menu's own pages, on the frame
// pump: the splash's timing, the loading order, the menu's requests, the help pages and
// the hall of fame's way through the unlocked tables.
#include "support/ScreenBench.h"
#include "game/screens/HallOfFame.h"
#include "game/screens/HowToPlay.h"
#include "game/screens/InitProgress.h"
#include "game/screens/MainMenu.h"
#include "game/screens/StandardPage.h"
#include "game/world/Rover.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"
#include <gtest/gtest.h>

namespace {

// The module button of the page at that corner.
CModuleButton* ButtonAt(CScreen* root, s32 x, s32 y) {
    // The tests know a button only by its position, so both coordinates must match exactly. Only
    // direct children are searched, and null means there is no button there.
    for (CComponent* child : root->GetChildren()) {
        CModuleButton* button = dynamic_cast<CModuleButton*>(child);
        if (button && button->GetPosition().x == x && button->GetPosition().y == y) return button;
    }
    return nullptr;
}

// Sends the click straight to the button, without mouse or frame, so the enabled state is asserted
// here first. A failed assertion leaves only this helper and the calling test goes on.
void Click(CScreen* root, s32 x, s32 y) {
    CModuleButton* button = ButtonAt(root, x, y);
    ASSERT_NE(nullptr, button) << x << "," << y;
    ASSERT_TRUE(button->IsEnabled()) << x << "," << y;
    button->Notify(NOTIFY_CLICKED);
}

// One run of the splash: when the key comes, and the first frame after which the loading screen is
// on top.
struct SplashCase {
    const char* name;
    int keyFrame; // 0: no key
    int changeFrame;
};

// With frames of a quarter second, frames 4 to 23 are 20 frames, or exactly 5 seconds, which gives
// 23 for the case without a key. A key in frame 1 or 3 is remembered and acts in frame 4; one in
// frame 6 acts in frame 7.
TEST(SplashScreen, WaitsFiveSecondsFromTheFourthFrameOrASkipKey) {
    const SplashCase cases[] = {
        {"Space in frame 1", 1, 4}, {"Space in frame 3", 3, 4}, {"Space in frame 6", 6, 7}, {"no key", 0, 23},
    };
    for (const SplashCase& row : cases) {
        SCOPED_TRACE(row.name);
        ScreenBench bench; // no splash picture in the game folder: the timing is the same
        ASSERT_EQ("GSSplashScreen", bench.TopName());
        int changed = 0;
        // The limit of 30 frames ends the loop if the splash never leaves; changed then stays 0
        // and the comparison fails.
        for (int frame = 1; frame <= 30 && !changed; ++frame) {
            if (frame == row.keyFrame) bench.app.input.pendingPresses.insert(57);
            // A quarter is exact in binary, so the twenty steps add up to 5 without a rounding
            // error that could shift the result by a frame.
            bench.app.Frame(0.25f);
            if (bench.TopName() == "GSInitProgress") changed = frame;
        }
        EXPECT_EQ(row.changeFrame, changed);
    }
}

// Each key gets its own bench, because every run has to begin on the splash.
TEST(SplashScreen, EverySkipKeyCountsAndTheTextShowsFromTheFirstFrame) {
    for (u32 key : {1u, 57u, 28u, 156u, 223u, 216u, 217u}) {
        ScreenBench bench;
        bench.ClearRecords();
        bench.app.input.pendingPresses.insert(key);
        // Four frames of 0.01 seconds add up to 0.04, far below the waiting time, so only the key
        // can have ended the splash.
        bench.app.Frames(4, 0.01f);
        EXPECT_EQ("GSInitProgress", bench.TopName()) << key;
    }
    ScreenBench bench;
    bench.ClearRecords();
    bench.app.Frame();
    EXPECT_TRUE(bench.Drew("Press any key to continue or wait approx. 5 seconds"));
}

// Replaces the building of a Dranth by noting its number, so the order can be tested without the
// real work. The list belongs to the test, because the menu has taken the screen's place by the
// time it is read.
class RecordingInitProgress : public GSInitProgress {
public:
    explicit RecordingInitProgress(std::vector<u32>* built) : built_(built) {}

protected:
    void BuildDranth(u32 number) override { built_->push_back(number); }

private:
    std::vector<u32>* built_;
};

// Runs the loading screen through all its steps and compares both the numbers built and the texts
// drawn on the way.
TEST(LoadingScreen, BuildsTheFortyOneDranthsInOrderOnePerFrameThenOpensTheMenu) {
    ScreenBench bench;
    std::vector<u32> built;
    RecordingInitProgress* loading = new RecordingInitProgress(&built);
    // The object is made here instead of being opened by name, so the name that TopName is
    // compared with has to be set by hand.
    loading->name = "GSInitProgress";
    bench.Show(loading);
    // Twelve blank buttons, all disabled: clicks while loading send nothing.
    int buttons = 0;
    for (CComponent* child : loading->root->GetChildren()) {
        if (dynamic_cast<CModuleButton*>(child)) {
            ++buttons;
            EXPECT_FALSE(child->IsEnabled());
        }
    }
    EXPECT_EQ(12, buttons);

    std::vector<std::string> shown;
    // One frame per Dranth: 21 from the first range and 20 from the second. The check at the top
    // of the loop makes sure that the screen does not leave before the last one.
    for (int frame = 1; frame <= 41; ++frame) {
        ASSERT_EQ("GSInitProgress", bench.TopName()) << frame;
        // Keeps the texts of each frame apart, so a percentage is collected once for the frame
        // that drew it.
        bench.ClearRecords();
        bench.app.Frame();
        for (const std::string& text : bench.DrawnTexts())
            if (text.compare(0, 19, "Approaching Morvane") == 0) shown.push_back(text);
    }
    // The numbers are not continuous: 1 to 21 are followed directly by 51 to 70.
    std::vector<u32> expectedOrder;
    for (u32 n = 1; n <= 21; ++n) expectedOrder.push_back(n);
    for (u32 n = 51; n <= 70; ++n) expectedOrder.push_back(n);
    EXPECT_EQ(expectedOrder, built);
    // The frame that builds the last Dranth is drawn by the menu.
    std::vector<std::string> expectedTexts;
    // Integer division cuts the percentage down: step 1 gives 100 / 41 = 2, step 20 gives 2000 /
    // 41 = 48 and step 40 gives 4000 / 41 = 97.
    for (u32 n = 1; n <= 40; ++n) expectedTexts.push_back("Approaching Morvane " + std::to_string(n * 100 / 41) + "%");
    EXPECT_EQ(expectedTexts, shown);
    EXPECT_EQ("Approaching Morvane 2%", shown.front());
    EXPECT_EQ("Approaching Morvane 48%", shown[19]);
    // The menu is opened as "GSMenu" but carries its name in capitals, so comparisons with TopName
    // need this spelling.
    EXPECT_EQ("GSMENU", bench.TopName());
}

// In a full run the menu already draws the frame that completes the last step, so 100% never
// appears there. Here the step count is set to 41 by hand and the screen is drawn directly,
// without being put on the state stack.
TEST(LoadingScreen, ShowsOneHundredPercentWhenTheLastDranthIsBuilt) {
    ScreenBench bench;
    std::vector<u32> built;
    RecordingInitProgress loading(&built);
    loading.steps = 41;
    bench.ClearRecords();
    loading.Render(&bench.app.renderer);
    EXPECT_TRUE(bench.Drew("Approaching Morvane 100%"));
}

// A button's corner and the one request that a click on it must post.
struct MenuCase {
    s32 x, y;
    const char* request;
};

// Six buttons are clicked one after the other, then Escape is pressed, which must ask for the same
// thing as the exit button.
TEST(MainMenu, EachButtonAndEscapePostTheirRequest) {
    const MenuCase cases[] = {
        {30, 440, "App.ChangeState GSIntro"},     {130, 420, "App.ChangeState GSLoadGame"},
        {230, 400, "App.ChangeState GSAbout"},    {330, 400, "App.ChangeState GSHighscore"},
        {430, 420, "App.ChangeState GSConfig"},   {530, 440, "App.ShutDown"},
    };
    ScreenBench bench;
    bench.Show("GSMenu");
    GSMenu* menu = dynamic_cast<GSMenu*>(bench.app.GetTopState());
    ASSERT_NE(nullptr, menu);
    for (const MenuCase& row : cases) {
        // A new recorder for each button, so that the list holds this click's request and nothing
        // from earlier ones.
        RequestRecorder recorder;
        Click(menu->root, row.x, row.y);
        // Delivers the posted request and then carries out the change of state without running a
        // frame, so a newly opened screen is neither updated nor drawn.
        GetGlobalQueue()->Dispatch();
        bench.app.CarryOutStateRequests();
        EXPECT_EQ((std::vector<std::string>{row.request}), recorder.heard);
        // The unregistered screens leave the menu standing; put it back for the others.
        if (bench.TopName() != "GSMENU") {
            bench.Show("GSMenu");
            // The old menu is gone once another screen has replaced it, so the pointer must be
            // fetched again before the next click.
            menu = dynamic_cast<GSMenu*>(bench.app.GetTopState());
        }
    }
    RequestRecorder recorder;
    bench.app.input.pendingPresses.insert(1);
    bench.app.Frame();
    EXPECT_EQ((std::vector<std::string>{"App.ShutDown"}), recorder.heard);
    EXPECT_TRUE(bench.app.IsQuitRequested());
    EXPECT_EQ(0, bench.app.GetExitCode());
}

TEST(MainMenu, OpeningItEndsTheRunningGameStopsTheMusicAndClearsToBlack) {
    ScreenBench bench;
    // A game in progress: its rover.
    bench.app.gameData.rover = new CRover;
    ASSERT_NE(nullptr, bench.app.gameData.rover);
    // Start-up has its own calls in the log; clearing them means that what is found below comes
    // from opening the menu.
    bench.ClearRecords();
    bench.Show("GSMenu");
    EXPECT_EQ(nullptr, bench.app.gameData.rover);
    EXPECT_NE(bench.app.log.end(), std::find(bench.app.log.begin(), bench.app.log.end(), "Music.Stop"));
    // A render state is recorded as three numbers: the state, its value and a third that is 0
    // here. The order of the states does not matter, so the test only searches for this one.
    const std::array<u32, 3> black = {kStateClearColour, 0xFF000000, 0};
    EXPECT_NE(bench.app.renderer.states.end(),
              std::find(bench.app.renderer.states.begin(), bench.app.renderer.states.end(), black));
    // The title and the version mark over the cockpit.
    bench.ClearRecords();
    // Opening draws nothing that the test looks at; the title pieces and the version mark need a
    // frame.
    bench.app.Frame();
    EXPECT_TRUE(bench.Drew("V1.0"));
    const std::vector<std::string> sections = bench.DrawnSections();
    for (const char* title : {"Title.1", "Title.2", "Title.3", "Icon.Play", "Icon.Exit"})
        EXPECT_NE(sections.end(), std::find(sections.begin(), sections.end(), title)) << title;
}

// Walks forwards to the last page and back to the first, and checks at each stop that an arrow is
// enabled only if there is a page in its direction.
TEST(HowToPlay, PagesOneToElevenWithinBoundsAndBackToTheMenu) {
    ScreenBench bench;
    bench.Show("GSAbout");
    GSAbout* about = dynamic_cast<GSAbout*>(bench.app.GetTopState());
    ASSERT_NE(nullptr, about);
    // Turning a page changes the text in place, so the same root serves for every click.
    CScreen* root = about->root;
    EXPECT_EQ(1, about->page);
    EXPECT_EQ(GSAbout::PageText(1), about->textBox->GetCaption());
    EXPECT_FALSE(about->previousButton->IsEnabled());
    EXPECT_TRUE(about->nextButton->IsEnabled());
    bench.ClearRecords();
    bench.app.Frame();
    // The counter is drawn with the frame and is looked for among the drawn texts.
    EXPECT_TRUE(bench.Drew("Page 1/11"));

    for (int page = 2; page <= 11; ++page) {
        // The arrow at x 336 leads forwards, the one at 264 backwards.
        Click(root, 336, 375);
        EXPECT_EQ(page, about->page);
        EXPECT_EQ(GSAbout::PageText(page), about->textBox->GetCaption());
        EXPECT_TRUE(about->previousButton->IsEnabled());
        EXPECT_EQ(page < 11, about->nextButton->IsEnabled()) << page;
    }
    // Past the last page nothing moves.
    about->NextPage(GUINotify());
    EXPECT_EQ(11, about->page);
    for (int page = 10; page >= 1; --page) {
        Click(root, 264, 375);
        EXPECT_EQ(page, about->page);
        EXPECT_TRUE(about->nextButton->IsEnabled());
        EXPECT_EQ(page > 1, about->previousButton->IsEnabled()) << page;
    }
    about->PreviousPage(GUINotify());
    EXPECT_EQ(1, about->page);
    // The captions above were compared with PageText itself, so an empty page would have passed;
    // this loop rules that out.
    for (int page = 1; page <= 11; ++page) EXPECT_STRNE("", GSAbout::PageText(page)) << page;

    RequestRecorder recorder;
    Click(root, 530, 440);
    bench.app.input.pendingPresses.insert(1);
    bench.app.Frame();
    // Back and Escape in one frame: one change to the menu.
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSMenu", "App.ChangeState GSMenu"}), recorder.heard);
    EXPECT_EQ("GSMENU", bench.TopName());
}

// Which bonuses are set and the modes that each arrow must then show, starting and ending with
// Classic, which is mode 0.
struct TraversalCase {
    const char* name;
    std::vector<int> unlocked; // of "UnlockedBonus1" to "4"
    std::vector<s32> next, previous; // modes visited from Classic
};

// Returns the starting mode followed by the mode after each click, so the list is one longer than
// the number of clicks.
std::vector<s32> Walk(GSHighscore* screen, s32 x, int clicks) {
    std::vector<s32> visited = {screen->shownMode};
    for (int click = 0; click < clicks; ++click) {
        Click(screen->root, x, 375);
        visited.push_back(screen->shownMode);
    }
    return visited;
}

// Forwards, each step asks whether the next table is unlocked and otherwise wraps to Classic.
// Backwards from Classic goes to the highest unlocked table and then down one at a time. With only
// the first and third bonus set, forwards gives 0, 1, 0, but backwards gives 0, 3, 2, 1, 0 and so
// passes mode 2 as well.
TEST(HallOfFame, TheArrowsVisitTheUnlockedTablesAndTheCaptionsFollow) {
    const TraversalCase cases[] = {
        {"all four", {1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 0}, {0, 5, 4, 3, 2, 1, 0}},
        {"only the first", {1}, {0, 1, 0}, {0, 1, 0}},
        {"the first three", {1, 2, 3}, {0, 1, 2, 3, 0}, {0, 3, 2, 1, 0}},
        {"not nested: first and third", {1, 3}, {0, 1, 0}, {0, 3, 2, 1, 0}},
    };
    for (const TraversalCase& row : cases) {
        SCOPED_TRACE(row.name);
        ScreenBench bench;
        // Stored before the screen opens, so that the unlocked tables are known from its first
        // moment.
        for (int bonus : row.unlocked) bench.app.settings.SetInt("UnlockedBonus" + std::to_string(bonus), 1);
        bench.Show("GSHighscore");
        GSHighscore* screen = dynamic_cast<GSHighscore*>(bench.app.GetTopState());
        ASSERT_NE(nullptr, screen);
        // The first walk ends on Classic again, which is where the second one has to start.
        EXPECT_EQ(row.next, Walk(screen, 336, int(row.next.size()) - 1));
        EXPECT_EQ(row.previous, Walk(screen, 264, int(row.previous.size()) - 1));
    }
}

TEST(HallOfFame, ShowsTheTableOfTheModeAndWithoutUnlocksOnlyClassic) {
    ScreenBench bench;
    bench.app.settings.SetInt("UnlockedBonus1", 1);
    bench.Show("GSHighscore");
    GSHighscore* screen = dynamic_cast<GSHighscore*>(bench.app.GetTopState());
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("Classic", screen->title->GetCaption());
    Click(screen->root, 336, 375);
    EXPECT_EQ("Saucer Arena", screen->title->GetCaption());
    CScore* arena = GetScoreTable(1);
    ASSERT_NE(nullptr, arena);
    // Compares the pointers: the screen must show the game's own table for mode 1, not another one
    // with equal contents.
    EXPECT_EQ(arena, screen->currentTable);
    // Ranks count from 1 and the label arrays from 0, hence the minus one.
    for (u32 rank = 1; rank <= 6; ++rank) {
        EXPECT_EQ(std::to_string(arena->GetScore(rank)), screen->scores[rank - 1]->GetCaption());
        EXPECT_EQ(arena->GetName(rank), screen->names[rank - 1]->GetCaption());
    }

    // A second bench without any unlocked bonus: Classic is the only table, so both arrows have
    // nowhere to go and must be disabled.
    ScreenBench locked;
    locked.Show("GSHighscore");
    GSHighscore* only = dynamic_cast<GSHighscore*>(locked.app.GetTopState());
    ASSERT_NE(nullptr, only);
    EXPECT_FALSE(ButtonAt(only->root, 264, 375)->IsEnabled());
    EXPECT_FALSE(ButtonAt(only->root, 336, 375)->IsEnabled());
    RequestRecorder recorder;
    locked.app.input.pendingPresses.insert(1);
    locked.app.Frame();
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSMenu"}), recorder.heard);
}

} // namespace
