// The finale: which paragraphs and unlocks a finale earns by mode, settings and bonus
// items, how long it scrolls, how its rows fade, where the game goes on, and the emptied
// ship page.
#include "support/ScreenBench.h"
#include "game/screens/ShipFinale.h"
#include "game/screens/ModuleButton.h"
#include "game/world/Rover.h"
#include "quellax/core/Registry.h"
#include <gtest/gtest.h>

namespace {

// The checks look for these by substring, so each needs only enough of a paragraph to tell it from
// the others.
const char* const kStoryStart = "Finally! After the destruction";
const char* const kBonus1 = "You have unlocked Bonus #1.";
const char* const kBonus3 = "You have unlocked Bonus #3.";
const char* const kBonus4 = "You have unlocked Bonus #4.";
const char* const kAllItems = "You collected all bonus items!";
const char* const kRaided = "You have completely raided this game!";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each row gets its own settings, rover and finale, so no unlock carries over to the next row. The
// first finale comes before the mode: Bonus Hunt with 100 items and bonus 1 still locked earns
// just the bonus 1 text and ends at 500, without the sentence about the items.
TEST(ShipFinale, TheFirstCaseThatAppliesChoosesTheParagraphsTheUnlocksAndTheScrollEnd) {
    struct Row {
        const char* name;
        u32 mode;
        std::vector<const char*> unlockedBefore;
        u32 items;
        std::vector<std::string> paragraphs; // in order; the story when it is not Bonus Hunt
        f32 scrollEnd;
        std::vector<const char*> unlockedAfter; // of bonus 1, 3, 4
    } rows[] = {
        {"first finale ever, Classic", kModeClassic, {}, 0, {kStoryStart, kBonus1}, 500, {"UnlockedBonus1"}},
        {"second Classic finale", kModeClassic, {"UnlockedBonus1"}, 0, {kStoryStart}, 450, {"UnlockedBonus1"}},
        {"Second Dranth unlocks bonus 3", kModeSecondDranth, {"UnlockedBonus1"}, 0, {kStoryStart, kBonus3}, 510,
         {"UnlockedBonus1", "UnlockedBonus3"}},
        {"a later Second Dranth adds nothing", kModeSecondDranth, {"UnlockedBonus1", "UnlockedBonus3"}, 0,
         {kStoryStart}, 450, {"UnlockedBonus1", "UnlockedBonus3"}},
        {"Bonus Hunt with 73 items", kModeBonusHunt, {"UnlockedBonus1"}, 73,
         {"\n\nYou collected 73 of 100 bonus items."}, 270, {"UnlockedBonus1"}},
        {"Bonus Hunt with all items unlocks bonus 4", kModeBonusHunt, {"UnlockedBonus1"}, 100, {kAllItems, kBonus4},
         330, {"UnlockedBonus1", "UnlockedBonus4"}},
        {"Bonus Hunt with all items again", kModeBonusHunt, {"UnlockedBonus1", "UnlockedBonus4"}, 100, {kAllItems},
         270, {"UnlockedBonus1", "UnlockedBonus4"}},
        {"Bonus Hunt while bonus 1 is locked", kModeBonusHunt, {}, 100, {kBonus1}, 500, {"UnlockedBonus1"}},
        {"Classic Boosted", kModeClassicBoosted, {"UnlockedBonus1"}, 0, {kStoryStart, kRaided}, 510,
         {"UnlockedBonus1"}},
        {"Second Dranth Boosted", kModeSecondDranthBoosted, {"UnlockedBonus1", "UnlockedBonus4"}, 0,
         {kStoryStart, kRaided}, 510, {"UnlockedBonus1", "UnlockedBonus4"}},
    };
    // Any of these that a row does not name must be absent from its text. "bonus items." with its
    // full stop matches the count of 73 but not kAllItems, which ends in an exclamation mark.
    const std::vector<std::string> allParagraphs = {kStoryStart, kBonus1, kBonus3, kBonus4, kAllItems, kRaided,
                                                    "bonus items."};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CRegistry settings;
        for (const char* key : row.unlockedBefore) settings.SetInt(key, 1);
        CRover rover;
        // Items lie five to a row: item 72 is found[14][2], and with 100 items the last one is
        // found[19][4].
        for (u32 item = 0; item < row.items; ++item) rover.found[item / 5][item % 5] = 1;
        CShipFinale finale;
        // Stands for a scroll left over from before, so that the check for 20 below shows that
        // Compose sets the start itself.
        finale.scroll = 300.0f;
        finale.Compose(row.mode, &rover, settings);
        size_t from = 0;
        for (const std::string& paragraph : row.paragraphs) {
            // Searching from the end of the last match makes the order count too: a bonus text in
            // front of the story would not be found. After a miss the search goes on from the same
            // place.
            const size_t at = finale.text.find(paragraph, from);
            EXPECT_NE(std::string::npos, at) << paragraph;
            if (at != std::string::npos) from = at + paragraph.size();
        }
        for (const std::string& paragraph : allParagraphs) {
            bool expected = false;
            for (const std::string& wanted : row.paragraphs) expected |= Has(wanted, paragraph);
            EXPECT_EQ(expected, Has(finale.text, paragraph)) << paragraph;
        }
        EXPECT_EQ(row.scrollEnd, finale.scrollEnd);
        EXPECT_EQ(20.0f, finale.scroll);
        for (const char* key : {"UnlockedBonus1", "UnlockedBonus3", "UnlockedBonus4"}) {
            bool expected = false;
            for (const char* unlocked : row.unlockedAfter) expected |= std::string(unlocked) == key;
            // A key that was not set reads as 0, so a missing unlock and an unwanted one both fail
            // here.
            EXPECT_EQ(expected ? 1 : 0, settings.GetInt(key)) << key;
        }
        EXPECT_EQ(0, settings.GetInt("UnlockedBonus2"));
    }
}

