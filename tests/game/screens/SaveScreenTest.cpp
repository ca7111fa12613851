// The save screen on the frame pump: typed names matched against the listed saves, the
// Save button following the field and the selection, Return and Save choosing the name,
// names Windows keeps for devices refused, the on-screen keyboard, and leaving. A game runs
// as when the ship opens the screen, so a save fails only where the screen or the file
// system refuses it.
#include "support/SaveHeaderBytes.h"
#include "support/ScreenBench.h"
#include "game/screens/ModuleButton.h"
#include "game/screens/SaveFileList.h"
#include "game/screens/SaveScreen.h"
#include "quellax/core/FileSystem.h"
#include "quellax/core/KeyCodes.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/Edit.h"
#include "quellax/gui/GUIEvent.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/ListBox.h"
#include "quellax/gui/Screen.h"
#include "support/CaptureMonitor.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class SaveScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.app.gameData.NewGame(kModeClassic);
        ASSERT_NE(nullptr, bench.app.gameData.rover);
    }
    void Open(const std::vector<std::string>& saves) {
        for (const std::string& name : saves) bench.folder.savegames.WriteFile(name + ".Save", SaveHeaderBytes().Bytes());
        bench.Show("GSSaveGame");
        screen = dynamic_cast<GSSaveGame*>(bench.app.GetTopState());
        ASSERT_NE(nullptr, screen);
    }
    // The save folder's file names in the letter case the folder keeps, sorted.
    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> names;
        FileSystem::FindMatches(bench.folder.savegames.Path("*").c_str(), [&](const char* name, bool isDirectory) {
            if (!isDirectory) names.push_back(name);
        });
        std::sort(names.begin(), names.end());
        return names;
    }
    // Whether the file holds a whole save of the running game, not the header alone that
    // Open wrote.
    bool HoldsTheGame(const std::string& file) {
        const std::string bytes = bench.folder.savegames.ReadFile(file);
        return bytes.size() > SaveHeaderBytes().Bytes().size() && bench.app.gameData.LoadGame(file);
    }
    s32 RowOf(const std::string& name) const {
        for (u32 row = 0; row < screen->list->GetCount(); ++row)
            if (screen->list->GetItemText(row) == name) return static_cast<s32>(row);
        return -1;
    }
    std::string Selected() const {
        const s32 row = screen->list->GetSelected();
        return row < 0 ? "(none)" : screen->list->GetItemText(static_cast<u32>(row));
    }
    // What typing does: the field's new text, announced.
    void Type(const std::string& text) {
        screen->nameField->SetCaption(text);
        GUINotify changed;
        changed.code = NOTIFY_TEXT_CHANGED;
        changed.sender = screen->nameField;
        screen->OnNameChanged(changed);
    }
    std::vector<CButton*> Keys() const {
        std::vector<CButton*> keys;
        for (CComponent* child : screen->root->GetChildren())
            if (CButton* key = dynamic_cast<CButton*>(child))
                if (!dynamic_cast<CModuleButton*>(key)) keys.push_back(key);
        return keys;
    }
    void Click(const std::string& caption) {
        for (CButton* key : Keys()) {
            if (key->GetCaption() != caption) continue;
            GUINotify click;
            click.code = NOTIFY_CLICKED;
            click.sender = key;
            screen->OnKey(click);
            return;
        }
        ADD_FAILURE() << "no key " << caption;
    }

    ScreenBench bench;
    GSSaveGame* screen = nullptr;
};

TEST_F(SaveScreenTest, TypedNamesChooseTheSaveTheyEqualInAnyCase) {
    Open({"ABC", "Tobrek 2"});
    const struct {
        const char* typed;
        const char* selected;
        const char* fieldAfter;
        bool saveEnabled;
    } cases[] = {
        {"ab", "(none)", "ab", true},
        {"abc", "ABC", "", true},
        {"tobrek 2", "Tobrek 2", "", true},
        {"tobrek 22", "(none)", "tobrek 22", true},
        {"", "(none)", "", false},
        {"AB C", "(none)", "AB C", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.typed);
        Type(row.typed);
        EXPECT_EQ(row.selected, Selected());
        EXPECT_EQ(row.fieldAfter, screen->nameField->GetCaption());
        EXPECT_EQ(row.saveEnabled, screen->saveButton->IsEnabled());
        if (std::string(row.selected) != "(none)")
            EXPECT_EQ("Save Date: 16.12.2026 4:30\nCurrent Dranth: 3", screen->infoLabel->GetCaption());
        else
            EXPECT_EQ("", screen->infoLabel->GetCaption());
    }
}

