// The six tables: held in one order, read and written in another, numbered by game mode
// in a third. A distinct score per table, saved and read back, shows any mix-up.
#include "support/GameAppPump.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/core/TextHelpers.h"
#include <gtest/gtest.h>

namespace {

TEST(ScoreTables, EveryGameModeFindsTheTableOfItsOwnFile) {
    const struct {
        u32 mode;
        const char* file;
    } modes[] = {{0, "scoresclassic.dat"},  {1, "scoresarena.dat"},          {2, "scores2nd.dat"},
                 {3, "scoresbonushunt.dat"}, {4, "scoresclassicboosted.dat"}, {5, "scores2ndboosted.dat"}};
    GameFolder folder;
    {
        TestGameApp app;
        ASSERT_TRUE(app.Start());
        // The world's way to a mode's table, as the game over and name entry screens take it.
        for (const auto& test : modes) {
            CScore* table = GetScoreTable(test.mode);
            ASSERT_NE(nullptr, table) << test.mode;
            table->SetEntry(1, s32(5000 + test.mode), "Mode", nullptr);
        }
        EXPECT_EQ(nullptr, GetScoreTable(6));
        app.Close();
    }
    for (const auto& test : modes) {
        CScore file(6, 0, true);
        ASSERT_TRUE(file.Load(MakeAppPath("savegames\\%s", test.file))) << test.file;
        EXPECT_EQ(s32(5000 + test.mode), file.GetScore(1)) << test.file;
    }
    TestGameApp again;
    ASSERT_TRUE(again.Start());
    for (const auto& test : modes) EXPECT_EQ(s32(5000 + test.mode), GetScoreTable(test.mode)->GetScore(1)) << test.mode;
}

TEST(ScoreTables, ModesOutsideTheSixHaveNoTable) {
    for (u32 mode : {6u, 7u, 100u, 0xFFFFFFFFu}) EXPECT_EQ(kScoreTableCount, ScoreTableOfMode(mode)) << mode;
}

TEST(ScoreTables, AFreshInstallHasTheDefaultsOfEachTable) {
    GameFolder folder;
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    const struct {
        ScoreTableIndex table;
        std::vector<s32> scores;
    } expected[] = {
        {kScoresClassic, {10000, 8000, 6000, 4000, 2000, 1000}},
        {kScoresClassicBoosted, {10000, 8000, 6000, 4000, 2000, 1000}},
        {kScoresSecondDranth, {10000, 8000, 6000, 4000, 2000, 1000}},
        {kScoresSecondDranthBoosted, {10000, 8000, 6000, 4000, 2000, 1000}},
        {kScoresBonusHunt, {80, 60, 50, 25, 12, 6}},
        {kScoresSaucerArena, {10, 8, 6, 4, 2, 1}},
    };
    for (const auto& test : expected) {
        std::vector<s32> scores;
        for (u32 rank = 1; rank <= 6; ++rank) {
            scores.push_back(app.scoreTables[test.table].GetScore(rank));
            EXPECT_EQ(kDefaultScoreNames[rank - 1], app.scoreTables[test.table].GetName(rank));
        }
        EXPECT_EQ(test.scores, scores) << kScoreTables[test.table].file;
    }
}

TEST(ScoreTables, AShortFileIsTrustedAndAVariableOneGetsTheDefaults) {
    GameFolder folder;
    // One entry of six: score 77, name "Ash".
    folder.WriteFile("savegames\\scoresarena.dat", std::string("\x4D\0\0\0\x03\0\0\0" "Ash", 11));
    // The marker of a variable-size table.
    folder.WriteFile("savegames\\scoresbonushunt.dat", std::string("\xCD\xCD\xCD\xCD\0\0\0\0", 8));
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(77, app.scoreTables[kScoresSaucerArena].GetScore(1));
    EXPECT_EQ("Ash", app.scoreTables[kScoresSaucerArena].GetName(1));
    for (u32 rank = 2; rank <= 6; ++rank) EXPECT_EQ(0, app.scoreTables[kScoresSaucerArena].GetScore(rank));
    EXPECT_EQ(80, app.scoreTables[kScoresBonusHunt].GetScore(1));
    // The others are untouched by their neighbours' files.
    EXPECT_EQ(10000, app.scoreTables[kScoresClassic].GetScore(1));
}

TEST(ScoreTables, AHostileNameLengthGivesTheDefaultsWithoutAHugeAllocation) {
    GameFolder folder;
    folder.WriteFile("savegames\\scoresclassic.dat", std::string("\x01\0\0\0\xF0\xFF\xFF\x7F" "x", 9));
    TestGameApp app;
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(10000, app.scoreTables[kScoresClassic].GetScore(1));
}

} // namespace