TEST(ShipFinale, ABonusHuntWithSomeItemsScrollsItsCountIntoTheWindow) {
    ScreenBench bench;
    CRegistry& settings = bench.app.settings;
    // Without this the first finale would win over the mode, and the bonus 1 text would stand in
    // place of the count.
    settings.SetInt("UnlockedBonus1", 1);
    bench.app.gameData.gameMode = kModeBonusHunt;
    bench.app.gameData.rover = new CRover;
    for (u32 item = 0; item < 73; ++item) bench.app.gameData.rover->found[item / 5][item % 5] = 1;
    CShipFinale finale;
    ASSERT_NE(nullptr, bench.app.GetFont("Font.Text")) << "the text is wrapped in the page's font";
    // SetUp takes the mode, the rover and the settings from the running application, where the
    // test above hands them to Compose.
    finale.SetUp();
    // The two line breaks in front of the sentence make two empty lines, and the sentence itself
    // must fit on one; wrapped, it would give more lines and the search for the whole sentence
    // below would miss it.
    ASSERT_EQ(3u, finale.lines.size());
    bool shown = false;
    while (!finale.Update(0.1f)) {
        // Dropped at each step so that Drew looks at this frame's texts alone; shown gathers the
        // answer over the whole scroll.
        bench.ClearRecords();
        finale.Render(&bench.app.renderer);
        shown |= bench.Drew("You collected 73 of 100 bonus items.");
    }
    EXPECT_TRUE(shown);
}