TEST_F(SaveScreenTest, EveryKeystrokeThatMatchesNothingClearsTheSelectionAudibly) {
    Open({"ABC"});
    screen->list->SetSelected(0);
    bench.app.sound.calls.clear();
    Type("x");
    EXPECT_EQ("(none)", Selected());
    Type("xy");
    // The application plays the selection sound for every list notification.
    EXPECT_EQ(2u, bench.app.sound.CallsOf("Play").size());
}

TEST_F(SaveScreenTest, TheFieldIsAFilteredThirtyTwoCharactersAndNotFocused) {
    Open({});
    EXPECT_EQ(32, screen->nameField->GetMaxLength());
    EXPECT_EQ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ", screen->nameField->AllowedChars);
    EXPECT_FALSE(screen->nameField->HasFocus());
}

TEST_F(SaveScreenTest, ReturnOrSaveWithoutANameOrRowDoesNothing) {
    Open({"ABC"});
    RequestRecorder recorder;
    screen->OnSave(GUINotify());
    bench.app.Frame();
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ("GSSaveGame", bench.TopName());
}

TEST_F(SaveScreenTest, ATypedNameIsSavedAndTheShipOpensWithoutItsShutter) {
    Open({"ABC"});
    RequestRecorder recorder;
    Type("Fresh");
    bench.ClickOn(screen->saveButton);
    EXPECT_EQ((std::vector<std::string>{"ABC.Save", "Fresh.Save"}), SaveFiles());
    EXPECT_TRUE(HoldsTheGame("Fresh.Save"));
    bench.app.Frame();
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ("App.ChangeState GSShip( NoShutter=1 )", recorder.heard.front());
}

// The keys as the input plug-in reports them: an arrow comes as a key down and then as a
// key press with the same code. The caret's move keeps the keys in the name.
TEST_F(SaveScreenTest, AnArrowKeyInTheNameLeavesTheFollowingLettersInIt) {
    Open({});
    auto send = [&](u32 type, u16 code) {
        InputMessage message;
        message.type = type;
        if (type == kInputCharacter)
            message.character = code;
        else
            message.key = code;
        bench.app.input.Dispatch(&message);
    };
    auto type = [&](const std::string& text) {
        for (char c : text) send(kInputCharacter, static_cast<u8>(c));
    };
    bench.ClickOn(screen->nameField);
    type("ab");
    send(kInputKeyDown, KEY_RIGHT);
    send(kInputCharacter, KEY_RIGHT);
    send(kInputKeyUp, KEY_RIGHT);
    type("cd");
    EXPECT_EQ("abcd", screen->nameField->GetCaption());
    bench.ClickOn(screen->saveButton);
    EXPECT_EQ(std::vector<std::string>{"abcd.Save"}, SaveFiles());
}

// The field is emptied when a row is chosen, by a click or by typing its name in another
// letter case; Save and Return then replace that row's file under the row's own name.
TEST_F(SaveScreenTest, AnEmptyFieldSavesUnderTheChosenRowInItsLetterCase) {
    const struct {
        const char* typed; // or else the row clicked
        const char* clicked;
        bool byReturn;
        const char* file;
    } cases[] = {
        {"abc", nullptr, false, "ABC.Save"},
        {"abc", nullptr, true, "ABC.Save"},
        {nullptr, "a..b", false, "a..b.Save"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.typed ? row.typed : row.clicked) + (row.byReturn ? ", Return" : ", Save"));
        Open({"ABC", "a..b"});
        RequestRecorder recorder;
        if (row.typed) Type(row.typed);
        else screen->list->SetSelected(RowOf(row.clicked));
        ASSERT_EQ("", screen->nameField->GetCaption());
        if (row.byReturn) screen->nameField->Notify(NOTIFY_TEXT_CONFIRMED);
        else bench.ClickOn(screen->saveButton);
        EXPECT_EQ((std::vector<std::string>{"ABC.Save", "a..b.Save"}), SaveFiles());
        EXPECT_TRUE(HoldsTheGame(row.file));
        bench.app.Frame();
        ASSERT_FALSE(recorder.heard.empty());
        EXPECT_EQ("App.ChangeState GSShip( NoShutter=1 )", recorder.heard.front());
    }
}

