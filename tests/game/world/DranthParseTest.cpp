// Dranth description files: the map's start point and hulks, the "Dranth" settings, the
// modules of the "Hulk" elements with every name table, the log lines of what does not
// fit, and texts that are short, empty or broken.
#include "Bonus.h"
#include "Dranth.h"
#include "Hulk.h"
#include "graphics/GeometryExpect.h"
#include "support/CaptureMonitor.h"
#include "support/DranthText.h"
#include "support/FakeWorldHost.h"
#include "support/ScratchFolder.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Gives each test Dranth 5 over flat ground, so that object heights are known in advance. The
// height grid is built before any Parse, because without it the map part of a text is skipped.
class DranthParseTest : public ::testing::Test {
protected:
    DranthParseTest() {
        // The boxes differ in size, so a hulk's bounds tell which mesh they were taken from.
        host.AddBoxMesh("Rotofoil", CVector3(-1, -1, 0), CVector3(1, 1, 1));
        host.AddBoxMesh("Hulk.2", CVector3(-2, -2, 0), CVector3(2, 2, 2));
        host.AddBoxMesh("Base", CVector3(-60, -60, 0), CVector3(60, 60, 40));
        host.AddBoxMesh("Defender", CVector3(-7, -7, 0), CVector3(7, 7, 7));
        host.AddBoxMesh("Monolith", CVector3(-20, -5, 0), CVector3(20, 5, 150));
        dranth.number = 5;
        ScriptedRand flat({2}); // every grid point at 5.0
        dranth.BuildHeightGrid("");
    }
    // Runs before the members are destroyed, so the objects go while the host still exists.
    ~DranthParseTest() override { dranth.ClearObjects(); }

    // The kind decides the cast, so an object must carry kKindHulk only if it really is a CHulk.
    // The pointers last until the next Parse, which deletes the old objects.
    std::vector<CHulk*> Hulks() const {
        std::vector<CHulk*> hulks;
        for (CGameObject* object : dranth.objects)
            if (object->kind == kKindHulk) hulks.push_back(static_cast<CHulk*>(object));
        return hulks;
    }
    // Answers the first hulk with this id, or null if the map placed none.
    CHulk* Hulk(u32 id) const {
        for (CHulk* hulk : Hulks())
            if (hulk->id == id) return hulk;
        return nullptr;
    }
    // Parses map + XML and answers the log lines it wrote.
    std::vector<std::string> Parse(const DranthText& text) {
        // A fresh monitor for each call keeps the lines of an earlier Parse out of the answer.
        CaptureMonitor monitor;
        dranth.Parse(text.Joined());
        return monitor.Texts();
    }
    // Compares whole lines, line feed included, so a message that ends early does not match a
    // longer one with the same beginning.
    static bool Logged(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line + "\n") != lines.end();
    }

    FakeWorldHost host;
    CDranth dranth;
};

TEST_F(DranthParseTest, TheMapPlacesTheLastStartAndAHulkForEveryDigit) {
    DranthText text;
    text.Put(3, 1, 'T').Put(60, 40, 'T').Put(0, 0, '#').Put(9, 9, 'x').Put(10, 9, '8').Put(11, 9, '9');
    // Each digit gets its own column and row, so swapped axes or mixed-up hulks would show in the
    // positions.
    for (s32 digit = 0; digit < 8; ++digit) text.Put(2 * digit, 20 + digit, static_cast<char>('0' + digit));
    Parse(text.Xml("<Dranth/>"));
    EXPECT_TRUE(VectorNear(CVector3(60.5f * 128, 40.5f * 128, 0), dranth.startPoint));
    ASSERT_EQ(8u, dranth.objects.size()) << "walls, other characters and 8 or 9 place nothing";
    // The model is (digit + 3) % 5: digit 0 gives 3, digit 2 gives 0 and digit 7 gives 0 again.
    const u32 models[8] = {3, 4, 0, 1, 2, 3, 4, 0};
    for (u32 digit = 0; digit < 8; ++digit) {
        SCOPED_TRACE(digit);
        CHulk* hulk = Hulk(digit);
        ASSERT_TRUE(hulk);
        EXPECT_EQ(models[digit], hulk->model);
        CVector3 position;
        hulk->GetPosition(position);
        // Digit 3 stands in column 6, row 23, so its centre is 6.5 * 128 = 832 and 23.5 * 128 =
        // 3008.
        EXPECT_TRUE(VectorNear(CVector3((2 * digit + 0.5f) * 128, (20 + digit + 0.5f) * 128, 5), position));
    }
    EXPECT_TRUE(VectorNear(CVector3(-2, -2, 0), Hulk(3)->localBounds.min)) << "model 1 takes its mesh's bounds";
    EXPECT_TRUE(VectorNear(CVector3(-1, -1, 0), Hulk(2)->localBounds.min)) << "model 0 keeps the Rotofoil's";
}

