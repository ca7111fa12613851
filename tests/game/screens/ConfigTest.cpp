// The configuration screen on the frame pump with the fake input and renderer: what
// opening writes, the volume, pages rebuilt from the settings, the difficulty and saucer
// options, the key capture, and the full-screen switch that can fail.
#include "support/ScreenBench.h"
#include "game/screens/Config.h"
#include "game/screens/FirstStartSettings.h"
#include "game/screens/GameSettings.h"
#include "game/screens/ModuleButton.h"
#include "quellax/gui/CheckBox.h"
#include "quellax/gui/ComboBox.h"
#include "quellax/gui/GUIEvent.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/ListCtrl.h"
#include "quellax/gui/Screen.h"
#include "quellax/gui/Scrollbar.h"
#include <gtest/gtest.h>

namespace {

// Looks through the page's direct children only, in the order they stand, and returns the first
// one the cast accepts. A control nested inside another control is not found, and a page without a
// match gives null, so callers check the result before they use it.
template <typename Component>
Component* FindOnPage(CScreen* page) {
    for (CComponent* child : page->GetChildren())
        if (Component* found = dynamic_cast<Component*>(child)) return found;
    return nullptr;
}

// Builds the message a control would send, so a test can call a handler of the screen directly. In
// these tests p1 carries the row of a double-click or the new state of a check box.
GUINotify Notification(u32 code, s32 p1 = 0, s32 p2 = 0) {
    GUINotify notification;
    notification.code = code;
    notification.p1 = static_cast<uptr>(p1);
    notification.p2 = static_cast<uptr>(p2);
    return notification;
}

// The colours that tell the button of the page on show from the other page buttons.
const u32 kPageOnShow = 0xFF208020;
const u32 kOtherPage = 0xFF807020;

// Every test starts with the configuration screen already open over known settings; the tests that
// need another page call its Show method themselves.
class ConfigTest : public ::testing::Test {
protected:
    // The order matters: the screen reads the settings while it opens, so they are seeded before
    // Show, and the snapshot and the cleared sound record must come between the two for a test to
    // see what opening itself did.
    void SetUp() override {
        bench.app.settings.SetInt("Volume", 60);
        bench.app.settings.SetInt("Key.Forward", 17);
        bench.app.settings.SetInt("Key.Stop", 31);
        // Key.Left and Key.Right are left unset on purpose for the rows that show no name; 44 has
        // a name but no binding, so it can serve as the newly pressed key.
        bench.app.input.keyNames = {{17, "W"}, {31, "S"}, {44, "Z"}, {300, "Mouse 1"}};
        before = bench.app.settings.entries;
        bench.app.sound.calls.clear();
        bench.Show("GSConfig");
        screen = dynamic_cast<GSConfig*>(bench.app.GetTopState());
        // A fatal failure in SetUp keeps the test body from running, so the tests use screen
        // without checking it again.
        ASSERT_NE(nullptr, screen);
    }
    // Calls the handler directly, without a click or a frame. The page is built anew each time, so
    // bindingList has to be read again after this call. The assertion leaves only this helper, not
    // the test that called it.
    void ShowControls() {
        screen->ShowControlsPage(GUINotify());
        ASSERT_NE(nullptr, screen->bindingList);
    }
    // Column 1 holds the name of the bound key, column 0 the function.
    std::string BoundName(int row) const { return screen->bindingList->GetCellText(static_cast<u32>(row), 1); }
    bool GuiDeaf() const { return CGUIManager::GetInstance()->IsInputBlocked(); }

