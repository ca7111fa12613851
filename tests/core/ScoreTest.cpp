/*
 * Exercises a score table with ranks counted from 1, in two forms chosen by the constructor's
 * first argument. A nonzero count gives a fixed table, where an insertion pushes out the last
 * place; zero gives a table that starts empty and grows. The file forms differ too: a fixed file
 * is bare records, while a variable file opens with four 0xCD bytes and a count. A Load that fails
 * must leave the table as it was, and a failed Save must leave the old file.
 */
#include "quellax/core/Score.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Flattens the table into a list in rank order, so that one comparison covers both its order and
// its length.
std::vector<s32> Scores(const CScore& table) {
    std::vector<s32> scores;
    for (u32 rank = 1; rank <= table.GetCount(); ++rank) scores.push_back(table.GetScore(rank));
    return scores;
}

// Writes the scores straight into places 1, 2 and so on without sorting, so they must be given in
// rank order. The list must not be empty, as a count of 0 would make a variable table. Names
// follow the starting place, which lets a test see which entry moved.
CScore FixedOf(std::vector<s32> scores, u32 extraSize = 0) {
    CScore table(static_cast<u32>(scores.size()), extraSize, true);
    for (u32 i = 0; i < scores.size(); ++i) table.SetEntry(i + 1, scores[i], "n" + std::to_string(i + 1), nullptr);
    return table;
}

// A tie takes the rank of the entry it equals, and rank 0 means the score earns no place.
// Inserting 250 into 300, 200, 100 moves "n2" to place 3 and drops 100; the 200 inserted next ties
// with "n2" and replaces it.
TEST(Score, FixedTablesRankTiesAboveAndDropTheLastPlace) {
    CScore table = FixedOf({300, 200, 100});
    EXPECT_EQ(2u, table.GetRank(200));
    EXPECT_EQ(3u, table.GetRank(100));
    EXPECT_EQ(1u, table.GetRank(301));
    EXPECT_EQ(0u, table.GetRank(99));
    EXPECT_FALSE(table.Insert(99, "low", nullptr));
    EXPECT_EQ((std::vector<s32>{300, 200, 100}), Scores(table));
    EXPECT_TRUE(table.Insert(250, "new", nullptr));
    EXPECT_EQ((std::vector<s32>{300, 250, 200}), Scores(table));
    EXPECT_EQ("new", table.GetName(2));
    EXPECT_EQ("n2", table.GetName(3));
    EXPECT_TRUE(table.Insert(200, "last", nullptr)); // the last place is overwritten
    EXPECT_EQ("last", table.GetName(3));
}

// The last constructor argument is false here, so lower scores rank first. A growing table has a
// rank for any score: 21 after 10 and 20 gets rank 3, one past the current end.
TEST(Score, VariableTablesGrowAndMayRankLowerFirst) {
    CScore lower(0, 0, false);
    EXPECT_EQ(1u, lower.GetRank(5));
    lower.Insert(20, "b", nullptr);
    lower.Insert(10, "a", nullptr);
    EXPECT_EQ((std::vector<s32>{10, 20}), Scores(lower));
    EXPECT_EQ(2u, lower.GetRank(20));
    EXPECT_EQ(3u, lower.GetRank(21));
    lower.Insert(21, "c", nullptr);
    EXPECT_EQ("c", lower.GetName(3));
}

TEST(Score, ExtraBytesAreCopiedDeeply) {
    CScore table(2, 2, true);
    const u8 ab[2] = {'a', 'b'}, cd[2] = {'c', 'd'};
    table.SetEntry(1, 50, "x", ab);
    table.Insert(60, "y", nullptr); // keeps the bytes of the place it takes
    EXPECT_EQ('a', table.GetEntry(1)->extra[0]);
    EXPECT_EQ('a', table.GetEntry(2)->extra[0]);
    // Separate buffers are needed because the two places would otherwise change together when the
    // next insertion writes "cd" into place 1.
    EXPECT_NE(table.GetEntry(1)->extra, table.GetEntry(2)->extra);
    table.Insert(70, "z", cd);
    EXPECT_EQ('d', table.GetEntry(1)->extra[1]);

    CScore variable(0, 2, true);
    variable.Insert(1, "zero", nullptr);
    // A newly grown place has no earlier bytes to keep, so without a source its extra bytes are
    // zero.
    EXPECT_EQ(0, variable.GetEntry(1)->extra[0]);
}