TEST_F(DranthParseTest, DranthAttributesSetTheSkyWithTheirDefaults) {
    struct Case {
        const char* attributes;
        u32 colour;
        s32 fogNear;
        f32 rotation;
        s32 height;
    };
    // Colours are hexadecimal, and the expected values match 0xFF000000 being added, not or-ed:
    // FF304050 wraps round to FE304050. A zero colour or fog distance counts as absent and gives
    // the default. Heights are cut towards zero: 300.7 becomes 300 and -20.9 becomes -20.
    const Case cases[] = {
        {"Color=\"304050\" FogNear=\"1200\" Rotation=\"12.5\" Height=\"300.7\"", 0xFF304050, 1200, 12.5f, 300},
        {"Color=\"FF304050\"", 0xFE304050, 800, 0, 0},
        {"Color=\"0\" FogNear=\"0\"", 0xFFA0A0A0, 800, 0, 0},
        {"Height=\"-20.9\"", 0xFFA0A0A0, 800, 0, -20},
        {"Color=\"ff0000\" Rotation=\"-90\"", 0xFFFF0000, 800, -90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Values that no case expects, so a default passes only if Parse really writes it.
        // Rotation and height need no such reset: the first case leaves 12.5 and 300, and the
        // second expects 0 for both.
        dranth.colour = 1;
        dranth.fogNear = 1;
        Parse(DranthText().Xml(std::string("<Dranth ") + c.attributes + "/>"));
        EXPECT_EQ(c.colour, dranth.colour);
        EXPECT_EQ(c.fogNear, dranth.fogNear);
        EXPECT_FLOAT_EQ(c.rotation, dranth.rotation);
        EXPECT_EQ(c.height, dranth.height);
    }
}

TEST_F(DranthParseTest, HulkElementsFillTheModulesByName) {
    struct Case {
        const char* type;
        const char* colour;
        const char* origin;
        u32 expectedType;
        s32 expectedColour;
        u32 expectedOrigin;
        u32 expectedModel; // 0: the map digit's model
    };
    // The last row shows that colour names are case-sensitive: "red" gives -1. Like the empty
    // origin, which gives 0, it must not cause a log line.
    const Case cases[] = {
        {"Laser", "Red", "Unknown", 1, 0, 0, 0},       {"Shield", "Orange", "Hubschrauber", 2, 1, 2, 0},
        {"Generator", "Yellow", "Monster", 3, 2, 3, 0}, {"Battery", "Green", "Doppelpfeil", 4, 3, 4, 0},
        {"Radar", "Blue", "W\xFCrfel" "5", 5, 4, 5, 0}, {"ECM", "Purple", "Haken", 6, 5, 6, 0},
        {"Movement", "Brown", "NF", 7, 6, 7, 0},        {"Bomb", "Red", "Prozent", 8, 0, 8, 0},
        {"Frog", "Red", "Fussili", 9, 0, 9, 0},         {"Mapper", "Red", "Sanduhr", 10, 0, 10, 0},
        {"Freezer", "Red", "Shield", 11, 0, 11, 0},     {"Turner", "Red", "Ancients", 12, 0, 12, 0},
        {"Walkman", "Red", "Baum", 13, 0, 13, 0},       {"Aim", "Red", "IOI", 14, 0, 14, 0},
        {"Defender", "Red", "X", 15, 0, 15, 5},         {"Base", "Red", "Key", 16, 0, 16, 6},
        {"Laser", "Red", "Auto", 1, 0, 17, 0},          {"Laser", "Red", "Blatt", 1, 0, 18, 0},
        {"Laser", "Red", "IXI", 1, 0, 19, 0},           {"Laser", "Red", "Dreizack", 1, 0, 20, 0},
        {"Laser", "Red", "2Striche", 1, 0, 21, 0},      {"Laser", "Red", "Uhr", 1, 0, 22, 0},
        {"Laser", "Red", "Elefant", 1, 0, 23, 0},       {"Laser", "Red", "Dreiecken", 1, 0, 24, 0},
        {"Laser", "red", "", 1, -1, 0, 0},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.colour + " " + c.origin);
        // The digit cycles so that every map model meets the types.
        const char digit = static_cast<char>('0' + (round++ % 5));
        // Efficiency is written in hexadecimal with its prefix and must be read as 31, while the
        // other numbers are decimal.
        const std::string element = std::string("<Hulk ID=\"") + digit + "\" Power=\"12\" Efficiency=\"0x1F\" Value=\"300\"" +
                                    " Color=\"" + c.colour + "\" OriginColor=\"Blue\" Type=\"" + c.type + "\" Origin=\"" +
                                    c.origin + "\"/>";
        const std::vector<std::string> lines =
            Parse(DranthText().Put(7, 7, digit).Xml("<Dranth Color=\"101010\">" + element + "</Dranth>"));
        // The message is evaluated only on failure, so lines[0] is not touched when the list is
        // empty.
        EXPECT_TRUE(lines.empty()) << lines[0];
        CHulk* hulk = Hulk(static_cast<u32>(digit - '0'));
        ASSERT_TRUE(hulk);
        const CModule& module = hulk->module;
        EXPECT_EQ(c.expectedType, module.type);
        EXPECT_EQ(c.expectedColour, module.colour);
        EXPECT_EQ(kColourBlue, module.originColour);
        EXPECT_EQ(c.expectedOrigin, module.origin);
        EXPECT_EQ(12u, module.power);
        EXPECT_EQ(31u, module.efficiency);
        EXPECT_EQ(300u, module.value);
        EXPECT_EQ(static_cast<u32>(digit - '0'), module.hulkId);
        // The map's digits 0 to 4 give the models 3, 4, 0, 1, 2; Defender and Base their own.
        const u32 mapModels[5] = {3, 4, 0, 1, 2};
        // A Defender or Base module overrides the map's model. The Defender row is the fifteenth,
        // so it meets digit 4 and changes model 2 to 5; the Base row follows with digit 0 and
        // changes 3 to 6.
        EXPECT_EQ(c.expectedModel ? c.expectedModel : mapModels[digit - '0'], hulk->model);
        if (c.expectedModel == kHulkBase) {
            // The bounds must follow the new model, not stay at those of the model the map digit
            // gave.
            EXPECT_TRUE(VectorNear(CVector3(60, 60, 40), hulk->localBounds.max));
        }
    }
}