    ScreenBench bench;
    GSConfig* screen = nullptr;
    // The settings as they stood just before the screen opened.
    CRegistry::EntryMap before;
};

// Opening must only read: 60 is seeded and has to appear on the bar and, padded to three digits,
// as "060%" on the label.
TEST_F(ConfigTest, OpeningShowsTheSoundPageAtTheStoredVolumeAndWritesNothing) {
    CScrollbar* bar = FindOnPage<CScrollbar>(screen->currentPage);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(60, bar->GetValue());
    EXPECT_EQ("Volume 060%", screen->volumeLabel->GetCaption());
    EXPECT_EQ(kPageOnShow, screen->pageButtons[0]->GetColor(15));
    // Index 0 is the sound page; the remaining three must carry the other colour, so exactly one
    // button is marked.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(kOtherPage, screen->pageButtons[i]->GetColor(15));
    // Comparing the whole map catches an added or removed entry as well as a changed value.
    EXPECT_EQ(before, bench.app.settings.entries);
    // The opening click took the clicks' path: one click sound.
    EXPECT_EQ(1u, bench.app.sound.CallsOf("Play").size());
}

// Setting the bar's value is enough to run the screen's handler. Zero is used because it is the
// end of the range and shows that the label keeps its three digits.
TEST_F(ConfigTest, TheVolumeBarStoresRelabelsAndSetsTheEffectsVolume) {
    FindOnPage<CScrollbar>(screen->currentPage)->SetValue(0);
    EXPECT_EQ(0, bench.app.settings.GetInt("Volume"));
    EXPECT_EQ("Volume 000%", screen->volumeLabel->GetCaption());
    const std::vector<SoundCall> volumes = bench.app.sound.CallsOf("SetVolume");
    // The record was cleared before the screen opened, so a count of one also proves that opening
    // did not set the volume.
    ASSERT_EQ(1u, volumes.size());
    EXPECT_EQ(0, volumes[0].volume);
}

// No frame runs between showing the new page and asking the old one, so the old page is only
// marked as deleted at that point and its pointer can still be read.
TEST_F(ConfigTest, ShowingAPageRebuildsItAndTheOldControlsAreGone) {
    CScreen* soundPage = screen->currentPage;
    ShowControls();
    EXPECT_TRUE(soundPage->IsDeleted());
    EXPECT_EQ(kPageOnShow, screen->pageButtons[1]->GetColor(15));
    EXPECT_EQ(kOtherPage, screen->pageButtons[0]->GetColor(15));
    // Changed behind the open page's back: row 0 can only turn from "W" to "Z" if the second call
    // reads the settings again.
    bench.app.settings.SetInt("Key.Forward", 44);
    CScreen* controls = screen->currentPage;
    ShowControls();
    EXPECT_TRUE(controls->IsDeleted());
    EXPECT_EQ("Z", BoundName(0));
}

// Forward and Stop are seeded with 17 and 31, which the fake input names "W" and "S"; the two turn
// keys have no entry and must show an empty cell, not a made-up name.
TEST_F(ConfigTest, TheControlsPageListsTheFourBindingsByName) {
    // Set before the page is built, because the box takes its state from the settings at that
    // moment.
    bench.app.settings.SetInt("GUI.Accessibility", 1);
    ShowControls();
    ASSERT_EQ(4u, screen->bindingList->GetRowCount());
    const char* functions[] = {"Forward", "Stop", "Turn Left", "Turn Right"};
    const char* names[] = {"W", "S", "", ""};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(functions[row], screen->bindingList->GetCellText(row, 0));
        EXPECT_EQ(names[row], BoundName(row));
    }
    EXPECT_EQ("Function", screen->bindingList->GetColumns()[0].caption);
    EXPECT_EQ("Bound Control", screen->bindingList->GetColumns()[1].caption);
    EXPECT_TRUE(screen->accessibility->IsChecked());
    screen->OnAccessibility(Notification(NOTIFY_CLICKED, 0));
    EXPECT_EQ(0, bench.app.settings.GetInt("GUI.Accessibility"));
}

// The page and a first start name the bindings from the same list, in one program: each
// key that a first start binds shows on its row, and each row has one first-start key.
TEST_F(ConfigTest, TheControlsPageShowsEveryKeyAFirstStartBinds) {
    // Follows one key through both maps: 0xC8 becomes code 1, which is stored as Key.Forward and
    // then shown on row 0 as "Up".
    bench.app.input.keyCodes = {{0xC8, 1}, {0xD0, 2}, {0xCB, 3}, {0xCD, 4}};
    bench.app.input.keyNames = {{1, "Up"}, {2, "Down"}, {3, "Left"}, {4, "Right"}};
    // Overwrites the fixture's 17 and 31, so no row can pass on a seeded value.
    WriteDefaultKeyBindings(bench.app.settings, bench.app.input);
    ShowControls();
    // The names stand in row order, so a row moved in or added to kBindingRows needs the same
    // change here.
    const char* shown[kBindingCount] = {"Up", "Down", "Left", "Right"};
    for (int row = 0; row < kBindingCount; ++row) {
        EXPECT_EQ(shown[row], BoundName(row)) << row;
        // Counts the first-start entries for this row's key: 0 would mean a row that a first start
        // leaves unbound, 2 a key that is written twice.
        int defaults = 0;
        for (const DefaultKeyBinding& binding : kDefaultKeys) defaults += binding.key == kBindingRows[row].key ? 1 : 0;
        EXPECT_EQ(1, defaults) << kBindingRows[row].function;
    }
}