// Reading outside ranks 1 to 6 quietly gives 0 or an empty name, while writing there is refused
// and logged.
TEST(Score, AnswersOutsideTheTable) {
    CScore table(6, 0, true);
    EXPECT_EQ(0, table.GetScore(0));
    EXPECT_EQ(0, table.GetScore(7));
    EXPECT_EQ("", table.GetName(7));
    CaptureMonitor monitor;
    EXPECT_FALSE(table.SetEntry(7, 1, "x", nullptr));
    EXPECT_FALSE(table.SetEntry(0, 1, "x", nullptr));
    EXPECT_EQ((std::vector<std::string>{"CScore::SetEntry 7 out of bounds\n", "CScore::SetEntry 0 out of bounds\n"}),
              monitor.Texts());
}

// Builds one file record without extra bytes: the score and the name length as four little-endian
// bytes each, then the name. Record(5, "a") is 05 00 00 00, 01 00 00 00, 61. The cast to u32 gives
// negative scores their two's complement bytes.
std::string Record(s32 score, const std::string& name) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<u32>(score) >> (8 * i)) & 0xFF);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((name.size() >> (8 * i)) & 0xFF);
    return bytes + name;
}

TEST(ScoreFile, FixedAndVariableFormsMatchTheirBytes) {
    ScratchFolder folder("score_forms");
    CScore fixed(6, 0, true);
    fixed.SetEntry(1, 10000, "abc", nullptr);
    ASSERT_TRUE(fixed.Save(folder.Path("scoresclassic.dat").c_str()));
    std::string fixedBytes = folder.ReadFile("scoresclassic.dat");
    EXPECT_EQ(std::string("\x10\x27\x00\x00\x03\x00\x00\x00" "abc", 11), fixedBytes.substr(0, 11));
    // The first record takes 4 + 4 + 3 = 11 bytes, and each of the five unused places is still
    // written as a zero score and a zero name length, 8 bytes.
    EXPECT_EQ(11u + 5 * 8, fixedBytes.size());

    CScore variable(0, 1, true);
    const u8 extra = 0x5A;
    variable.Insert(-2, "xy", &extra);
    ASSERT_TRUE(variable.Save(folder.Path("var.dat").c_str()));
    // Marker, count 1, score -2, name length 2, the name and then the extra byte, 19 bytes in all.
    // The extra bytes have no length of their own, so the loading table must be made with the same
    // extra size.
    EXPECT_EQ(std::string("\xCD\xCD\xCD\xCD\x01\x00\x00\x00" "\xfe\xff\xff\xff\x02\x00\x00\x00" "xy\x5A", 19),
              folder.ReadFile("var.dat"));

    CScore fixedBack(6, 0, true);
    ASSERT_TRUE(fixedBack.Load(folder.Path("scoresclassic.dat").c_str()));
    EXPECT_EQ(10000, fixedBack.GetScore(1));
    EXPECT_EQ("abc", fixedBack.GetName(1));
    CScore variableBack(0, 1, true);
    ASSERT_TRUE(variableBack.Load(folder.Path("var.dat").c_str()));
    ASSERT_EQ(1u, variableBack.GetCount());
    EXPECT_EQ(-2, variableBack.GetScore(1));
    EXPECT_EQ(0x5A, variableBack.GetEntry(1)->extra[0]);
}

// The leading marker tells the forms apart: a fixed table refuses a file that has it, and a
// variable table refuses one that lacks it.
TEST(ScoreFile, AFileOfTheOtherFormLeavesTheTableAsItWas) {
    ScratchFolder folder("score_cross");
    folder.WriteFile("var.dat", "\xCD\xCD\xCD\xCD" + std::string(4, '\0'));
    folder.WriteFile("fixed.dat", Record(5, "a") + Record(4, "b"));
    CScore fixed = FixedOf({3, 2});
    EXPECT_FALSE(fixed.Load(folder.Path("var.dat").c_str()));
    EXPECT_EQ((std::vector<s32>{3, 2}), Scores(fixed));
    EXPECT_EQ("n1", fixed.GetName(1));
    CScore variable(0, 0, true);
    variable.Insert(9, "v", nullptr);
    EXPECT_FALSE(variable.Load(folder.Path("fixed.dat").c_str()));
    EXPECT_EQ((std::vector<s32>{9}), Scores(variable));
    EXPECT_FALSE(variable.Load(folder.Path("missing.dat").c_str()));
    EXPECT_EQ(1u, variable.GetCount());
}