// Hulk 1 has no OriginColor, an unknown type, an unknown origin and an unknown colour; the colour
// alone earns no line. Hulk 6 is not on the map, hulk 3 lacks a type, and hulk 2 is named only by
// elements called "Hulks" and "hulk", which do not count.
TEST_F(DranthParseTest, WhatDoesNotFitIsLoggedAndLeftAsItWas) {
    const std::vector<std::string> lines = Parse(
        DranthText().Put(1, 1, '1').Put(2, 2, '2').Put(3, 3, '3').Xml(
            "<Dranth>"
            "<Hulk ID=\"1\" Type=\"Hovercraft\" Origin=\"Ship\" Color=\"Pink\"/>"
            "<Hulk ID=\"6\" Type=\"Laser\" OriginColor=\"Red\"/>"
            "<Hulks ID=\"2\" Type=\"Laser\" OriginColor=\"Red\"/><hulk ID=\"2\" Type=\"Laser\" OriginColor=\"Red\"/>"
            "<Hulk ID=\"3\" OriginColor=\"Red\"/>"
            "</Dranth>"));
    EXPECT_TRUE(Logged(lines, "Dranth 5 - no color in module"));
    EXPECT_TRUE(Logged(lines, "[Error]Unknown Module type Hovercraft"));
    // Comes from hulk 3, whose missing Type is reported as an empty name.
    EXPECT_TRUE(Logged(lines, "[Error]Unknown Module type "));
    EXPECT_TRUE(Logged(lines, "Unsupported Origin Ship"));
    EXPECT_TRUE(Logged(lines, "Dranth 5 - no hulk 6 on the map for its module"));
    EXPECT_TRUE(Logged(lines, "Dranth 5 - hulk 2 has no module"));
    // Six different lines were found above, so this count also proves that none is repeated and
    // that nothing else is logged.
    EXPECT_EQ(6u, lines.size());
    const CModule& unknown = Hulk(1)->module;
    EXPECT_EQ(kModuleNone, unknown.type);
    EXPECT_EQ(kColourNone, unknown.colour);
    EXPECT_EQ(kColourNone, unknown.originColour);
    EXPECT_EQ(kOriginUnknown, unknown.origin);
    // Hulk 2 is named only by elements of other names: it stays, with the empty module.
    ASSERT_TRUE(Hulk(2));
    EXPECT_EQ(kModuleNone, Hulk(2)->module.type);
    EXPECT_EQ(0u, Hulk(2)->module.hulkId);
    // The element for hulk 6 must not create a hulk; only map digits do.
    EXPECT_EQ(3u, Hulks().size());
}

