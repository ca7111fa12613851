// The pause menu over the cockpit: what opening it writes, the volume bar and label, the
// accessibility box, resuming, quitting, and Escape going to the menu only. The controls
// are clicked as the GUI delivers the player's clicks, so a handler left off its control
// shows.
#include "support/CockpitBench.h"
#include "game/screens/PauseMenu.h"
#include "quellax/core/EventQueue.h"
#include "quellax/gui/CheckBox.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/Scrollbar.h"
#include <gtest/gtest.h>

namespace {

// Opens the pause menu over a running cockpit and checks what its controls do to the settings, the
// sound and the state stack. SetUp enters the cockpit, presses Escape and runs one frame, then
// finds the bar and the box among the page's children by type. Volume and accessibility changes
// show at once, while quitting and resuming are requests that take effect in the next frame. The
// last two tests build their own bench, because they need a cockpit whose menu isn't open yet.
template <typename Component>
Component* FindOnPage(CScreen* page) {
    for (CComponent* child : page->GetChildren())
        if (Component* found = dynamic_cast<Component*>(child)) return found;
    return nullptr;
}

// Several buttons share the type, so the caption picks one. Direct children alone are searched,
// and null means there was no match.
CButton* ButtonOnPage(CScreen* page, const std::string& caption) {
    for (CComponent* child : page->GetChildren())
        if (CButton* button = dynamic_cast<CButton*>(child))
            if (button->GetCaption() == caption) return button;
    return nullptr;
}

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the cockpit and the menu exist, so that the menu has a known value to show on
        // opening.
        bench.app.settings.SetInt("Volume", 40);
        bench.EnterCockpit();
        bench.app.sound.calls.clear(); // start-up set the volume
        bench.app.input.pendingPresses.insert(1);
        bench.app.Frame(0.05f);
        menu = dynamic_cast<GSSubMenu*>(bench.app.GetTopState());
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the three pointers unchecked.
        ASSERT_NE(nullptr, menu);
        bar = FindOnPage<CScrollbar>(menu->root);
        box = FindOnPage<CCheckBox>(menu->root);
        ASSERT_NE(nullptr, bar);
        ASSERT_NE(nullptr, box);
    }
    size_t StackSize() const { return bench.app.GetStates().size(); }

    CockpitBench bench;
    GSSubMenu* menu = nullptr;
    CScrollbar* bar = nullptr;
    CCheckBox* box = nullptr;
};

TEST_F(PauseMenuTest, OpeningShowsTheSettingsAndWritesNothing) {
    EXPECT_EQ(2u, StackSize());
    EXPECT_EQ(40, bar->GetValue());
    EXPECT_EQ("Volume 040%", menu->volumeLabel->GetCaption());
    EXPECT_FALSE(box->IsChecked());
    // The log was emptied before the menu opened, so a SetVolume here would come from filling in
    // the bar.
    EXPECT_TRUE(bench.app.sound.CallsOf("SetVolume").empty());
}

TEST_F(PauseMenuTest, EveryStepOfTheBarSetsTheVolumeAndItsLabel) {
    const struct {
        s32 value;
        const char* caption;
    } cases[] = {{7, "Volume 007%"}, {100, "Volume 100%"}, {0, "Volume 000%"}, {41, "Volume 041%"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.caption);
        bench.app.sound.calls.clear();
        bar->SetValue(row.value);
        EXPECT_EQ(row.value, bench.app.settings.GetInt("Volume"));
        EXPECT_EQ(row.caption, menu->volumeLabel->GetCaption());
        const std::vector<SoundCall> volumes = bench.app.sound.CallsOf("SetVolume");
        // Exactly one call: a step that set the volume twice would fail too.
        ASSERT_EQ(1u, volumes.size());
        EXPECT_EQ(row.value, volumes[0].volume);
    }
}

TEST_F(PauseMenuTest, TheBoxWritesTheAccessibilitySettingBothWays) {
    bench.ClickOn(box);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(1, bench.app.settings.GetInt("GUI.Accessibility"));
    bench.ClickOn(box);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(0, bench.app.settings.GetInt("GUI.Accessibility"));
}

TEST_F(PauseMenuTest, QuittingPopsThenChangesToTheMenuThenStopsEverySound) {
    RequestRecorder recorder;
    bench.app.sound.calls.clear();
    CButton* quit = ButtonOnPage(menu->root, "Quit Game");
    ASSERT_NE(nullptr, quit);
    bench.ClickOn(quit);
    // The sounds stop within the click itself, before either state request is carried out.
    EXPECT_EQ(1u, bench.app.sound.CallsOf("StopAll").size());
    EXPECT_TRUE(recorder.heard.empty()); // carried out at the end of the frame
    bench.app.Frame(0.05f);
    // The order matters: the pop takes the pause menu off and uncovers the cockpit, which the
    // change then replaces, leaving one state.
    EXPECT_EQ((std::vector<std::string>{"App.PopState", "App.ChangeState GSMenu"}), recorder.heard);
    EXPECT_EQ(1u, StackSize());
    EXPECT_NE("GSGame", bench.TopName());
}

TEST_F(PauseMenuTest, EscapeClosesTheMenuOnlyAndTheCockpitCarriesOn) {
    bench.app.input.pendingPresses.insert(1);
    bench.app.Frame(0.05f);
    EXPECT_EQ("GSGame", bench.TopName());
    EXPECT_EQ(1u, StackSize());
    // A second frame shows that the press which closed the menu doesn't reach the cockpit and open
    // it again.
    bench.app.Frame(0.05f);
    EXPECT_EQ("GSGame", bench.TopName());
}

TEST_F(PauseMenuTest, ResumingPops) {
    CButton* resume = ButtonOnPage(menu->root, "Resume Game");
    ASSERT_NE(nullptr, resume);
    bench.ClickOn(resume);
    bench.app.Frame(0.05f);
    EXPECT_EQ("GSGame", bench.TopName());
    EXPECT_EQ(1u, StackSize());
}

TEST(PauseMenuRequestsTest, AClickAndEscapeInOneFrameOpenOneMenu) {
    CockpitBench bench;
    bench.EnterCockpit();
    // The click's handler and the key press both ask for the menu before the frame runs; a stack
    // of two and not three shows that one request was dropped.
    bench.cockpit->OnGameMenu(GUINotify());
    bench.app.input.pendingPresses.insert(1);
    bench.app.Frame(0.05f);
    ASSERT_EQ(2u, bench.app.GetStates().size());
    EXPECT_EQ("GSSubMenu", bench.TopName());
}

TEST(PauseMenuRequestsTest, ALostRoverWinsOverAMenuClickInTheSameFrame) {
    CockpitBench bench;
    bench.EnterCockpit();
    // The world's change of screen, then the player's click later in the frame.
    GetGlobalQueue()->PostEvent("App.ChangeState", "GSMenu", 0, 0, 0, 0);
    // Asked for after the change of state, so the menu must not be pushed on top of the screen
    // that replaces the cockpit.
    bench.cockpit->OnGameMenu(GUINotify());
    bench.app.Frame(0.05f);
    EXPECT_EQ(1u, bench.app.GetStates().size());
    EXPECT_NE("GSSubMenu", bench.TopName());
    EXPECT_NE("GSGame", bench.TopName());
}

} // namespace