// Escape has two meanings here, and the capture has the first claim on it: it ends the capture,
// and only an Escape outside a capture leaves the screen.
TEST_F(ConfigTest, EscapeDuringACaptureKeepsTheKeyAndASecondEscapeLeaves) {
    ShowControls();
    RequestRecorder recorder;
    // A double-click on row 1 starts the capture for Stop.
    screen->OnBindKey(Notification(NOTIFY_ITEM_DOUBLE_CLICKED, 1));
    EXPECT_TRUE(screen->capturing);
    // While a key is awaited the GUI ignores input, so that the press meant as a binding does not
    // also work a control.
    EXPECT_TRUE(GuiDeaf());
    EXPECT_EQ("Press the wanted key/button", BoundName(1));

    // Escape and the bindable key 44 arrive in the same frame; Escape must win, or Key.Stop would
    // become 44 instead of staying 31.
    bench.app.input.pendingPresses.insert(1);
    bench.app.input.pressedKeys = {44};
    bench.app.Frame();
    EXPECT_FALSE(screen->capturing);
    EXPECT_FALSE(GuiDeaf());
    EXPECT_EQ("S", BoundName(1));
    EXPECT_EQ(31, bench.app.settings.GetInt("Key.Stop"));
    // The Escape that ended the capture must not be used a second time as a request for the menu.
    EXPECT_TRUE(recorder.heard.empty());

    bench.app.input.pendingPresses.insert(1);
    bench.app.Frame();
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSMenu"}), recorder.heard);
}