// A fixed file that ends between records is valid, even at zero bytes; the remaining places become
// score 0 with an empty name instead of keeping their old entries.
TEST(ScoreFile, AShortFixedFileEmptiesThePlacesPastItsEnd) {
    ScratchFolder folder("score_short");
    folder.WriteFile("short.dat", Record(7, "a"));
    folder.WriteFile("empty.dat", "");
    CScore table = FixedOf({3, 2, 1});
    ASSERT_TRUE(table.Load(folder.Path("short.dat").c_str()));
    EXPECT_EQ((std::vector<s32>{7, 0, 0}), Scores(table));
    EXPECT_EQ("", table.GetName(2));
    ASSERT_TRUE(table.Load(folder.Path("empty.dat").c_str()));
    EXPECT_EQ((std::vector<s32>{0, 0, 0}), Scores(table));
}

struct DamagedScores {
    const char* what;
    // Zero selects the variable form.
    u32 fixedCount;
    std::string bytes;
};

// Several cases hold a good first record, so loaded entries may replace the table only once the
// whole file has been read. In "entry cut" the single record is 16 bytes long, room enough for two
// records with empty names, so the count of 2 looks plausible and the shortage shows only at the
// second entry.
TEST(ScoreFile, DamagedLengthsFailAndKeepTheTable) {
    const std::string marker = "\xCD\xCD\xCD\xCD";
    const DamagedScores cases[] = {
        {"fixed: name length near 4 GiB", 2, Record(1, "a") + std::string("\x02\x00\x00\x00\xf0\xff\xff\xff" "x", 9)},
        {"fixed: name one past the end", 2, Record(1, "a") + Record(2, "bc").substr(0, 9)},
        {"variable: count near 4 GiB", 0, marker + std::string("\xff\xff\xff\xff", 4) + Record(1, "a")},
        {"variable: count one past the end", 0, marker + std::string("\x02\x00\x00\x00", 4) + Record(1, "a")},
        {"variable: name length near 4 GiB", 0,
         marker + std::string("\x01\x00\x00\x00" "\x01\x00\x00\x00" "\xfc\xff\xff\xff" "abcdefgh", 20)},
        {"variable: entry cut", 0, marker + std::string("\x02\x00\x00\x00", 4) + Record(1, "abcdefgh")},
        {"variable: marker only", 0, marker},
    };
    for (const DamagedScores& c : cases) {
        ScratchFolder folder("score_damaged");
        folder.WriteFile("scores.dat", c.bytes);
        CScore table(c.fixedCount, 0, true);
        // Lands at rank 1 in either form, so the same checks serve both.
        table.Insert(42, "kept", nullptr);
        CaptureMonitor monitor;
        EXPECT_FALSE(table.Load(folder.Path("scores.dat").c_str())) << c.what;
        EXPECT_EQ(42, table.GetScore(1)) << c.what;
        EXPECT_EQ("kept", table.GetName(1)) << c.what;
        ASSERT_EQ(1u, monitor.Texts().size()) << c.what;
        EXPECT_NE(std::string::npos, monitor.Texts()[0].find("scores.dat")) << c.what << ": the warning names the file";
    }
}

TEST(ScoreFile, ASaveThatCannotCompleteKeepsTheOldFile) {
    ScratchFolder folder("score_save_fails");
    folder.WriteFile("scoresarena.dat", Record(1, "old"));
    // Blocks the temporary name, so the save fails before the old scores are replaced.
    folder.MakeFolder("scoresarena.dat.tmp");
    CScore table(6, 0, true);
    CaptureMonitor monitor;
    EXPECT_FALSE(table.Save(folder.Path("scoresarena.dat").c_str()));
    EXPECT_EQ(Record(1, "old"), folder.ReadFile("scoresarena.dat"));
}

} // namespace
