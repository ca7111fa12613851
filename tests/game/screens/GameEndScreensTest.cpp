// The end of a game on the frame pump: game over's result line and its way on to the
// name entry or the menu, and the name entry's score, table and keyboard.
#include "support/ScreenBench.h"
#include "game/screens/EnterName.h"
#include "game/screens/GameOver.h"
#include "game/screens/StandardPage.h"
#include "game/world/Rover.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/Edit.h"
#include "quellax/gui/GUIEvent.h"
#include "quellax/gui/Screen.h"
#include <gtest/gtest.h>

namespace {

// Keyboard scan codes. Escape is put among the application's pending presses, Return is sent to
// the name field as a key-down event.
const u32 kEscape = 1;
const u16 kReturn = 28;

// Finds the button by its icon among the direct children of root only, and returns null if none
// carries it.
CModuleButton* BackButton(CScreen* root) {
    for (CComponent* child : root->GetChildren())
        if (CModuleButton* button = dynamic_cast<CModuleButton*>(child))
            if (button->icon == "Icon.Back") return button;
    return nullptr;
}

// A started application with a game of mode in progress: a rover, and for Saucer Arena
// the Dranth of the wave.
struct GameBench : ScreenBench {
    // Puts the score where the mode keeps its result: the number of the current Dranth for Saucer
    // Arena, the count of found items for Bonus Hunt, and the rover's own score for any other
    // mode, unknown ones included.
    explicit GameBench(u32 mode, s32 score = 0) {
        app.gameData.gameMode = mode;
        app.gameData.rover = new CRover;
        CRover& rover = *app.gameData.rover;
        if (mode == kModeSaucerArena) {
            app.gameData.currentDranth = &app.gameData.Dranth(51);
            app.gameData.currentDranth->number = static_cast<u32>(score);
        } else if (mode == kModeBonusHunt) {
            // Fills the grid row by row, five items to a row: a score of 37 fills rows 0 to 6 and
            // the first two places of row 7.
            for (s32 item = 0; item < score; ++item) rover.found[item / 5][item % 5] = 1;
        } else {
            rover.score = score;
        }
    }
    // The top state after the requests of a frame are carried out.
    template <class State>
    State* Top() const {
        // Null when the top state is of another class, so callers check the result before using
        // it.
        return dynamic_cast<State*>(app.GetTopState());
    }
    // As a member of the derived struct it is created after the application in ScreenBench and
    // destroyed before it.
    RequestRecorder requests;
};

// The four modes that count credits share one sentence, while the arena and the Bonus Hunt have
// their own. Mode 6 matches none of them and gets an empty line.
TEST(GameOver, TheResultLineTellsTheScoreOfTheMode) {
    struct Row {
        u32 mode;
        s32 score;
        const char* line;
    } rows[] = {
        {kModeClassic, 12345, "You earned 12345 Kilocredits."},
        {kModeSecondDranth, 700, "You earned 700 Kilocredits."},
        {kModeClassicBoosted, 0, "You earned 0 Kilocredits."},
        {kModeSecondDranthBoosted, 9, "You earned 9 Kilocredits."},
        {kModeSaucerArena, 4, "You reached Arena #4."},
        {kModeBonusHunt, 37, "You collected 37 of 100 Bonus Items."},
        {6, 100, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        GameBench bench(row.mode, row.score);
        bench.Show("GSGameOver");
        GSGameOver* over = bench.Top<GSGameOver>();
        ASSERT_NE(nullptr, over);
        EXPECT_EQ(row.line, over->result);
        // Drops what was recorded while the screen was being shown, so that the checks see this
        // one Render call.
        bench.ClearRecords();
        over->Render(&bench.app.renderer);
        const std::vector<std::string> sections = bench.DrawnSections();
        EXPECT_NE(sections.end(), std::find(sections.begin(), sections.end(), "GameOver.1"));
        EXPECT_NE(sections.end(), std::find(sections.begin(), sections.end(), "GameOver.2"));
        // The result line has to be the last text written. Mode 6 must write its empty line too,
        // since back() needs at least one text.
        const FakeRenderer::Text& text = bench.app.renderer.texts.back();
        EXPECT_EQ(row.line, text.text);
        EXPECT_EQ(280, text.y);
        IFont* font = bench.app.GetFont("Font.Text");
        // The line is centred on a screen 640 wide: a text 200 wide would start at 220. Without a
        // font the width counts as 0 and the start is 320.
        const int width = font ? font->GetTextWidth(row.line) : 0;
        EXPECT_EQ((640 - width) / 2, text.x);
    }
}

TEST(GameOver, EmptiesTheRoversSlotsSoTheCockpitShowsNoModules) {
    GameBench bench(kModeClassic, 10);
    // Fills the first, the last and one slot between, leaving gaps, so that emptying cannot stop
    // at the first empty slot.
    for (u32 slot : {0u, 3u, 5u}) bench.app.gameData.rover->slots[slot].type = kModuleLaser;
    bench.Show("GSGameOver");
    for (u32 slot = 0; slot < 6; ++slot) EXPECT_TRUE(bench.app.gameData.rover->slots[slot].IsEmpty()) << slot;
}

// Back asks for the name entry only if the score ranks in the table of its mode, and hands the
// score on inside the request text. Escape goes to the menu even with 12345, which would rank. On
// either way the rover is gone after the frame.
TEST(GameOver, BackGoesOnToTheNameEntryForAHighScoreAndEveryWayOutResetsTheGame) {
    struct Row {
        const char* name;
        u32 mode;
        s32 score;
        bool escape;
        const char* request;
        // The name the new top state gives itself. For the menu it is spelled GSMENU, unlike the
        // GSMenu of the request, and the comparison is exact.
        const char* next;
    } rows[] = {
        {"Classic high score", kModeClassic, 12345, false, "App.ChangeState GSEnterName( Score=12345 )",
         "GSEnterName"},
        {"Classic below the table", kModeClassic, 999, false, "App.ChangeState GSMenu", "GSMENU"},
        {"Arena wave 5 ranks", kModeSaucerArena, 5, false, "App.ChangeState GSEnterName( Score=5 )", "GSEnterName"},
        {"Bonus Hunt 3 items do not", kModeBonusHunt, 3, false, "App.ChangeState GSMenu", "GSMENU"},
        {"Escape with a high score", kModeClassic, 12345, true, "App.ChangeState GSMenu", "GSMENU"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameBench bench(row.mode, row.score);
        bench.Show("GSGameOver");
        GSGameOver* over = bench.Top<GSGameOver>();
        ASSERT_NE(nullptr, over);
        if (row.escape) {
            // The press waits here until the frame below reads it, while Back's notification is
            // delivered at once. The same frame then carries out the request of either.
            bench.app.input.pendingPresses.insert(kEscape);
        } else {
            CModuleButton* back = BackButton(over->root);
            ASSERT_NE(nullptr, back);
            EXPECT_EQ(kFaceRed, back->GetColor(15));
            back->Notify(NOTIFY_CLICKED);
        }
        bench.app.Frame();
        // Compares the whole list, so a second request in the same frame would fail the row.
        EXPECT_EQ(std::vector<std::string>{row.request}, bench.requests.heard);
        EXPECT_EQ(row.next, bench.TopName());
        EXPECT_EQ(nullptr, bench.app.gameData.rover);
    }
}

struct NameBench : GameBench {
    // Leaves the game's own score at 0, because the name entry takes its score from the request.
    // The setting is in place before any test enters the screen.
    explicit NameBench(u32 mode, bool accessibility = false) : GameBench(mode) {
        app.settings.SetInt("GUI.Accessibility", accessibility ? 1 : 0);
    }
    // Enters the name entry as the game-over screen asks for it.
    GSEnterName* Enter(const std::string& request) {
        // The request only waits in the queue until the next frame carries it out.
        GetGlobalQueue()->PostEvent("App.ChangeState", request, 0, 0, 0, 0);
        app.Frame();
        // Forgets the request that led here, so that the tests hear only what the name entry
        // itself asks for.
        requests.heard.clear();
        return Top<GSEnterName>();
    }
    void Type(CEdit* field, const std::string& text) {
        for (char c : text) {
            GUIEvent event(EVENT_CHAR);
            // Without the cast a Latin-1 letter would turn negative where char is signed: \xF6
            // would arrive as -10 instead of 246.
            event.code = static_cast<unsigned char>(c);
            field->HandleEvent(event);
        }
    }
    // Return arrives as a key-down event and not as a character, and goes straight to the field
    // without passing through the application's input.
    void PressReturn(CEdit* field) {
        GUIEvent event(EVENT_KEY_DOWN);
        event.code = kReturn;
        field->HandleEvent(event);
    }
    // The keys of the on-screen keyboard, by caption.
    std::vector<CButton*> Keys(GSEnterName* entry) const {
        std::vector<CButton*> keys;
        for (CComponent* child : entry->root->GetChildren())
            if (CButton* key = dynamic_cast<CButton*>(child))
                if (!dynamic_cast<CModuleButton*>(key)) keys.push_back(key);
        return keys;
    }
    CButton* Key(GSEnterName* entry, const std::string& caption) const {
        for (CButton* key : Keys(entry))
            if (key->GetCaption() == caption) return key;
        return nullptr;
    }
    CScore& Table(u32 mode) { return *GetScoreTable(mode); }
};

// A missing parameter and one that is no number both give a score of 0, and the screen still opens
// with the name field focused.
TEST(EnterName, TheScoreComesFromTheStatesParameter) {
    const std::pair<const char*, s32> rows[] = {
        {"GSEnterName( Score=8000 )", 8000}, {"GSEnterName", 0}, {"GSEnterName( Score=lots )", 0}};
    for (const auto& row : rows) {
        NameBench bench(kModeClassic);
        GSEnterName* entry = bench.Enter(row.first);
        ASSERT_NE(nullptr, entry) << row.first;
        EXPECT_EQ(row.second, entry->score) << row.first;
        EXPECT_TRUE(entry->nameField->HasFocus());
    }
}

// A new score goes above an equal one, so 8000 takes rank 2 from the 8000 already there. The
// entries below move down one rank and the sixth is lost.
TEST(EnterName, TheNameGoesIntoTheTableOfTheCurrentModeAtItsRank) {
    struct Row {
        const char* name;
        u32 mode;
        const char* request;
        std::string typed;
        bool back; // confirmed by Back rather than Return
        u32 rank;
        // What remains of the typed text: "a-b_c" loses its two refused characters, and the limit
        // of 32 leaves room for 29 of the 40 x's after "abc".
        std::string stored;
    } rows[] = {
        {"Classic 8000 ranks above the 8000", kModeClassic, "GSEnterName( Score=8000 )", "Ash", false, 2, "Ash"},
        {"Bonus Hunt 55 by Back", kModeBonusHunt, "GSEnterName( Score=55 )", "Kit", true, 3, "Kit"},
        {"Arena 11 first", kModeSaucerArena, "GSEnterName( Score=11 )", "Lu", false, 1, "Lu"},
        {"an empty name is an entry", kModeSecondDranth, "GSEnterName( Score=20000 )", "", false, 1, ""},
        {"refused characters and the 33rd are dropped", kModeClassic, "GSEnterName( Score=9000 )",
         "a-b_c" + std::string(40, 'x'), false, 2, "abc" + std::string(29, 'x')},
        {"Latin-1 letters and blanks stay", kModeClassic, "GSEnterName( Score=9000 )", "J\xF6rg M\xFCller", false,
         2, "J\xF6rg M\xFCller"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NameBench bench(row.mode);
        CScore& table = bench.Table(row.mode);
        // Read before the name is entered, since this score should be found at rank 6 afterwards.
        const s32 lastBefore = table.GetScore(5);
        GSEnterName* entry = bench.Enter(row.request);
        ASSERT_NE(nullptr, entry);
        bench.Type(entry->nameField, row.typed);
        if (row.back) {
            CModuleButton* back = BackButton(entry->root);
            ASSERT_NE(nullptr, back);
            EXPECT_EQ(kFaceGreen, back->GetColor(15));
            back->Notify(NOTIFY_CLICKED);
        } else {
            bench.PressReturn(entry->nameField);
        }
        // The name is stored at the moment of confirming, before any frame. The entry is also read
        // here because the frame below replaces the state.
        EXPECT_EQ(row.stored, table.GetName(row.rank));
        EXPECT_EQ(entry->score, table.GetScore(row.rank));
        EXPECT_EQ(lastBefore, table.GetScore(6)) << "the last entry drops";
        bench.app.Frame();
        EXPECT_EQ(std::vector<std::string>{"App.ChangeState GSMenu"}, bench.requests.heard);
    }
}

// Both confirmations come before a frame can change the state, so the second still reaches the
// screen. Stored twice, the equal scores would put Ash at ranks 2 and 3; instead rank 3 must hold
// the old 8000.
TEST(EnterName, ReturnAndBackInOneFrameStoreTheNameOnce) {
    NameBench bench(kModeClassic);
    GSEnterName* entry = bench.Enter("GSEnterName( Score=9000 )");
    ASSERT_NE(nullptr, entry);
    bench.Type(entry->nameField, "Ash");
    bench.PressReturn(entry->nameField);
    BackButton(entry->root)->Notify(NOTIFY_CLICKED);
    CScore& table = bench.Table(kModeClassic);
    EXPECT_EQ("Ash", table.GetName(2));
    EXPECT_NE("Ash", table.GetName(3));
    EXPECT_EQ(8000, table.GetScore(3));
}

TEST(EnterName, EscapeLeavesTheTableAsItWas) {
    NameBench bench(kModeClassic);
    GSEnterName* entry = bench.Enter("GSEnterName( Score=9000 )");
    ASSERT_NE(nullptr, entry);
    bench.Type(entry->nameField, "Ash");
    // The name is typed but never confirmed, so leaving this way must not store it at any of the
    // six ranks.
    bench.app.input.pendingPresses.insert(kEscape);
    bench.app.Frame();
    EXPECT_EQ(std::vector<std::string>{"App.ChangeState GSMenu"}, bench.requests.heard);
    for (u32 rank = 1; rank <= 6; ++rank) EXPECT_NE("Ash", bench.Table(kModeClassic).GetName(rank));
    EXPECT_EQ("GSMENU", bench.TopName());
}

TEST(EnterName, TheOnScreenKeyboardSpellsTheNameWhenAccessibilityIsOn) {
    {
        // The inner block ends this bench before the next one starts, so two applications never
        // exist at once.
        NameBench bench(kModeClassic, false);
        GSEnterName* entry = bench.Enter("GSEnterName( Score=9000 )");
        ASSERT_NE(nullptr, entry);
        EXPECT_TRUE(bench.Keys(entry).empty());
    }
    NameBench bench(kModeClassic, true);
    GSEnterName* entry = bench.Enter("GSEnterName( Score=9000 )");
    ASSERT_NE(nullptr, entry);
    EXPECT_TRUE(entry->nameField->HasFocus());
    const std::vector<CButton*> keys = bench.Keys(entry);
    // 26 capitals, 26 small letters, ten digits with the blank, and RUB make 64 keys.
    ASSERT_EQ(26u + 26u + 11u + 1u, keys.size());
    // Keys stand 20 apart from x = 60: Z, the 26th, is at 60 + 25 * 20 = 560, and the blank, after
    // ten digits, at 60 + 10 * 20 = 260. RUB follows at 280 and is three keys wide.
    struct Place {
        const char* caption;
        s32 x, y, w;
    } places[] = {{"A", 60, 20, 20}, {"Z", 560, 20, 20}, {"a", 60, 40, 20}, {"0", 60, 60, 20},
                  {" ", 260, 60, 20}, {"RUB", 280, 60, 60}};
    for (const Place& place : places) {
        CButton* key = bench.Key(entry, place.caption);
        ASSERT_NE(nullptr, key) << place.caption;
        EXPECT_EQ(place.x, key->GetPosition().x) << place.caption;
        EXPECT_EQ(place.y, key->GetPosition().y) << place.caption;
        EXPECT_EQ(place.w, key->GetWidth()) << place.caption;
        EXPECT_EQ(20, key->GetHeight()) << place.caption;
    }
    // The caption has to belong to a key on the screen, as the result of Key is used without a
    // check.
    auto click = [&](const char* caption) { bench.Key(entry, caption)->Notify(NOTIFY_CLICKED); };
    click("RUB");
    EXPECT_EQ("", entry->nameField->GetCaption()) << "RUB on an empty field";
    // The first three keys spell "Ab" and a blank, and RUB takes only the blank away.
    for (const char* caption : {"A", "b", " ", "RUB"}) click(caption);
    EXPECT_EQ("Ab", entry->nameField->GetCaption());
    // Fills the field to its limit directly, so the next key has no room and must change nothing.
    entry->nameField->SetCaption(std::string(32, 'q'));
    click("Z");
    EXPECT_EQ(std::string(32, 'q'), entry->nameField->GetCaption());
}

} // namespace