TEST(ShipFinale, RowsScrollUpWithTheTopFadingOutAndTheBottomFadingIn) {
    ScreenBench bench;
    CShipFinale finale;
    // Enough lines that rows 14 to 23 all exist and none of the ten rows is cut off by the end of
    // the text.
    for (int line = 0; line < 30; ++line) finale.lines.push_back("line " + std::to_string(line));
    finale.scroll = 449.2f; // n = 450: lines 14 to 23, 0 pixels up
    bench.ClearRecords();
    finale.Render(&bench.app.renderer);
    // 450 is 25 whole rows of 18 pixels. At a whole row the top line is still opaque and the
    // bottom one, just coming in, has alpha 0.
    ASSERT_EQ(10u, bench.app.renderer.texts.size());
    EXPECT_EQ("line 14", bench.app.renderer.texts.front().text);
    EXPECT_EQ(140, bench.app.renderer.texts.front().y);
    EXPECT_EQ(0xFFFFFFFFu, bench.app.renderer.texts.front().colour);
    EXPECT_EQ(0x00FFFFFFu, bench.app.renderer.texts.back().colour);

    finale.scroll = 457.0f; // 7 pixels up
    bench.ClearRecords();
    finale.Render(&bench.app.renderer);
    const std::vector<FakeRenderer::Text>& texts = bench.app.renderer.texts;
    ASSERT_EQ(10u, texts.size());
    // A row fades over its own height, 255 / 18 = 14.166667 for each pixel. At 7 pixels the top
    // row has 255 - 99.17, cut to 155, and the bottom row has 99.
    const u32 fadeOut = static_cast<u32>(255.0f - 7 * 14.166667f), fadeIn = static_cast<u32>(7 * 14.166667f);
    for (size_t row = 0; row < texts.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ("line " + std::to_string(14 + row), texts[row].text);
        EXPECT_EQ(60, texts[row].x);
        // Row 0 stands at 133 and row 9 at 295.
        EXPECT_EQ(140 + 18 * static_cast<int>(row) - 7, texts[row].y);
        const u32 alpha = row == 0 ? fadeOut : row == 9 ? fadeIn : 0xFF;
        EXPECT_EQ((alpha << 24) | 0x00FFFFFF, texts[row].colour);
    }
    EXPECT_EQ(kBlendAlphaTestedBlended, bench.app.renderer.blendPresets.back());

    finale.scroll = 10.0f; // before the first line: nothing
    bench.ClearRecords();
    finale.Render(&bench.app.renderer);
    EXPECT_TRUE(bench.app.renderer.texts.empty());
}

TEST(ShipFinale, AtTheEndTheGameGoesOnToTheNameEntryOrTheMenuAndIsReset) {
    struct Row {
        s32 score;
        const char* request;
    } rows[] = {{12345, "App.ChangeState GSEnterName( Score=12345 )"}, {500, "App.ChangeState GSMenu"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        ScreenBench bench;
        RequestRecorder requests;
        // With bonus 1 unlocked the scroll ends at 450; a first finale would run to 500 and take
        // five seconds more.
        bench.app.settings.SetInt("UnlockedBonus1", 1);
        bench.app.gameData.gameMode = kModeClassic;
        bench.app.gameData.rover = new CRover;
        bench.app.gameData.rover->score = row.score;
        CShipFinale finale;
        finale.SetUp();
        int seconds = 0;
        while (!finale.Update(1.0f)) ++seconds;
        EXPECT_EQ(42, seconds); // (450 - 20) / 10: the 43rd second ends it
        EXPECT_EQ(nullptr, bench.app.gameData.rover);
        EXPECT_TRUE(finale.Update(1.0f)) << "ended stays ended";
        // The request is carried out by the next frame, so the recorder hears it here.
        bench.app.Frame();
        // The whole list is compared, so the extra Update after the end must not have sent a
        // second request.
        EXPECT_EQ(std::vector<std::string>{row.request}, requests.heard);
    }
}

TEST(ShipFinale, TheEmptiedPageOffersNothingToClick) {
    // Owns the buttons while the arrays below hold plain pointers. The buttons stay where they are
    // on the heap when the vector grows.
    std::vector<std::unique_ptr<CModuleButton>> owned;
    auto make = [&]() {
        owned.emplace_back(new CModuleButton(0, 0, 80, 30, 0, 0));
        // Every button starts with an icon and enabled, so one that EmptyShipPage passes over
        // fails the checks.
        owned.back()->icon = "Icon.Play";
        owned.back()->Enable(true);
        return owned.back().get();
    };
    CModuleButton* const menu[4] = {make(), make(), make(), make()};
    CModuleButton* const slots[6] = {make(), make(), make(), make(), make(), make()};
    CModuleButton* const arrows[2] = {make(), make()};
    slots[2]->module.type = kModuleShield;
    EmptyShipPage(menu, slots, arrows);
    for (CModuleButton* button : menu) {
        EXPECT_EQ("", button->icon);
        EXPECT_FALSE(button->IsEnabled());
    }
    // For the slots the icon and the module are checked; their enabled flag is left open.
    for (CModuleButton* button : slots) {
        EXPECT_EQ("", button->icon);
        EXPECT_TRUE(button->module.IsEmpty());
    }
    for (CModuleButton* button : arrows) {
        EXPECT_EQ("", button->icon);
        EXPECT_FALSE(button->IsEnabled());
    }
}

} // namespace