TEST_F(SaveScreenTest, AFailedSaveLeavesTheScreenAndTheNameAsTheyWere) {
    Open({});
    // No save folder: the game's save cannot be created there.
    bench.folder.savegames.Remove();
    RequestRecorder recorder;
    Type("Fresh");
    screen->saveButton->Focus(); // as the click on Save does
    screen->OnSave(GUINotify());
    bench.app.Frame();
    // A save that went through has left the screen: nothing more to look at.
    ASSERT_TRUE(recorder.heard.empty());
    ASSERT_EQ("GSSaveGame", bench.TopName());
    EXPECT_EQ("Fresh", screen->nameField->GetCaption());
    EXPECT_TRUE(screen->nameField->HasFocus()) << "the next keys go to the name";
    EXPECT_FALSE(bench.folder.savegames.Exists("Fresh.Save"));
}

TEST_F(SaveScreenTest, NamesWindowsKeepsForDevicesAreRefusedAndKeptInTheField) {
    Open({});
    RequestRecorder recorder;
    for (const char* name : {"NUL", "con", "Com1", "lpt9", "AUX  ", "prn"}) {
        SCOPED_TRACE(name);
        CaptureMonitor monitor;
        Type(name);
        screen->saveButton->Focus(); // as the click on Save does
        screen->OnSave(GUINotify());
        bench.app.Frame();
        ASSERT_TRUE(recorder.heard.empty()) << "the screen was left";
        EXPECT_EQ(name, screen->nameField->GetCaption());
        EXPECT_TRUE(screen->nameField->HasFocus()) << "the next keys go to the name";
        bool logged = false;
        for (const std::string& line : monitor.Texts())
            logged = logged || line.find("cannot be a save name") != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_FALSE(bench.folder.savegames.Exists(std::string(name) + ".Save"));
    }
}

TEST_F(SaveScreenTest, BackAndEscapeReturnToTheShipWithItsShutter) {
    Open({});
    RequestRecorder recorder;
    screen->OnBack(GUINotify());
    bench.app.Frame();
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSShip"}), recorder.heard);

    Open({});
    recorder.heard.clear();
    bench.app.input.pendingPresses.insert(1);
    bench.app.Frame();
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ("App.ChangeState GSShip", recorder.heard.front());
}

TEST_F(SaveScreenTest, WithoutTheAccessibilityPanelsThereIsNoKeyboard) {
    Open({});
    EXPECT_TRUE(Keys().empty());
}

TEST_F(SaveScreenTest, TheKeyboardTypesRubsOutAndMatches) {
    bench.app.settings.SetInt("GUI.Accessibility", 1);
    Open({"Ab"});
    const std::vector<CButton*> keys = Keys();
    ASSERT_EQ(26u + 26u + 11u + 1u, keys.size());
    EXPECT_EQ("RUB", keys.back()->GetCaption());
    EXPECT_EQ(280, keys.back()->GetPosition().x);
    EXPECT_EQ(60, keys.back()->GetPosition().y);
    EXPECT_EQ(60, keys.back()->GetWidth());

    Click("RUB"); // on an empty field: nothing at all, not even the matching
    EXPECT_EQ("", screen->nameField->GetCaption());
    EXPECT_FALSE(screen->saveButton->IsEnabled());
    Click("x");
    Click(" ");
    EXPECT_EQ("x ", screen->nameField->GetCaption());
    Click("RUB");
    Click("RUB");
    Click("A");
    EXPECT_EQ("(none)", Selected());
    Click("B"); // "AB" is "Ab" in another case
    EXPECT_EQ("Ab", Selected());
    EXPECT_EQ("", screen->nameField->GetCaption());
}

TEST_F(SaveScreenTest, AKeyOnAFullFieldChangesNothingButStillMatches) {
    bench.app.settings.SetInt("GUI.Accessibility", 1);
    const std::string full(32, 'a');
    Open({full});
    screen->nameField->SetCaption(full);
    Click("b");
    EXPECT_EQ(full, Selected());
}

} // namespace
