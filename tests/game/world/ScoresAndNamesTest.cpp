// Score tables, the current score by game mode, mode and hulk model names, module colours.
#include "Dranth.h"
#include "Rover.h"
#include "ScoresAndNames.h"
#include "support/FakeWorldHost.h"
#include <gtest/gtest.h>

namespace {

// Checks the lookups by mode, model and colour over their whole range and one step beyond each
// end, then the score functions on a game with known numbers. The functions get no game data
// passed in; they reach it through the FakeWorldHost, which therefore has to be alive during each
// call that needs it.
TEST(ScoresAndNamesTest, ModeNamesAndTablesOverEveryMode) {
    FakeWorldHost host;
    const char* const names[] = {"Classic",   "Saucer Arena",    "Second Dranth",
                                 "Bonus Hunt", "Classic Boosted", "Second Dranth Boosted"};
    for (s32 mode = -1; mode <= 6; ++mode) {
        // Mode -1 becomes 0xFFFFFFFF, so the loop tries a huge number as well as 6, the first one
        // past the end.
        u32 m = static_cast<u32>(mode);
        bool known = mode >= 0 && mode < 6;
        EXPECT_EQ(GetGameModeName(m), known ? names[mode] : "") << mode;
        EXPECT_EQ(GetScoreTable(m), known ? host.scores[mode].get() : nullptr) << mode;
    }
}

TEST(ScoresAndNamesTest, HulkModelNames) {
    const char* const names[] = {"Rotofoil", "Hulk.2", "Hulk.3", "Hulk.4", "Hulk.5", "Defender", "Base", ""};
    for (u32 model = 0; model < 8; ++model) EXPECT_EQ(GetHulkModelName(model), names[model]) << model;
    EXPECT_EQ(GetHulkModelName(0xFFFFFFFF), "");
}

TEST(ScoresAndNamesTest, ModuleColoursWithGreyForEverythingElse) {
    // Entry 0 belongs to colour -1, hence the index colour + 1: colour 0 finds 0xFFC50000, and 7
    // ends on grey again.
    const u32 colours[] = {0xFF808080, 0xFFC50000, 0xFFFFC500, 0xFFC5C500, 0xFF00C500,
                           0xFF0000C5, 0xFFC500C5, 0xFFC58000, 0xFF808080};
    for (s32 colour = -1; colour <= 7; ++colour) EXPECT_EQ(GetModuleColour(colour), colours[colour + 1]) << colour;
    // The lowest s32, written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(GetModuleColour(-2147483647 - 1), 0xFF808080u);
}

class CurrentScoreTest : public ::testing::Test {
protected:
    CurrentScoreTest() {
        host.game.rover = new CRover;
        host.game.rover->score = 1234;
        // 37 items found, spread over the Dranths.
        for (u32 i = 0; i < 37; ++i) host.game.rover->found[i % 20][i / 20] = 1;
        // Dranth 21 gets the number 4, so a score of 4 can only come from the number field.
        host.game.currentDranth = &host.game.Dranth(21);
        host.game.currentDranth->number = 4; // the fourth wave
    }
    FakeWorldHost host;
};

TEST_F(CurrentScoreTest, ByGameMode) {
    // The three sources hold different values, 1234, 4 and 37, so each result shows which one was
    // read.
    const std::pair<u32, s32> cases[] = {{kModeClassic, 1234}, {kModeSaucerArena, 4},        {kModeSecondDranth, 1234},
                                         {kModeBonusHunt, 37}, {kModeClassicBoosted, 1234}, {kModeSecondDranthBoosted, 1234},
                                         {6, 0}};
    for (const auto& c : cases) {
        host.game.gameMode = c.first;
        EXPECT_EQ(GetCurrentScore(), c.second) << c.first;
    }
}

TEST_F(CurrentScoreTest, NothingRunningScoresZero) {
    delete host.game.rover;
    host.game.rover = nullptr;
    host.game.currentDranth = nullptr;
    for (u32 mode = 0; mode < 6; ++mode) {
        host.game.gameMode = mode;
        EXPECT_EQ(GetCurrentScore(), 0) << mode;
    }
}

TEST_F(CurrentScoreTest, HighScoreAsksTheTableOfTheRunningMode) {
    // Fill the Bonus Hunt table with six scores of 50: only more than 50 enters it.
    for (int i = 0; i < 6; ++i) host.scores[kModeBonusHunt]->Insert(50, "Tobrek", nullptr);
    host.game.gameMode = kModeBonusHunt;
    EXPECT_FALSE(IsHighScore(37));
    EXPECT_TRUE(IsHighScore(51));
    host.game.gameMode = kModeClassic; // still empty: every score enters
    EXPECT_TRUE(IsHighScore(37));
    // Mode 6 has no score table, so not even a million counts as a high score.
    host.game.gameMode = 6;
    EXPECT_FALSE(IsHighScore(1000000));
}

} // namespace