// The Hulk element is never closed, so the XML fails as a whole and even the valid Color before
// the error is not applied. The start point and hulk come from the map and do not depend on the
// XML.
TEST_F(DranthParseTest, BrokenXmlKeepsTheMapAndTheOldSettings) {
    dranth.colour = 0xFF123456;
    const std::vector<std::string> lines =
        Parse(DranthText().Put(4, 4, 'T').Put(5, 5, '0').Xml("<Dranth Color=\"304050\"><Hulk ID=\"0\"></Dranth>"));
    EXPECT_TRUE(Logged(lines, "Error Parsing Dranth 5"));
    EXPECT_EQ(0xFF123456u, dranth.colour);
    EXPECT_TRUE(VectorNear(CVector3(4.5f * 128, 4.5f * 128, 0), dranth.startPoint));
    EXPECT_EQ(1u, Hulks().size());
}

TEST_F(DranthParseTest, TextsShorterThanTheMapReadWhatTheyHold) {
    dranth.startPoint = CVector3(1, 2, 3);
    dranth.colour = 0xFF123456; // not the default: the settings must keep it
    // In the row case the 0 is in column 10 and the T in column 11. The binary text needs its
    // length, as its first byte is a zero, and its literal is split so that the 3 does not join
    // the hex escape before it; that 3 then places a hulk.
    const struct {
        const char* name;
        std::string text;
        u32 hulks;
    } cases[] = {
        {"empty", "", 0},
        {"one row", std::string(10, '.') + "0T" + std::string(52, '.'), 1},
        {"cut inside a row", std::string(64, '.') + "..1", 1},
        {"binary", std::string("\0\xFF" "3\x80<", 5), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dranth.Parse(c.text);
        EXPECT_EQ(c.hulks, Hulks().size());
        EXPECT_EQ(0xFF123456u, dranth.colour) << "no settings to read";
    }
    // The row case set this point, and the later texts without a T left it alone: 11.5 * 128 =
    // 1472 and 0.5 * 128 = 64.
    EXPECT_TRUE(VectorNear(CVector3(11.5f * 128, 0.5f * 128, 0), dranth.startPoint)) << "only the one row held a T";
}

// The map's T and 0 are ignored without a grid, yet the settings behind it are still read.
TEST_F(DranthParseTest, WithoutAHeightGridNoMapIsRead) {
    CDranth bare;
    bare.Parse(DranthText().Put(1, 1, 'T').Put(2, 2, '0').Xml("<Dranth FogNear=\"500\"/>").Joined());
    EXPECT_TRUE(bare.objects.empty());
    EXPECT_EQ(500, bare.fogNear);
}

TEST_F(DranthParseTest, DranthNineGetsOneMonolithOnTheGroundWhateverItsText) {
    dranth.number = 9;
    for (const std::string& text : {DranthText().Put(1, 1, '4').Joined(), std::string()}) {
        dranth.Parse(text);
        // The second Parse must replace the monolith of the first, not add another.
        dranth.Parse(text);
        u32 monoliths = 0;
        for (CGameObject* object : dranth.objects)
            if (object->kind == kKindMonolith) {
                ++monoliths;
                CVector3 position;
                object->GetPosition(position);
                // The fixed place is the centre of column 34, row 15: 34.5 * 128 = 4416 and 15.5 *
                // 128 = 1984, with the ground height 5.
                EXPECT_TRUE(VectorNear(CVector3(4416, 1984, 5), position));
            }
        EXPECT_EQ(1u, monoliths);
    }
}

TEST_F(DranthParseTest, ParsingAgainDeletesTheOldObjectsButNotTheRover) {
    dranth.Parse(DranthText().Put(1, 1, '0').Put(2, 1, '1').Joined());
    // The rover lives on the stack, so deleting it would be an error. Parse has to take it off the
    // list without freeing it, which also keeps the fixture's ClearObjects from meeting a dead
    // pointer.
    CGameObject rover;
    rover.kind = kKindRover;
    dranth.objects.push_back(&rover);
    dranth.Parse(DranthText().Put(3, 3, '2').Joined());
    ASSERT_EQ(1u, dranth.objects.size()) << "the sanitizers see the two old hulks freed";
    EXPECT_EQ(2u, Hulks()[0]->id);
}

TEST(DranthDescriptionFileTest, LinesAreJoinedWithoutTheirEndsAndAMissingFileIsEmpty) {
    ScratchFolder folder("dranth_description");
    folder.MakeFolder("data");
    FakeWorldHost host;
    host.appFolder = folder.Path();
    const DranthText text = DranthText().Put(0, 0, 'T').Put(63, 47, '7').Xml("<Dranth Color=\"304050\"/>");
    folder.WriteFile("data\\dranth12.txt", text.File());
    // Mixes both kinds of line end with a blank line and leaves the last line open; only the
    // letters may remain.
    folder.WriteFile("data\\dranth13.txt", "ab\ncd\r\n\r\nef");
    EXPECT_EQ(text.Joined(), ReadDranthDescription(12));
    EXPECT_EQ("abcdef", ReadDranthDescription(13));
    EXPECT_EQ("", ReadDranthDescription(14));
}

} // namespace
