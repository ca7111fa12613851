/*
 * Pins down how CPalette stores, copies, searches, saves and loads colours, and how the free
 * colour helpers round and cap. Tests build their own palettes and share no objects; those that
 * care about error reports put a CaptureMonitor in place first and compare its texts whole, so an
 * extra or reworded log line fails too. Colours are written as 0xRRGGBB, with red in the high
 * byte. The helper tests run tables of input and exact result.
 */
#include "quellax/graphics/Palette.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(Palette, StartsWith256BlackEntriesAndCopiesDeeply) {
    CPalette palette;
    ASSERT_EQ(256u, palette.GetCount());
    for (u32 i = 0; i < 256; ++i) ASSERT_EQ(0u, palette.GetRgb(i));
    palette.SetColor(5, 1, 2, 3);
    // The source changes after the copy is made, so a copy that shared its entries would read
    // 0x090909 here.
    CPalette copy(palette);
    palette.SetColor(5, 9, 9, 9);
    EXPECT_EQ(0x010203u, copy.GetRgb(5));

    CPalette small;
    small.Create(4);
    small.SetColor(3, 7, 8, 9);
    copy = small;
    EXPECT_EQ(4u, copy.GetCount());
    EXPECT_EQ(0x070809u, copy.GetRgb(3));
    // Self-assignment must not free the entries before copying from them.
    copy = copy;
    EXPECT_EQ(0x070809u, copy.GetRgb(3));
}

TEST(Palette, FindColourPrefersExactThenNearestLowerIndex) {
    CPalette palette;
    EXPECT_EQ(0u, palette.FindColour(0x000000));
    EXPECT_EQ(0u, palette.FindColour(0xFFFFFF)); // nothing within the bound

    palette.SetColor(0, 255, 255, 255);
    palette.SetColor(3, 100, 100, 100);
    palette.SetColor(7, 110, 100, 100);
    // 0x696464 is 105, 100, 100: red is 5 away from both entries, and the lower index wins the
    // tie.
    EXPECT_EQ(3u, palette.FindColour(0x696464)); // equally near 3 and 7
    EXPECT_EQ(7u, palette.FindColour(0x6E6464)); // exact match
    // Channel differences summing to 314 (distance 942) are near enough, 315 (945) are not.
    CPalette bound;
    bound.Create(2);
    bound.SetColor(1, 200, 0, 0);
    // Entry 1 differs by 0 + 200 + 114 = 314. With blue at 0x73 the sum is 315, and the search
    // falls back to index 0.
    EXPECT_EQ(1u, bound.FindColour(0xC8C872));
    EXPECT_EQ(0u, bound.FindColour(0xC8C873));

    CPalette empty;
    empty.Create(0);
    // Index 0 is also the answer when there are no entries at all, so callers cannot take it as
    // proof of a match.
    EXPECT_EQ(0u, empty.FindColour(0x123456));
    empty.Clear();
    EXPECT_EQ(0u, empty.FindColour(0x123456));
}

TEST(Palette, SetColorChecksTheIndexBeforeTheEntries) {
    CaptureMonitor monitor;
    CPalette palette;
    EXPECT_FALSE(palette.SetColor(256, 1, 2, 3));
    EXPECT_TRUE(palette.SetColor(255, 1, 2, 3));
    palette.Clear();
    // With no entries the count is 0, so even index 0 is out of bounds and the same message
    // appears as for a bad index.
    EXPECT_FALSE(palette.SetColor(0, 1, 2, 3));
    EXPECT_EQ((std::vector<std::string>{"CPalette::SetColor Index out of bounds (256>256)\n\n",
                                        "CPalette::SetColor Index out of bounds (0>0)\n\n"}),
              monitor.Texts());
}

TEST(Palette, ChannelReadsAreSafePastTheEnd) {
    CaptureMonitor monitor;
    CPalette palette;
    palette.Create(2);
    palette.SetColor(1, 10, 20, 30);
    EXPECT_EQ(10, palette.GetRed(1));
    EXPECT_EQ(20, palette.GetGreen(1));
    EXPECT_EQ(30, palette.GetBlue(1));
    // Reads past the end give 0 and log nothing, unlike SetColor. The largest u32 would slip
    // through a check that adds one to the index first.
    EXPECT_EQ(0, palette.GetRed(2));
    EXPECT_EQ(0, palette.GetBlue(0xFFFFFFFFu));
    EXPECT_EQ(0u, palette.GetRgb(1000));
    EXPECT_TRUE(monitor.Texts().empty());

    palette.Clear();
    // Once the entries are gone each channel read still gives 0, but now logs a line of its own.
    EXPECT_EQ(0, palette.GetRed(0));
    EXPECT_EQ(0, palette.GetGreen(0));
    EXPECT_EQ(0, palette.GetBlue(0));
    EXPECT_EQ((std::vector<std::string>{"Fehler: CPalette.GetRed Keine Palette da.\n",
                                        "Fehler: CPalette.GetGreen Keine Palette da.\n",
                                        "Fehler: CPalette.GetBlue Keine Palette da.\n"}),
              monitor.Texts());
}

