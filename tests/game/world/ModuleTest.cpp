// The module record: its save form, copying, the level-file names and the colour-effect
// table it is read against.
#include "ColourEffect.h"
#include "Module.h"
#include "quellax/core/MemoryStream.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The bytes a module saves, read back as its nine 32-bit values.
std::vector<u32> SavedValues(const CModule& module) {
    CMemoryStream writer;
    writer.Open(2);
    module.Save(&writer);
    CByteBuffer bytes = writer.GetContents();
    // Nine values of four bytes. This is an EXPECT because the ASSERT macros return without a
    // value, which a function with a result cannot do.
    EXPECT_EQ(bytes.GetSize(), 36u);
    CMemoryStream reader(bytes.GetData(), bytes.GetSize(), 1);
    std::vector<u32> values;
    for (int i = 0; i < 9; ++i) values.push_back(reader.ReadU32());
    return values;
}

// A read stream over 32-bit values; keeps its bytes alive.
class ValueStream {
public:
    explicit ValueStream(const std::vector<u32>& values) : bytes_(values.size() * 4) {
        // Writes each value with its lowest byte first: 0x80000000 becomes 00 00 00 80.
        for (std::size_t i = 0; i < values.size(); ++i)
            for (int b = 0; b < 4; ++b) bytes_[i * 4 + b] = static_cast<u8>(values[i] >> (8 * b));
        // The stream is declared before the bytes and so is constructed first. It can be opened
        // only here, once the buffer has its final size and content.
        stream.OpenBuffer(bytes_.data(), static_cast<u32>(bytes_.size()), 1);
    }
    CMemoryStream stream;

private:
    std::vector<u8> bytes_;
};

TEST(ModuleRecordTest, DefaultRecordSavesNoneColoursAsAllBitsSet) {
    // No colour is -1 in memory and FFFFFFFF in the file, so loading has to accept that value as
    // well as the colours of the table.
    EXPECT_EQ(SavedValues(CModule()), (std::vector<u32>{0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0, 0}));
}

TEST(ModuleRecordTest, SavesTheNineValuesInRecordOrder) {
    CModule module;
    module.type = kModuleShield;
    module.origin = 23;
    module.colour = kColourPurple;
    module.originColour = kColourGreen;
    module.power = 12;
    module.efficiency = 34;
    module.value = 999;
    module.hulkId = 7;
    module.active = true;
    // The nine values all differ, so two fields written in the wrong order cannot go unnoticed.
    EXPECT_EQ(SavedValues(module), (std::vector<u32>{2, 23, 5, 3, 12, 34, 999, 7, 1}));
}

TEST(ModuleRecordTest, LoadRestoresWhatSaveWroteAndLeavesTheScreenLink) {
    CModule saved;
    saved.type = kModuleRadar;
    saved.origin = 5;
    saved.colour = kColourNone;
    saved.originColour = kColourBrown;
    saved.power = 1;
    saved.efficiency = 2;
    saved.value = 3;
    saved.hulkId = 4;
    saved.active = true;
    ValueStream input(SavedValues(saved));

    CModule loaded;
    // The address is only a marker to compare with later; no screen exists behind it.
    CCockpitScreen* link = reinterpret_cast<CCockpitScreen*>(&input);
    loaded.screen = link;
    ASSERT_TRUE(loaded.Load(&input.stream));
    // Comparing the saved forms covers the nine stored fields at once. The screen link is not
    // among them and needs its own check.
    EXPECT_EQ(SavedValues(loaded), SavedValues(saved));
    EXPECT_EQ(loaded.screen, link);
}

TEST(ModuleRecordTest, AnyNonZeroNinthValueLoadsAsActive) {
    const std::pair<u32, bool> cases[] = {{0, false}, {1, true}, {2, true}, {0xFFFFFFFF, true}};
    for (const auto& c : cases) {
        // The first eight values form a valid record, so the result depends on the ninth alone.
        ValueStream input({1, 1, 0, 3, 2, 10, 20, 0, c.first});
        CModule module;
        ASSERT_TRUE(module.Load(&input.stream));
        EXPECT_EQ(module.active, c.second) << c.first;
    }
}

