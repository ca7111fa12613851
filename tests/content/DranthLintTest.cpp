// The lint of the Dranth descriptions: every file the tool writes is sound, and each check
// finds the fault it is there for in a small map made to break it.
#include "DranthLint.h"
#include "GeneratedContent.h"

#include "content/ContentSet.h"
#include "content/Generators.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

std::vector<int> AllDranths() {
    std::vector<int> numbers;
    for (int n = 1; n <= 21; ++n) numbers.push_back(n);
    for (int n = 51; n <= 70; ++n) numbers.push_back(n);
    return numbers;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

class GeneratedDranths : public ::testing::Test {
protected:
    static DranthDescription Read(int number, std::vector<std::string>& problems) {
        const std::string path = GeneratedContent::PathOf("data\\dranth" + std::to_string(number) + ".txt");
        DranthDescription d;
        EXPECT_TRUE(ReadDranthDescription(path, number, d, problems)) << path;
        return d;
    }
};

TEST_F(GeneratedDranths, EveryDescriptionHasItsShapeElementsAndReachableTargets) {
    for (int number : AllDranths()) {
        std::vector<std::string> problems;
        DranthDescription d = Read(number, problems);
        CheckShape(d, problems);
        CheckReachable(d, problems);
        EXPECT_TRUE(problems.empty()) << "dranth" << number << ".txt:" << Joined(problems);
        if (number == 21)
            EXPECT_TRUE(d.hulks.empty()) << "the arena is for saucers only";
        else
            EXPECT_GE(d.hulks.size(), 3u) << "dranth" << number << ".txt";
    }
}

// The goal is a robot carrying a bomb to the alien Base: each campaign needs exactly one
// Base, and a bomb the rover can loot in that Dranth or one before it.
TEST_F(GeneratedDranths, EachCampaignHasOneBaseWithAReachableBombBeforeIt) {
    for (int first : {1, 51}) {
        SCOPED_TRACE(first);
        int base = 0, bases = 0, firstBomb = 0;
        for (int number = first; number < first + 20; ++number) {
            std::vector<std::string> problems;
            DranthDescription d = Read(number, problems);
            for (const DranthLintHulk& hulk : d.hulks) {
                if (hulk.type == "Base") {
                    base = number;
                    ++bases;
                    EXPECT_TRUE(HulkReachable(d, hulk)) << "the Base in Dranth " << number;
                }
                if (hulk.type == "Bomb" && !firstBomb && HulkReachable(d, hulk)) firstBomb = number;
            }
        }
        EXPECT_EQ(bases, 1);
        EXPECT_NE(firstBomb, 0);
        EXPECT_LE(firstBomb, base);
    }
}

TEST_F(GeneratedDranths, TheArenaIsOneWideOpenField) {
    std::vector<std::string> problems;
    DranthDescription d = Read(21, problems);
    EXPECT_GT(std::count(d.map.begin(), d.map.end(), '.'), 1200);
}

TEST(DranthGeneration, DropsTheTerrainCachesOfTheMapsItRewrites) {
    ScratchFolder folder("dranths_over_old_caches");
    folder.MakeFolder("data");
    folder.WriteFile("data/dranth5a.t3d", "old terrain");
    folder.WriteFile("data/dranth5b.t3d", "old hills");
    ContentSet set(folder.Path());
    ASSERT_TRUE(GenerateDranths(set));
    EXPECT_FALSE(folder.Exists("data/dranth5a.t3d"));
    EXPECT_FALSE(folder.Exists("data/dranth5b.t3d"));
    EXPECT_TRUE(folder.Exists("data/dranth5.txt"));
}

// A small sound map: open ground inside the border, the start at (10, 10), hulk 3 at
// (30, 20) with its element.
struct MapFixture {
    MapFixture() : rows(48, std::string(64, '.')) {
        for (int r = 0; r < 48; ++r)
            for (int c = 0; c < 64; ++c)
                if (r < 2 || r >= 46 || c < 2 || c >= 62) rows[r][c] = '#';
        rows[10][10] = 'T';
        rows[20][30] = '3';
    }
    void Fill(int c0, int r0, int c1, int r1, char ch) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) rows[r][c] = ch;
    }
    void Wall(int c0, int r0, int c1, int r1) { Fill(c0, r0, c1, r1, '#'); }
    std::string Text() const {
        std::string text;
        for (const std::string& row : rows) text += row + "\n";
        return text + "<Dranth Rotation=\"10\" Height=\"200\" Color=\"C08060\" FogNear=\"700\">\n" + hulks + "</Dranth>\n";
    }

    std::vector<std::string> rows;
    std::string hulks = "<Hulk ID=\"3\" Type=\"Laser\" Origin=\"Haken\" Color=\"Red\" OriginColor=\"Blue\" Power=\"5\" "
                        "Efficiency=\"10\" Value=\"20\"/>\n";
    int number = 30;
};