TEST(Palette, CreateRefusesAbsurdCounts) {
    CPalette palette;
    EXPECT_FALSE(palette.Create(0x80000000u));
    // A refused Create does not keep the 256 entries the palette began with.
    EXPECT_EQ(0u, palette.GetCount());
    EXPECT_EQ(nullptr, palette.GetEntries());
}

TEST(Palette, BlockOfASmallPaletteIsPaddedWithZeros) {
    CPalette palette;
    palette.Create(2);
    palette.SetColor(0, 1, 2, 3);
    palette.SetColor(1, 4, 5, 6);
    u8 block[CPalette::kBlockBytes];
    // The non-zero filler exposes any byte that ToBlock leaves unwritten.
    std::fill(block, block + sizeof block, 0xAA);
    palette.ToBlock(block);
    const u8 head[] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(std::equal(head, head + 6, block));
    for (u32 i = 6; i < sizeof block; ++i) ASSERT_EQ(0, block[i]) << i;
}

TEST(Palette, LoadAtReadsOneBlockAtTheFilePosition) {
    CaptureMonitor monitor;
    CPalette palette;
    EXPECT_FALSE(palette.LoadAt(FileSystem::InvalidHandle()));
    EXPECT_EQ((std::vector<std::string>{"Fehler: CPalette.LoadAt Could'nt load Palette.\n"}), monitor.Texts());

    const char* path = "palette_load_test.bin";
    // Two bytes to skip, one block of 256 * 3 = 768 bytes, and four bytes that must stay unread.
    std::vector<u8> bytes(2 + 768 + 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<u8>(i * 7);
    FileSystem::Handle out = FileSystem::OpenFile(path, 2);
    ASSERT_NE(FileSystem::InvalidHandle(), out);
    u32 done = 0;
    ASSERT_TRUE(FileSystem::WriteFile(out, bytes.data(), static_cast<u32>(bytes.size()), &done));
    FileSystem::CloseFile(out);

    FileSystem::Handle in = FileSystem::OpenFile(path, 1);
    ASSERT_NE(FileSystem::InvalidHandle(), in);
    u8 skip[2];
    ASSERT_TRUE(FileSystem::ReadFile(in, skip, 2, &done));
    // Starting from three entries shows that LoadAt brings the count back to 256.
    palette.Create(3);
    ASSERT_TRUE(palette.LoadAt(in));
    u8 tail[4];
    u32 got = 0;
    // Getting byte 770 next proves that LoadAt consumed exactly 768 bytes.
    EXPECT_TRUE(FileSystem::ReadFile(in, tail, 4, &got));
    FileSystem::CloseFile(in);
    FileSystem::RemoveFile(path);

    EXPECT_EQ(256u, palette.GetCount());
    EXPECT_EQ(bytes[2], palette.GetRed(0));
    EXPECT_EQ(bytes[2 + 767], palette.GetBlue(255));
    EXPECT_EQ(4u, got);
    EXPECT_EQ(bytes[2 + 768], tail[0]);
}

struct ScaleCase {
    u32 colour, percent, expected;
};

// Percentages truncate: 255 * 50 / 100 gives 127 (0x7F). At 200 percent, 128 would become 256 and
// is capped at 255, while alpha stays 0x80.
TEST(ColourHelpers, ScaleColourKeepsAlphaAndCapsChannels) {
    const ScaleCase cases[] = {
        {0x80FF8000, 50, 0x807F4000},
        {0x80FF8000, 200, 0x80FFFF00},
        {0x12345678, 100, 0x12345678},
        {0xFF010101, 0, 0xFF000000},
    };
    for (const ScaleCase& c : cases) EXPECT_EQ(c.expected, ScaleColour(c.colour, c.percent)) << std::hex << c.colour;
}

// Full channels must reach 255, where a plain left shift would stop at 0xF8 or 0xFC. The lowest
// step gives 8 for five bits and 4 for the six-bit green.
TEST(ColourHelpers, PixelsExpandWithoutRounding) {
    EXPECT_EQ(0xFFFFFFu, Rgb565ToRgb(0xFFFF));
    EXPECT_EQ(0x080408u, Rgb565ToRgb(0x0821));
    EXPECT_EQ(0xFFFFFFu, Rgb555ToRgb(0x7FFF));
    EXPECT_EQ(0x080808u, Rgb555ToRgb(0x0421));
    EXPECT_EQ(0x000000u, Rgb555ToRgb(0x8000)); // bit 15 is not a colour
}

struct LerpCase {
    u32 a, b, alpha, expected;
};

// Alpha is the weight of the first colour out of 255: 51 leaves 0x33 of its red and takes 204
// (0xCC) of the other's green.
TEST(ColourHelpers, LerpColourMixesAllFourBytes) {
    const LerpCase cases[] = {
        {0xFF0000FF, 0x00000000, 128, 0x80000080},
        {0xFF0000FF, 0x00000000, 0, 0x00000000},
        {0xFF0000FF, 0x00000000, 255, 0xFF0000FF},
        {0x11223344, 0x11223344, 77, 0x11223344},
        {0x00FF0000, 0x0000FF00, 51, 0x0033CC00},
    };
    for (const LerpCase& c : cases) EXPECT_EQ(c.expected, LerpColour(c.a, c.b, c.alpha)) << c.alpha;
}

} // namespace