// A save game is outside input: a colour beyond the table would index it (and the six
// shields) out of range later, so such a record is refused and the next record still
// starts where it should.
TEST(ModuleRecordTest, LoadRefusesColoursOutsideTheTableAndConsumesTheRecord) {
    // 7 is the first value past Brown at 6, FFFFFFFE is -2, one below no colour, and 80000000 is
    // the most negative number. Both colour fields are tried, each with a valid partner.
    const std::pair<u32, u32> badColours[] = {{7, 0}, {0, 7}, {0xFFFFFFFE, 0}, {0, 0x80000000}};
    for (const auto& bad : badColours) {
        ValueStream input({1, 1, bad.first, bad.second, 2, 10, 20, 0, 1, /* next */ 2, 1, 5, 3, 12, 12, 20, 0, 0});
        CModule module;
        // 77 differs from the 2 in the record, which shows that a refused record leaves the module
        // as it was.
        module.power = 77;
        EXPECT_FALSE(module.Load(&input.stream)) << bad.first << " " << bad.second;
        EXPECT_EQ(module.power, 77u);
        EXPECT_EQ(module.type, kModuleNone);
        CModule next;
        // The first load must have read all nine of its values even though it refused them. Had it
        // stopped at the bad colour, this record would start in the middle of the first one.
        ASSERT_TRUE(next.Load(&input.stream));
        EXPECT_EQ(next.type, kModuleShield);
        EXPECT_EQ(next.colour, kColourPurple);
    }
}

TEST(ModuleRecordTest, AssignCopiesEverythingTheLinkIncluded) {
    CModule source;
    source.type = kModuleMapper;
    source.active = true;
    source.screen = reinterpret_cast<CCockpitScreen*>(&source);
    source.hulkId = 6;
    CModule copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.active);
    // The link is missing from the saved form compared below, so it is checked by itself.
    EXPECT_EQ(copy.screen, source.screen);
    EXPECT_EQ(SavedValues(copy), SavedValues(source));
}

TEST(ModuleNamesTest, TypeNamesAreExactAndStopBeforeKV) {
    const char* const names[] = {"Laser", "Shield", "Generator", "Battery", "Radar", "ECM", "Movement", "Bomb",
                                 "Frog", "Mapper", "Freezer", "Turner", "Walkman", "Aim", "Defender", "Base"};
    for (u32 i = 0; i < 16; ++i) {
        // No name stands for 99, so it shows whether the function wrote a result; on an unknown
        // name it must not.
        u32 type = 99;
        EXPECT_TRUE(ModuleTypeFromName(names[i], type)) << names[i];
        // Types count from 1 because 0 has no name: Laser at index 0 is type 1 and Base at index
        // 15 is type 16.
        EXPECT_EQ(type, i + 1) << names[i];
    }
    // Matching is exact, so a different case or a trailing blank is enough to fail.
    for (const char* unknown : {"", "laser", "Laser ", "KV", "None"}) {
        u32 type = 99;
        EXPECT_FALSE(ModuleTypeFromName(unknown, type)) << unknown;
        EXPECT_EQ(type, 99u);
    }
}

TEST(ModuleNamesTest, OriginNamesIncludingTheEightBitUmlaut) {
    // The umlaut is the single byte FC, as in Latin-1. Unknown is a proper name with the value 0
    // and must be told apart from a failed lookup by the returned bool.
    const std::pair<const char*, u32> cases[] = {{"Unknown", 0},      {"Hubschrauber", 2}, {"W\xFC" "rfel5", 5},
                                                 {"Fussili", 9},      {"Shield", 11},      {"IOI", 14},
                                                 {"2Striche", 21},    {"Dreiecken", 24}};
    for (const auto& c : cases) {
        u32 origin = 99;
        EXPECT_TRUE(ModuleOriginFromName(c.first, origin)) << c.first;
        EXPECT_EQ(origin, c.second) << c.first;
    }
    // The UTF-8 spelling is not the files' spelling, and the ship has no name.
    for (const char* unknown : {"W\xC3\xBCrfel5", "Wuerfel5", "Ship", "", "unknown"}) {
        u32 origin = 99;
        EXPECT_FALSE(ModuleOriginFromName(unknown, origin)) << unknown;
        EXPECT_EQ(origin, 99u);
    }
}