struct LintCase {
    const char* name;
    void (*breakIt)(MapFixture&);
    const char* expected; // a problem line holds this text; empty: no problem at all
};

const LintCase kLintCases[] = {
    {"sound map", [](MapFixture&) {}, ""},
    {"border opened", [](MapFixture& m) { m.rows[0][20] = '.'; }, "border open at column 20, row 0"},
    {"inner border ring opened", [](MapFixture& m) { m.rows[30][62] = '.'; }, "border open at column 62, row 30"},
    {"short line", [](MapFixture& m) { m.rows[6].pop_back(); }, "line 7 holds 63 characters"},
    {"two starts", [](MapFixture& m) { m.rows[12][12] = 'T'; }, "not exactly one start"},
    {"start in rock", [](MapFixture& m) { m.Wall(9, 9, 11, 11), m.rows[10][10] = 'T'; }, "the rover cannot start"},
    {"hulk walled in", [](MapFixture& m) { m.Wall(20, 10, 40, 10), m.Wall(20, 30, 40, 30), m.Wall(20, 10, 20, 30), m.Wall(40, 10, 40, 30); },
     "hulk 3 cannot be reached"},
    {"hulk blocking the only canyon to another",
     [](MapFixture& m) {
         // The start's field, a canyon one cell wide with hulk 3 in it, and a pocket with
         // hulk 5 beyond: the rover cannot pass hulk 3.
         m.Fill(2, 2, 61, 45, '#');
         m.Fill(5, 5, 15, 12, '.');
         m.Fill(10, 12, 11, 16, '.');
         m.Fill(10, 15, 40, 16, '.');
         m.Fill(40, 13, 48, 19, '.');
         m.rows[10][10] = 'T';
         m.rows[15][25] = '3';
         m.rows[16][45] = '5';
         m.hulks += "<Hulk ID=\"5\" Type=\"Shield\" Origin=\"X\" Color=\"Red\" OriginColor=\"Blue\" Power=\"5\" "
                    "Efficiency=\"1\" Value=\"1\"/>\n";
     },
     "hulk 5 cannot be reached"},
    {"hulk without its element", [](MapFixture& m) { m.hulks.clear(); }, "hulk 3 has 0 Hulk elements"},
    {"element for a missing hulk",
     [](MapFixture& m) { m.hulks += "<Hulk ID=\"6\" Type=\"Laser\" Origin=\"X\" Color=\"Red\" OriginColor=\"Red\" Power=\"1\" Efficiency=\"1\" Value=\"1\"/>\n"; },
     "a Hulk element for a hulk the map does not hold: 6"},
    {"hulk id twice", [](MapFixture& m) { m.rows[30][40] = '3'; }, "hulk id 3 stands twice"},
    {"misspelt type", [](MapFixture& m) { m.hulks.replace(m.hulks.find("Laser"), 5, "Lazer"); }, "hulk 3 has an unknown type"},
    {"origin in ASCII", [](MapFixture& m) { m.hulks.replace(m.hulks.find("Haken"), 5, "Wuerfel5"); }, "hulk 3 has an unknown origin"},
    {"bonus item walled in", [](MapFixture& m) { m.number = 1, m.Wall(55, 2, 61, 6); }, "bonus item 0 at (59, 2) cannot be reached"},
    {"monolith cell in rock", [](MapFixture& m) { m.number = 9, m.rows[16][35] = '#'; }, "the monolith's cell is not open"},
};

class DranthLintCase : public ::testing::TestWithParam<LintCase> {};

TEST_P(DranthLintCase, FindsItsFault) {
    MapFixture map;
    GetParam().breakIt(map);
    std::vector<std::string> problems;
    DranthDescription d = ParseDranthDescription(map.Text(), map.number, problems);
    CheckShape(d, problems);
    CheckReachable(d, problems);
    std::string expected = GetParam().expected;
    if (expected.empty()) {
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    } else {
        bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(expected) != std::string::npos; });
        EXPECT_TRUE(found) << "expected \"" << expected << "\" among:" << Joined(problems);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, DranthLintCase, ::testing::ValuesIn(kLintCases),
                         [](const ::testing::TestParamInfo<LintCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