// The list of keys gives the fake input one answer per frame, and only the last of them may be
// bound.
TEST_F(ConfigTest, TheCaptureTakesTheFirstBindableKeyAndTheMouseOnlyOnceReleased) {
    // Makes 300, named "Mouse 1", the code for scan code 216, which the held and released mouse
    // cases rely on.
    bench.app.input.keyCodes[216] = 300;
    bench.app.input.unbindableKeys = {99};
    const struct {
        const char* what;
        std::deque<u32> keys;
        // The codes the fake reports as let go; 300 is bound only when it is in this set.
        std::set<u32> released;
        s32 stored;
        const char* shown;
    } cases[] = {
        {"a key", {44}, {}, 44, "Z"},
        {"nothing, then a key", {0, 0, 44}, {}, 44, "Z"},
        {"an unbindable key, then a key", {99, 44}, {}, 44, "Z"},
        {"the mouse held, then a key", {300, 44}, {}, 44, "Z"},
        {"the mouse released", {300}, {300}, 300, "Mouse 1"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Clears what the case before it stored, so the checks for 0 inside the loop mean that
        // nothing has been written yet.
        bench.app.settings.SetInt("Key.Left", 0);
        ShowControls();
        screen->OnBindKey(Notification(NOTIFY_ITEM_DOUBLE_CLICKED, 2));
        bench.app.input.pressedKeys = row.keys;
        bench.app.input.releasedKeys = row.released;
        // Checked before each frame, so a key taken too early fails. With {0, 0, 44} the capture
        // must still be open before the third frame, and that frame stores 44.
        for (size_t frame = 0; frame < row.keys.size(); ++frame) {
            EXPECT_TRUE(screen->capturing) << frame;
            EXPECT_EQ(0, bench.app.settings.GetInt("Key.Left")) << frame;
            bench.app.Frame();
        }
        EXPECT_FALSE(screen->capturing);
        EXPECT_FALSE(GuiDeaf());
        EXPECT_EQ(row.stored, bench.app.settings.GetInt("Key.Left"));
        EXPECT_EQ(row.shown, BoundName(2));
    }
}

// The list runs from easiest to hardest while the stored levels run the other way: level 4 is item
// 0, and choosing item 4 stores level 0.
TEST_F(ConfigTest, OpeningTheGamePageWritesAndAppliesTheStoredDifficulty) {
    bench.app.settings.SetInt("Difficulty", 4);
    // A live level unlike the stored one, so that applying the setting makes a visible difference.
    bench.app.gameData.difficulty.Set(2);
    screen->ShowGamePage(GUINotify());
    EXPECT_EQ(4, bench.app.gameData.difficulty.level);
    // Shows that the level was applied together with the value that depends on it, not just copied
    // into the level field.
    EXPECT_EQ(8.0f, bench.app.gameData.difficulty.aimErrorSpread);
    CComboBox* combo = FindOnPage<CComboBox>(screen->currentPage);
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(0, combo->GetSelected());
    EXPECT_EQ("Extremely Easy", combo->GetItemText(0));
    EXPECT_EQ("Ultra Tough", combo->GetItemText(4));

    combo->Select(4);
    EXPECT_EQ(0, bench.app.settings.GetInt("Difficulty"));
    EXPECT_EQ(0, bench.app.gameData.difficulty.level);
}

// A level of 7 has no item in the list. It is neither clamped nor overwritten: nothing is
// selected, the setting stays 7 and the game keeps its level 3.
TEST_F(ConfigTest, AStoredDifficultyOutOfRangeSelectsAndAppliesNothing) {
    bench.app.settings.SetInt("Difficulty", 7);
    bench.app.gameData.difficulty.Set(3);
    screen->ShowGamePage(GUINotify());
    EXPECT_EQ(-1, FindOnPage<CComboBox>(screen->currentPage)->GetSelected());
    EXPECT_EQ(7, bench.app.settings.GetInt("Difficulty"));
    EXPECT_EQ(3, bench.app.gameData.difficulty.level);
}

TEST_F(ConfigTest, TheSaucerBoxesShowAndWriteTheirSettings) {
    // Only one of the four is on, so a box tied to a neighbour's setting shows the wrong state.
    bench.app.settings.SetInt("Saucers.NoFire", 1);
    screen->ShowGamePage(GUINotify());
    // Filled in after ShowGamePage, since the box pointers are those of the page just built.
    const struct {
        CCheckBox* box;
        const char* setting;
        bool checkedAtFirst;
    } cases[] = {
        {screen->saucersMisfire, "Saucers.Misfire", false},
        {screen->saucersNoFire, "Saucers.NoFire", true},
        {screen->saucersInFront, "Saucers.InFrontOnly", false},
        {screen->saucersNone, "Saucers.None", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.setting);
        ASSERT_NE(nullptr, row.box);
        EXPECT_EQ(row.checkedAtFirst, row.box->IsChecked());
        // What a click sends: the new state.
        row.box->Notify(NOTIFY_CLICKED, 1);
        EXPECT_EQ(1, bench.app.settings.GetInt(row.setting));
        row.box->Notify(NOTIFY_CLICKED, 0);
        EXPECT_EQ(0, bench.app.settings.GetInt(row.setting));
    }
}

// The setting is the inverse of the box: a checked box stores "0" for Windowed. It is written only
// after a switch that succeeded, and after a failed one the box goes back to what the renderer
// really shows.
TEST_F(ConfigTest, TheFullScreenBoxSwitchesTheRendererAndStoresTheOutcome) {
    const struct {
        const char* what;
        bool fullscreenBefore;
        bool checked;
        bool toggleSucceeds;
        // The switch is a toggle, so asking for the mode already in use must not call it at all;
        // one call would leave that mode.
        int toggles;
        const char* windowed; // "" when not written
        bool boxAfter;
    } cases[] = {
        {"to a window", true, false, true, 1, "1", false},
        {"to full screen", false, true, true, 1, "0", true},
        {"already full screen", true, true, true, 0, "", true},
        {"a failed switch to a window", true, false, false, 1, "", true},
        {"a failed switch to full screen", false, true, false, 1, "", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Without this the case that writes nothing would find the "0" left by the case before it.
        bench.app.settings.entries.erase("Windowed");
        // Set before the page is built, because the box takes its first state from the renderer
        // and not from the setting.
        bench.app.renderer.fullscreen = row.fullscreenBefore;
        bench.app.renderer.toggleSucceeds = row.toggleSucceeds;
        screen->ShowDisplayPage(GUINotify());
        EXPECT_EQ(row.fullscreenBefore, screen->fullscreen->IsChecked());
        // Cleared after the page is open, so that only toggles made by the handler are counted.
        bench.app.log.clear();
        screen->fullscreen->SetChecked(row.checked); // as the click toggled it
        screen->OnFullscreen(Notification(NOTIFY_CLICKED, row.checked ? 1 : 0));
        EXPECT_EQ(row.toggles, std::count(bench.app.log.begin(), bench.app.log.end(), "Renderer.ToggleFullscreen"));
        const auto windowed = bench.app.settings.entries.find("Windowed");
        EXPECT_EQ(row.windowed, windowed == bench.app.settings.entries.end() ? std::string() : windowed->second);
        EXPECT_EQ(row.boxAfter, screen->fullscreen->IsChecked());
    }
}

// The box is read from the setting when the page is built, and the handler stores the state
// carried by the message, here 0 over the 1.
TEST_F(ConfigTest, TheFlatModeBoxWritesItsSetting) {
    bench.app.settings.SetInt("FlatMode", 1);
    screen->ShowDisplayPage(GUINotify());
    EXPECT_TRUE(screen->flatMode->IsChecked());
    screen->OnFlatMode(Notification(NOTIFY_CLICKED, 0));
    EXPECT_EQ(0, bench.app.settings.GetInt("FlatMode"));
}

TEST_F(ConfigTest, BackLeadsToTheMenu) {
    RequestRecorder recorder;
    screen->OnBack(GUINotify());
    // The handler only posts the change; the frame delivers it to the recorder.
    bench.app.Frame();
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSMenu"}), recorder.heard);
}

} // namespace