TEST(ModuleNamesTest, ColourNames) {
    const char* const names[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Brown"};
    for (s32 i = 0; i < 7; ++i) {
        // -1 would not do as a marker here, since it is the value for no colour.
        s32 colour = -5;
        EXPECT_TRUE(ModuleColourFromName(names[i], colour));
        EXPECT_EQ(colour, i);
    }
    s32 colour = -5;
    EXPECT_FALSE(ModuleColourFromName("red", colour));
    EXPECT_FALSE(ModuleColourFromName("", colour));
    EXPECT_EQ(colour, -5);
}

// The names the other way round: every value with a name gives the name that reads back
// as that value; the values without one, and those outside the tables, give nothing.
TEST(ModuleNamesTest, ValuesGiveTheNamesThatReadBackAsThem) {
    // The loop runs one past the last type to reach a value outside the table.
    for (u32 value = 0; value <= kModuleTypeLast + 1; ++value) {
        const std::string name = ModuleTypeName(value);
        u32 back = 99;
        EXPECT_EQ(!name.empty(), value >= 1 && value <= 16) << value;
        if (!name.empty()) {
            EXPECT_TRUE(ModuleTypeFromName(name, back) && back == value) << value;
        }
    }
    for (u32 value = 0; value <= kModuleOriginLast + 1; ++value) {
        // A std::string cannot be built from a null pointer, so a value without a name has to give
        // an empty string.
        const std::string name = ModuleOriginName(value);
        u32 back = 99;
        EXPECT_EQ(!name.empty(), value != kOriginShip && value <= kModuleOriginLast) << value;
        if (!name.empty()) {
            EXPECT_TRUE(ModuleOriginFromName(name, back) && back == value) << value;
        }
    }
    EXPECT_STREQ(ModuleOriginName(5), "W\xFC" "rfel5");
    // Starts at -2 to cover both no colour at -1 and a value below it; neither has a name.
    for (s32 value = -2; value <= kColourCount; ++value) {
        const std::string name = ModuleColourName(value);
        s32 back = -5;
        EXPECT_EQ(!name.empty(), value >= 0 && value < kColourCount) << value;
        if (!name.empty()) {
            EXPECT_TRUE(ModuleColourFromName(name, back) && back == value) << value;
        }
    }
}

// Against a reference built from the rule: same colour 2.0, neighbours on the circle
// 0-5 (Red next to Purple) 1.5, other pairs 0.75, Brown 1.0 throughout.
TEST(ColourEffectTableTest, EveryCellFollowsTheCircleRule) {
    ColourEffectTable table;
    // Row 0 is Red: itself 2.0, its neighbours Orange at 1 and Purple at 5 1.5, the three between
    // them 0.75 and Brown at 6 1.0. The table is symmetric, so it does not matter which colour is
    // the row.
    const f32 expected[7][7] = {{2.0f, 1.5f, 0.75f, 0.75f, 0.75f, 1.5f, 1.0f},  {1.5f, 2.0f, 1.5f, 0.75f, 0.75f, 0.75f, 1.0f},
                                {0.75f, 1.5f, 2.0f, 1.5f, 0.75f, 0.75f, 1.0f}, {0.75f, 0.75f, 1.5f, 2.0f, 1.5f, 0.75f, 1.0f},
                                {0.75f, 0.75f, 0.75f, 1.5f, 2.0f, 1.5f, 1.0f}, {1.5f, 0.75f, 0.75f, 0.75f, 1.5f, 2.0f, 1.0f},
                                {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
    for (s32 row = 0; row < 7; ++row)
        for (s32 column = 0; column < 7; ++column) {
            EXPECT_EQ(table.values[row][column], expected[row][column]) << row << "," << column;
            EXPECT_EQ(table.At(row, column), expected[row][column]) << row << "," << column;
        }
}

TEST(ColourEffectTableTest, ReadsOutsideTheTableTakeBrownsNeutralRowOrColumn) {
    ColourEffectTable table;
    // -1 is the value for no colour, so a module without one gets the neutral factor 1.0. 7 is the
    // first index past the table.
    const s32 outside[] = {-1, 7, -100, 1000};
    for (s32 bad : outside) {
        EXPECT_EQ(table.At(bad, 3), 1.0f) << bad;
        EXPECT_EQ(table.At(3, bad), 1.0f) << bad;
        EXPECT_EQ(table.At(bad, bad), 1.0f) << bad;
    }
}

} // namespace
