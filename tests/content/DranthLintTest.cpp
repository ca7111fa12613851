// The lint of the Dranth descriptions, on what the game reads from them: every file the
// tool writes is sound, and each check finds the fault it is there for in a small map made
// to break it.
#include "DranthLint.h"
#include "GeneratedContent.h"

#include "content/ContentSet.h"
#include "content/Generators.h"
#include "content/dranths/DranthDesign.h"
#include "support/ScratchFolder.h"

#include "Hulk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

TEST(GeneratedDranths, EveryDescriptionHasItsShapeElementsAndReachableTargets) {
    for (int number : DranthNumbers()) {
        const GameDranth d(GeneratedContent::GameFolder(), u32(number));
        std::vector<std::string> problems;
        CheckLog(d, problems);
        CheckShape(d, problems);
        CheckElements(d, problems);
        CheckReachable(d, problems);
        EXPECT_TRUE(problems.empty()) << "dranth" << number << ".txt:" << Joined(problems);
        if (number == 21)
            EXPECT_TRUE(d.Hulks().empty()) << "the arena is for saucers only";
        else
            EXPECT_GE(d.Hulks().size(), 3u) << "dranth" << number << ".txt";
    }
}

// The goal is a robot carrying a bomb to the alien Base: each campaign needs exactly one
// Base, and a bomb the rover can loot in that Dranth or one before it.
TEST(GeneratedDranths, EachCampaignHasOneBaseWithAReachableBombBeforeIt) {
    for (u32 first : {1u, 51u}) {
        SCOPED_TRACE(first);
        u32 base = 0, bases = 0, firstBomb = 0;
        for (u32 number = first; number < first + 20; ++number) {
            const GameDranth d(GeneratedContent::GameFolder(), number);
            for (const CHulk* hulk : d.Hulks()) {
                if (hulk->module.type == kModuleBase) {
                    base = number;
                    ++bases;
                    EXPECT_TRUE(HulkReachable(d, *hulk)) << "the Base in Dranth " << number;
                }
                if (hulk->module.type == kModuleBomb && !firstBomb && HulkReachable(d, *hulk)) firstBomb = number;
            }
        }
        EXPECT_EQ(bases, 1u);
        EXPECT_NE(firstBomb, 0u);
        EXPECT_LE(firstBomb, base);
    }
}

TEST(GeneratedDranths, TheArenaIsOneWideOpenField) {
    const GameDranth d(GeneratedContent::GameFolder(), 21);
    const std::vector<f32>& heights = d.Dranth().heightGrid.cells;
    EXPECT_GT(std::count_if(heights.begin(), heights.end(), [](f32 h) { return h < kDranthCellSize; }), 1200);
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
// (30, 20) with its element; a Dranth of the second set, without bonus items or monolith.
struct MapFixture {
    MapFixture() : rows(kDranthRows, std::string(kDranthColumns, '.')) {
        for (int r = 0; r < kDranthRows; ++r)
            for (int c = 0; c < kDranthColumns; ++c)
                if (r < 2 || r >= kDranthRows - 2 || c < 2 || c >= kDranthColumns - 2) rows[r][c] = '#';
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
        return text + "<" + element + " Rotation=\"10\" Height=\"200\" Color=\"" + sky + "\" FogNear=\"" + fog + "\">\n" + hulks +
               "</" + element + ">\n";
    }

    std::vector<std::string> rows;
    std::string hulks = "<Hulk ID=\"3\" Type=\"Laser\" Origin=\"Haken\" Color=\"Red\" OriginColor=\"Blue\" Power=\"5\" "
                        "Efficiency=\"10\" Value=\"20\"/>\n";
    std::string element = "Dranth", sky = "C08060", fog = "700";
    int number = 55;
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
    {"short line", [](MapFixture& m) { m.rows[6].pop_back(); }, "line 7 of the map holds 63 characters"},
    {"no start", [](MapFixture& m) { m.rows[10][10] = '.'; }, "the rover cannot start"},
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
    {"hulk without its element", [](MapFixture& m) { m.hulks.clear(); }, "hulk 3 carries no module"},
    {"element for a missing hulk",
     [](MapFixture& m) { m.hulks += "<Hulk ID=\"6\" Type=\"Laser\" Origin=\"X\" Color=\"Red\" OriginColor=\"Red\" Power=\"1\" Efficiency=\"1\" Value=\"1\"/>\n"; },
     "no hulk 6 on the map for its module"},
    {"hulk id twice", [](MapFixture& m) { m.rows[30][40] = '3'; }, "hulk id 3 stands twice"},
    {"misspelt type", [](MapFixture& m) { m.hulks.replace(m.hulks.find("Laser"), 5, "Lazer"); }, "Unknown Module type Lazer"},
    {"origin in ASCII", [](MapFixture& m) { m.hulks.replace(m.hulks.find("Haken"), 5, "Wuerfel5"); }, "Unsupported Origin Wuerfel5"},
    {"misspelt colour", [](MapFixture& m) { m.hulks.replace(m.hulks.find("Blue"), 4, "Blau"); },
     "hulk 3 carries a module without a colour"},
    {"negative rating", [](MapFixture& m) { m.hulks.replace(m.hulks.find("\"5\""), 3, "\"-5\""); },
     "hulk 3 carries a module rated out of range"},
    {"sky of seven digits", [](MapFixture& m) { m.sky = "1C08060"; }, "the sky colour is not six hexadecimal digits"},
    {"fog too far", [](MapFixture& m) { m.fog = "1500"; }, "fog begins at 1500"},
    {"settings without their element", [](MapFixture& m) { m.element = "Sky"; }, "no Dranth element"},
    {"bonus item walled in", [](MapFixture& m) { m.number = 1, m.Wall(55, 2, 61, 6); }, "bonus item 0 at (59, 2) cannot be reached"},
    {"monolith cell in rock", [](MapFixture& m) { m.number = 9, m.rows[16][35] = '#'; }, "the monolith's cell is not open"},
};

class DranthLintCase : public ::testing::TestWithParam<LintCase> {};

TEST_P(DranthLintCase, FindsItsFault) {
    MapFixture map;
    GetParam().breakIt(map);
    std::string name = std::string("lint_") + GetParam().name;
    std::replace(name.begin(), name.end(), ' ', '_');
    ScratchFolder folder(name);
    folder.MakeFolder("data");
    folder.WriteFile("data\\dranth" + std::to_string(map.number) + ".txt", map.Text());
    const GameDranth d(folder.Path(), u32(map.number));
    std::vector<std::string> problems;
    CheckLog(d, problems);
    CheckShape(d, problems);
    CheckElements(d, problems);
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
