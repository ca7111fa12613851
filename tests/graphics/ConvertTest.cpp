/*
 * Checks how CImageData converts pixels between formats, into a separate target image and in
 * place. A single table of one-pixel cases drives two tests: one converts each row and compares
 * the target's bytes, the other takes the set of supported format pairs from the same rows and
 * expects the remaining pairs to be refused. So a new conversion rule needs a row in that table
 * and a new pair count. The other tests cover what one pixel cannot show: channel widening, packed
 * sub-byte rows, pitch, rectangles, and who owns pixels and palettes once an image has converted
 * itself.
 */
#include "quellax/graphics/ImageData.h"
#include "support/CaptureMonitor.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Targets are filled with this value before a conversion, so a byte the conversion skipped can be
// told from one it set to zero. The row from PF_P8 to PF_X8R8G8B8 depends on it: three colour
// bytes are written and the fourth stays 0xAA.
const u8 kSentinel = 0xAA;

// Palette sources read index 1 as this colour: 555 value 0x7E01, 565 value 0xFC01.
const u8 kRed = 0xFF, kGreen = 0x80, kBlue = 0x08;

// PF_P2 is not listed, and no row of the table uses it as a source. A row that did would also need
// its colour set here.
bool IsPaletteFormat(u32 format) { return format == PF_P8 || format == PF_P4 || format == PF_P1; }

// A 1 x 1 source holding bytes; palette sources get kRed, kGreen, kBlue at index 1.
void MakeSource(CImageData& image, u32 format, const std::vector<u8>& bytes) {
    // An ASSERT in a helper returns from the helper only, so after a failure here the calling test
    // still runs on with an empty source.
    ASSERT_TRUE(image.CreateData(1, 1, format));
    // The copy has no bounds check: bytes may be no longer than the one-pixel image, which is 1
    // byte for the palette formats and at most 4 for the others.
    std::copy(bytes.begin(), bytes.end(), image.GetData());
    // The rows' palette pixels all select index 1: the byte 1 for PF_P8, the high nibble of 0x10
    // for PF_P4 and the top bit of 0x80 for PF_P1.
    if (IsPaletteFormat(format)) image.GetPalette()->SetColor(1, kRed, kGreen, kBlue);
}

// The flag and key go to ConvertInto unchanged. The key is written as 0xRRGGBB while the pixel
// bytes start with blue, so the key 0x030201 matches the bytes 01 02 03.
struct RuleCase {
    u32 source, target;
    bool keyFlag;
    u32 key;
    // Must not be empty, because the trace message of the row test prints pixel[0].
    std::vector<u8> pixel;    // the source pixel's bytes
    std::vector<u8> expected; // the target's bytes after the conversion, sentinel where untouched
};

// One row per rule, and further rows where a rule treats key pixels or flags differently.
const std::vector<RuleCase>& RuleCases() {
    // Sixteen-bit pixels are listed low byte first, so {0x01, 0x7E} is 0x7E01. Turning 0x8200 of
    // PF_A1R5G5B5 into PF_R5G6B5 takes green 16 to 33, and 33 << 5 is 0x0420, listed as {0x20,
    // 0x04}. Where the key flag counts, a matching pixel loses its alpha: green with the key
    // 0x00FF00 becomes {0x00, 0xFF, 0x00, 0x00} in PF_A8R8G8B8, but ends in 0xFF without the flag.
    // Some rules use the key even without the flag: from PF_A1R5G5B5 to PF_X1R5G5B5, 0xFC00 with
    // the key 0xFF0000 gives 0.
    static const std::vector<RuleCase> cases = {
        {PF_P8, PF_X1R5G5B5, false, 0, {1}, {0x01, 0x7E}},
        {PF_P8, PF_A1R5G5B5, false, 0xFF8008, {1}, {0x01, 0xFE}},
        {PF_P8, PF_A1R5G5B5, true, 0xFF8008, {1}, {0x01, 0x7E}},
        {PF_P8, PF_A1R5G5B5, true, 0x000000, {1}, {0x01, 0xFE}},
        {PF_P8, PF_R5G6B5, false, 0, {1}, {0x01, 0xFC}},
        {PF_P8, PF_R8G8B8, false, 0, {1}, {kBlue, kGreen, kRed}},
        {PF_P8, PF_X8R8G8B8, false, 0, {1}, {kBlue, kGreen, kRed, kSentinel}},
        {PF_P8, PF_A8R8G8B8, false, 0, {1}, {kBlue, kGreen, kRed, 0xFF}},

        {PF_A1R5G5B5, PF_A1R5G5B5, true, 0xFF0000, {0x00, 0x7C}, {0x00, 0x00}},
        {PF_A1R5G5B5, PF_A1R5G5B5, true, 0xFF0000, {0x01, 0x00}, {0x01, 0x80}},
        {PF_A1R5G5B5, PF_X1R5G5B5, false, 0xFF0000, {0x00, 0xFC}, {0x00, 0x00}},
        {PF_A1R5G5B5, PF_X1R5G5B5, false, 0xFF0000, {0x01, 0x80}, {0x01, 0x80}},
        {PF_A1R5G5B5, PF_R5G6B5, false, 0, {0x01, 0x00}, {0x00, 0x00}},
        {PF_A1R5G5B5, PF_R5G6B5, false, 0, {0x00, 0x82}, {0x20, 0x04}},
        {PF_A1R5G5B5, PF_R5G6B5, false, 0xFF0000, {0x00, 0xFC}, {0x00, 0x00}},

        {PF_X1R5G5B5, PF_R5G6B5, false, 0, {0xFF, 0x7F}, {0xFF, 0xFF}},
        {PF_X1R5G5B5, PF_R5G6B5, false, 0, {0x00, 0x02}, {0x20, 0x04}}, // green 16 -> 33
        {PF_X1R5G5B5, PF_R5G6B5, false, 0, {0x20, 0x00}, {0x40, 0x00}}, // green 1 -> 2
        {PF_X1R5G5B5, PF_A4R4G4B4, false, 0, {0x10, 0x42}, {0x88, 0xF8}},
        {PF_X1R5G5B5, PF_R8G8B8, false, 0, {0x01, 0x00}, {0x08, 0x00, 0x00}},
        {PF_X1R5G5B5, PF_X8R8G8B8, false, 0, {0x00, 0x7C}, {0x00, 0x00, 0xFF, kSentinel}},
        {PF_X1R5G5B5, PF_X8R8G8B8, true, 0x00FF00, {0xE0, 0x03}, {0x00, 0xFF, 0x00, 0x00}},
        {PF_X1R5G5B5, PF_X8R8G8B8, true, 0x00FF00, {0x1F, 0x00}, {0xFF, 0x00, 0x00, 0xFF}},
        {PF_X1R5G5B5, PF_A8R8G8B8, false, 0x00FF00, {0xE0, 0x03}, {0x00, 0xFF, 0x00, 0xFF}},
        {PF_X1R5G5B5, PF_A8R8G8B8, true, 0x00FF00, {0xE0, 0x03}, {0x00, 0xFF, 0x00, 0x00}},
        {PF_X1R5G5B5, PF_A1R5G5B5, false, 0x00FF00, {0xE0, 0x03}, {0xE0, 0x83}},
        {PF_X1R5G5B5, PF_A1R5G5B5, true, 0x00FF00, {0xE0, 0x03}, {0x00, 0x00}},
        {PF_X1R5G5B5, PF_A1R5G5B5, true, 0x00FF00, {0x01, 0x00}, {0x01, 0x80}},
        {PF_X1R5G5B5, PF_X1R5G5B5, true, 0x00FF00, {0xE0, 0x03}, {0x00, 0x00}},
        {PF_X1R5G5B5, PF_X1R5G5B5, true, 0x00FF00, {0x01, 0x00}, {0x01, 0x00}},

        {PF_R5G6B5, PF_X1R5G5B5, false, 0, {0xFF, 0xFF}, {0xFF, 0x7F}},
        {PF_R5G6B5, PF_A1R5G5B5, false, 0xFF0000, {0x00, 0xF8}, {0x00, 0xFC}},
        {PF_R5G6B5, PF_A1R5G5B5, true, 0xFF0000, {0x00, 0xF8}, {0x00, 0x00}},
        {PF_R5G6B5, PF_A1R5G5B5, true, 0xFF0000, {0x1F, 0x00}, {0x1F, 0x80}},

        {PF_R8G8B8, PF_R5G6B5, false, 0, {0xFF, 0x80, 0x08}, {0x1F, 0x0C}},
        {PF_R8G8B8, PF_X1R5G5B5, false, 0, {0xFF, 0x80, 0x08}, {0x1F, 0x06}},
        {PF_R8G8B8, PF_A1R5G5B5, false, 0, {0x00, 0x00, 0x00}, {0x00, 0x00}},
        {PF_R8G8B8, PF_A1R5G5B5, false, 0, {0x07, 0x07, 0x07}, {0x00, 0x00}},
        {PF_R8G8B8, PF_A1R5G5B5, false, 0, {0xFF, 0x80, 0x08}, {0x1F, 0x86}},
        {PF_R8G8B8, PF_X8R8G8B8, false, 0, {0x01, 0x02, 0x03}, {0x01, 0x02, 0x03, 0xFF}},
        {PF_R8G8B8, PF_A8R8G8B8, false, 0x030201, {0x01, 0x02, 0x03}, {0x01, 0x02, 0x03, 0xFF}},
        {PF_R8G8B8, PF_A8R8G8B8, true, 0x030201, {0x01, 0x02, 0x03}, {0x01, 0x02, 0x03, 0x00}},

        {PF_X8R8G8B8, PF_A8R8G8B8, true, 0xFF00FF, {0xFF, 0x00, 0xFF, 0x12}, {0xFF, 0x00, 0xFF, 0x00}},
        {PF_X8R8G8B8, PF_A8R8G8B8, false, 0xFF00FF, {0xFF, 0x00, 0xFF, 0x12}, {0xFF, 0x00, 0xFF, 0xFF}},
        {PF_X8R8G8B8, PF_A8R8G8B8, true, 0xFF00FF, {0x78, 0x56, 0x34, 0x12}, {0x78, 0x56, 0x34, 0x12}},
        {PF_X8R8G8B8, PF_R8G8B8, false, 0, {0x78, 0x56, 0x34, 0x12}, {0x78, 0x56, 0x34}},
        {PF_X8R8G8B8, PF_A1R5G5B5, false, 0, {0xFF, 0xFF, 0xFF, 0x00}, {0xFF, 0x7F}},
        {PF_X8R8G8B8, PF_A1R5G5B5, true, 0xFF00FF, {0xFF, 0xFF, 0xFF, 0x00}, {0xFF, 0xFF}},
        {PF_X8R8G8B8, PF_A1R5G5B5, true, 0xFF00FF, {0xFF, 0x00, 0xFF, 0x12}, {0x1F, 0x7C}},
        {PF_X8R8G8B8, PF_X1R5G5B5, false, 0, {0x00, 0x00, 0xFF, 0x00}, {0x00, 0x7C}},
        {PF_X8R8G8B8, PF_R5G6B5, false, 0, {0x00, 0xFF, 0x00, 0x00}, {0xE0, 0x07}},
        {PF_X8R8G8B8, PF_A8, false, 0xFF00FF, {0xFF, 0x00, 0xFF, 0x12}, {0xFF}},
        {PF_X8R8G8B8, PF_A8, true, 0xFF00FF, {0xFF, 0x00, 0xFF, 0x12}, {0x00}},
        {PF_X8R8G8B8, PF_A8, true, 0xFF00FF, {0x00, 0x00, 0x00, 0x00}, {0xFF}},
        {PF_X8R8G8B8, PF_A4R4G4B4, false, 0xFF8040, {0x40, 0x80, 0xFF, 0x00}, {0x84, 0xFF}},
        {PF_X8R8G8B8, PF_A4R4G4B4, true, 0xFF8040, {0x40, 0x80, 0xFF, 0x00}, {0x84, 0x0F}},

        {PF_A8R8G8B8, PF_A8R8G8B8, true, 0xFF00FF, {0xFF, 0x00, 0xFF, 0x80}, {0xFF, 0x00, 0xFF, 0x00}},
        {PF_A8R8G8B8, PF_A8R8G8B8, true, 0xFF00FF, {0x56, 0x34, 0x12, 0x80}, {0x56, 0x34, 0x12, 0x80}},
        {PF_A8R8G8B8, PF_A1R5G5B5, false, 0, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0x7F}},
        {PF_A8R8G8B8, PF_A1R5G5B5, true, 0, {0xFF, 0xFF, 0xFF, 0x00}, {0xFF, 0xFF}},
        {PF_A8R8G8B8, PF_X1R5G5B5, false, 0, {0x00, 0x00, 0xFF, 0x80}, {0x00, 0x7C}},
        {PF_A8R8G8B8, PF_R5G6B5, false, 0, {0x00, 0x00, 0xFF, 0x80}, {0x00, 0xF8}},
        {PF_A8R8G8B8, PF_A8, false, 0xFF0000, {0x00, 0x00, 0xFF, 0x80}, {0x80}},
        {PF_A8R8G8B8, PF_A8, true, 0xFF0000, {0x00, 0x00, 0xFF, 0x80}, {0x00}},
        {PF_A8R8G8B8, PF_A4R4G4B4, true, 0xFF8040, {0x40, 0x80, 0xFF, 0x80}, {0x84, 0x8F}},
        {PF_A8R8G8B8, PF_R8G8B8, false, 0, {0x56, 0x34, 0x12, 0x80}, {0x56, 0x34, 0x12}},

        {PF_A8, PF_A8R8G8B8, false, 0, {0x80}, {0xFF, 0xFF, 0xFF, 0x80}},
        {PF_A8, PF_A8, true, 0, {0x5A}, {0x5A}},
        {PF_A8, PF_X1R5G5B5, false, 0, {0x01}, {0xFF, 0x7F}},
        {PF_A8, PF_X1R5G5B5, false, 0, {0x00}, {0x00, 0x00}},
        {PF_A8, PF_R5G6B5, false, 0, {0x01}, {0x1F, 0xF8}}, // magenta, not white
        {PF_A8, PF_R5G6B5, false, 0, {0x00}, {0x00, 0x00}},

        {PF_P4, PF_P8, false, 0, {0x10}, {0x01}},
        {PF_P4, PF_X1R5G5B5, false, 0, {0x10}, {0x01, 0x7E}},
        {PF_P4, PF_R5G6B5, false, 0, {0x10}, {0x01, 0xFC}},
        {PF_P4, PF_R8G8B8, false, 0, {0x10}, {kBlue, kGreen, kRed}},
        {PF_P4, PF_X8R8G8B8, false, 0, {0x10}, {kBlue, kGreen, kRed, 0xFF}},

        {PF_P1, PF_P8, false, 0, {0x80}, {0x01}},
        {PF_P1, PF_X1R5G5B5, false, 0, {0x80}, {0x01, 0x7E}},
        {PF_P1, PF_R5G6B5, false, 0, {0x80}, {0x01, 0xFC}},
        {PF_P1, PF_R8G8B8, false, 0, {0x80}, {kBlue, kGreen, kRed}},
        {PF_P1, PF_X8R8G8B8, false, 0, {0x80}, {kBlue, kGreen, kRed, 0xFF}},
    };
    return cases;
}

// Sends each row through a fresh source and target, so no row can see bytes left by the one before
// it.
TEST(ConvertInto, EveryRuleWritesWhatItsRowSays) {
    for (const RuleCase& c : RuleCases()) {
        SCOPED_TRACE(::testing::Message() << c.source << " -> " << c.target << " flag " << c.keyFlag << " key "
                                          << std::hex << c.key << " pixel " << u32(c.pixel[0]));
        CImageData source, target;
        MakeSource(source, c.source, c.pixel);
        ASSERT_TRUE(target.CreateData(1, 1, c.target));
        // This has to follow CreateData, which hands out zeroed pixels. On those, a skipped byte
        // would look like a written zero.
        std::fill(target.GetData(), target.GetData() + target.DataSize(), kSentinel);
        ASSERT_TRUE(source.ConvertInto(&target, c.keyFlag, c.key));
        // Comparing the whole buffer also checks its size, since a vector of another length is
        // unequal.
        EXPECT_EQ(c.expected, std::vector<u8>(target.GetData(), target.GetData() + target.DataSize()));
    }
}

// Tries the format codes 1 to 13 against each other, with and without the key flag, and compares
// the outcome with the pairs found in the table.
TEST(ConvertInto, ExactlyTheTablesPairsConvertAndRefusedPairsWriteNothing) {
    std::set<std::pair<u32, u32>> rules;
    // Several rows may share a pair, differing in flag, key or pixel; the set keeps each pair
    // once.
    for (const RuleCase& c : RuleCases()) rules.insert({c.source, c.target});
    // Pins the number of distinct pairs. Without it, deleting the last row of a pair would surface
    // only as an unexpected success further down, and a new pair has to raise the number.
    ASSERT_EQ(51u, rules.size());

    CaptureMonitor monitor;
    for (int keyFlag = 0; keyFlag < 2; ++keyFlag) {
        for (u32 s = 1; s <= 13; ++s) {
            for (u32 t = 1; t <= 13; ++t) {
                SCOPED_TRACE(::testing::Message() << s << " -> " << t << " flag " << keyFlag);
                CImageData source, target;
                // Codes without a row size, such as PF_P2, still have to be created successfully.
                // They hold no bytes, so the fill and the sentinel loop below run over nothing for
                // them.
                ASSERT_TRUE(source.CreateData(2, 2, s));
                ASSERT_TRUE(target.CreateData(2, 2, t));
                std::fill(target.GetData(), target.GetData() + target.DataSize(), kSentinel);
                // A pair from the table converts with either flag value. Equal formats without the
                // flag are a plain copy and need no row; with the flag they need one. So 5 to 5
                // succeeds without the flag and is refused with it, while PF_A8 to PF_A8 succeeds
                // both ways.
                const bool expected = rules.count({s, t}) != 0 || (s == t && !keyFlag);
                // Drops what earlier pairs logged, so that the comparison below sees the lines of
                // this call alone.
                monitor.Clear();
                ASSERT_EQ(expected, source.ConvertInto(&target, keyFlag != 0, 0));
                if (expected) continue;
                for (u32 i = 0; i < target.DataSize(); ++i) ASSERT_EQ(kSentinel, target.GetData()[i]);
                // Comparing the full list demands exactly one message for each refused pair, with
                // the source code named first.
                EXPECT_EQ((std::vector<std::string>{"CImageData::ConvertInto missing conversion code from " +
                                                    std::to_string(s) + " to " + std::to_string(t) + "\n"}),
                          monitor.Texts());
            }
        }
    }
}

// Runs all 32 values of a five-bit channel through the widening to eight and to six bits, with one
// column for each value and one row for each channel.
TEST(ConvertInto, FiveBitChannelsWidenByTheirFormulasForEveryValue) {
    CImageData source, wide, green;
    ASSERT_TRUE(source.CreateData(32, 3, PF_X1R5G5B5));
    for (u32 c = 0; c < 32; ++c) {
        // Row 0 carries the value in red, row 1 in green and row 2 in blue. The other two channels
        // stay 0, so a value landing in the wrong channel shows up.
        const u32 pixels[3] = {c << 10, c << 5, c};
        for (s32 y = 0; y < 3; ++y) {
            // The pixel is stored low byte first, whatever the byte order of the machine.
            source.PixelPointer(c, y)[0] = u8(pixels[y]);
            source.PixelPointer(c, y)[1] = u8(pixels[y] >> 8);
        }
    }
    ASSERT_TRUE(wide.CreateData(32, 3, PF_R8G8B8));
    ASSERT_TRUE(green.CreateData(32, 3, PF_R5G6B5));
    ASSERT_TRUE(source.ConvertInto(&wide, false, 0));
    ASSERT_TRUE(source.ConvertInto(&green, false, 0));
    for (u32 c = 0; c < 32; ++c) {
        SCOPED_TRACE(c);
        // Widening to eight bits truncates: 16 gives 4080 / 31 = 131, where repeating the high
        // bits would give 132. The byte indexes run 2, 1, 0 because PF_R8G8B8 stores blue first.
        EXPECT_EQ(c * 255 / 31, wide.PixelPointer(c, 0)[2]); // red
        EXPECT_EQ(c * 255 / 31, wide.PixelPointer(c, 1)[1]); // green
        EXPECT_EQ(c * 255 / 31, wide.PixelPointer(c, 2)[0]); // blue
        const u8* p = green.PixelPointer(c, 1);
        // Widening green to six bits rounds to nearest, unlike the eight-bit case: 20 gives 1275 /
        // 31 = 41, where truncation would give 40. The shift and mask pick green out of bits 5 to
        // 10.
        EXPECT_EQ((c * 63 + 15) / 31, ((p[0] | (p[1] << 8)) >> 5) & 0x3F);
    }
}

// With the palette removed, an index is used directly as the grey level in all three channels.
TEST(ConvertInto, PaletteSourcesWithoutAPaletteReadTheGreyRamp) {
    CImageData p8, p4, target;
    ASSERT_TRUE(p8.CreateData(1, 1, PF_P8));
    ASSERT_TRUE(p8.SetPalette(nullptr));
    p8.GetData()[0] = 0x80;
    ASSERT_TRUE(target.CreateData(1, 1, PF_R8G8B8));
    ASSERT_TRUE(p8.ConvertInto(&target, false, 0));
    EXPECT_EQ((std::vector<u8>{0x80, 0x80, 0x80}), std::vector<u8>(target.GetData(), target.GetData() + 3));

    ASSERT_TRUE(p4.CreateData(1, 1, PF_P4));
    ASSERT_TRUE(p4.SetPalette(nullptr));
    // The high nibble selects index 15, which comes out as 0x0F and not as white: the ramp is not
    // stretched to the 16 entries of a four-bit image.
    p4.GetData()[0] = 0xF0;
    ASSERT_TRUE(p4.ConvertInto(&target, false, 0));
    EXPECT_EQ((std::vector<u8>{0x0F, 0x0F, 0x0F}), std::vector<u8>(target.GetData(), target.GetData() + 3));
}

// Packs indexes by hand and expects them back one to a byte. In both formats the leftmost pixel
// sits in the highest bits, and each row starts on a new byte.
TEST(ConvertInto, SubBytePixelsAreReadLeftPixelFirstFromTheOrigin) {
    // Both widths end inside a byte. Five pixels take 3 bytes in PF_P4 and 1 in PF_P1, nine take 5
    // and 2, so the wider image also makes PF_P1 cross a byte boundary.
    for (s32 width : {5, 9}) {
        SCOPED_TRACE(width);
        CImageData p4, p1, target;
        ASSERT_TRUE(p4.CreateData(width, 2, PF_P4));
        ASSERT_TRUE(p1.CreateData(width, 2, PF_P1));
        std::vector<u8> expected4, expected1;
        for (s32 y = 0; y < 2; ++y) {
            for (s32 x = 0; x < width; ++x) {
                // Neighbouring pixels get different indexes, so swapped nibbles cannot pass: row 1
                // starts with 7 and 10, packed as 0x7A.
                u8 index = static_cast<u8>((x * 3 + y * 7) & 0xF);
                p4.RowPointer(y)[x / 2] |= (x & 1) ? index : index << 4;
                u8 bit = static_cast<u8>((x + y) % 3 == 0);
                // Pixel 0 goes to bit 7. In row 0 the pixels 0, 3 and 6 are set, which makes the
                // first byte 0x92 at width 9. The |= here and above relies on CreateData having
                // zeroed the rows.
                p1.RowPointer(y)[x / 8] |= bit << (7 - x % 8);
                expected4.push_back(index);
                expected1.push_back(bit);
            }
        }
        // A PF_P8 target receives the indexes themselves, so no palette colour enters the
        // comparison.
        ASSERT_TRUE(target.CreateData(width, 2, PF_P8));
        // x and y are ignored for these sources: the rows come from the image's origin.
        ASSERT_TRUE(p4.ConvertInto(&target, false, 0, 1, 1, width, 2));
        EXPECT_EQ(expected4, std::vector<u8>(target.GetData(), target.GetData() + target.DataSize()));
        ASSERT_TRUE(p1.ConvertInto(&target, false, 0));
        EXPECT_EQ(expected1, std::vector<u8>(target.GetData(), target.GetData() + target.DataSize()));
    }
}

// Equal formats copy the rows of the rectangle, each found through the source's own pitch and
// packed into the target's.
TEST(ConvertInto, SameFormatWithoutTheFlagCopiesTheRectangleRows) {
    CImageData source, target;
    // A row has 9 bytes of pixels in a pitch of 12, so mistaking the row size for the pitch would
    // shift the second copied row.
    ASSERT_TRUE(source.CreateData(3, 3, PF_R8G8B8, 12));
    // Each byte holds its own offset, so the copied values tell where they were read.
    for (u32 i = 0; i < source.DataSize(); ++i) source.GetData()[i] = static_cast<u8>(i);
    ASSERT_TRUE(target.CreateData(2, 2, PF_R8G8B8));
    std::fill(target.GetData(), target.GetData() + target.DataSize(), kSentinel);
    ASSERT_TRUE(source.ConvertInto(&target, false, 0, 1, 1, 2, 2));
    // The rectangle starts at 1 * 12 + 1 * 3 = 15 and takes 6 bytes; its second row starts one
    // pitch later, at 27.
    const std::vector<u8> expected = {15, 16, 17, 18, 19, 20, 27, 28, 29, 30, 31, 32};
    EXPECT_EQ(expected, std::vector<u8>(target.GetData(), target.GetData() + target.DataSize()));

    CaptureMonitor monitor;
    // The rectangle that was just copied is refused once the flag is set, because the table has no
    // keyed rule from PF_R8G8B8 to itself.
    EXPECT_FALSE(source.ConvertInto(&target, true, 0, 1, 1, 2, 2));
    EXPECT_FALSE(source.ConvertInto(nullptr, false, 0));
    EXPECT_EQ((std::vector<std::string>{"CImageData::ConvertInto missing conversion code from 5 to 5\n",
                                        "CImageData::ConvertInto no targetdata\n"}),
              monitor.Texts());
}

// The rectangle is first cut to the source and what remains must fit the target; a negative origin
// is refused, not cut.
TEST(ConvertInto, RectanglesAreCutToTheSourceAndMustFitTheTarget) {
    CImageData source, small, target;
    ASSERT_TRUE(source.CreateData(4, 4, PF_X8R8G8B8));
    // The blue byte holds the pixel's number, y * 4 + x. Blue is byte 0 in both formats, so the
    // number can be read straight from the converted pixel.
    for (s32 y = 0; y < 4; ++y)
        for (s32 x = 0; x < 4; ++x) source.PixelPointer(x, y)[0] = static_cast<u8>(y * 4 + x);
    ASSERT_TRUE(small.CreateData(2, 2, PF_R8G8B8));
    ASSERT_TRUE(target.CreateData(4, 4, PF_R8G8B8));

    CaptureMonitor monitor;
    EXPECT_FALSE(source.ConvertInto(&small, false, 0)); // the whole 4 x 4 does not fit
    // The target is large enough here, so the negative x alone causes the refusal.
    EXPECT_FALSE(source.ConvertInto(&target, false, 0, -1, 0, 2, 2));
    EXPECT_EQ(2u, monitor.Texts().size());
    // The refused call must not have converted even the part that would have fitted: the small
    // image still has its zeroes from CreateData.
    for (u32 i = 0; i < small.DataSize(); ++i) ASSERT_EQ(0, small.GetData()[i]);

    // A rectangle reaching past the source's edge converts the part inside it.
    ASSERT_TRUE(source.ConvertInto(&small, false, 0, 3, 3, 5, 5));
    // Only pixel (3, 3), number 15, lies inside the source. The next target pixel, at byte 3, is
    // left at 0.
    EXPECT_EQ(15, small.GetData()[0]);
    EXPECT_EQ(0, small.GetData()[3]);
    ASSERT_TRUE(source.ConvertInto(&small, false, 0, 2, 1, 2, 2));
    // Columns 2 and 3 of source row 1 are the pixels 1 * 4 + 2 = 6 and 7, and of row 2 they are 10
    // and 11.
    EXPECT_EQ((std::vector<u8>{6, 7}), (std::vector<u8>{small.PixelPointer(0, 0)[0], small.PixelPointer(1, 0)[0]}));
    EXPECT_EQ((std::vector<u8>{10, 11}), (std::vector<u8>{small.PixelPointer(0, 1)[0], small.PixelPointer(1, 1)[0]}));
}

// When nothing has to change, the call succeeds without new memory and without storing the key it
// was given. Callers may therefore still hold the old pixel pointer.
TEST(ConvertSelfTo, SameFormatWithoutAKeyIsANoOp) {
    CImageData image;
    ASSERT_TRUE(image.CreateData(2, 2, PF_R5G6B5));
    u8* pixels = image.GetData();
    EXPECT_TRUE(image.ConvertSelfTo(PF_R5G6B5, 0, false, 0x123456));
    EXPECT_TRUE(image.ConvertSelfTo(PF_R5G6B5, 0, true, 0x123456)); // no alpha to key
    EXPECT_EQ(pixels, image.GetData());
    EXPECT_EQ(0u, image.GetColourKey());
}

// Chains three conversions on one image, so each step starts from the result of the one before.
TEST(ConvertSelfTo, ConvertsInPlaceAndRecordsTheKey) {
    CImageData image;
    ASSERT_TRUE(image.CreateData(2, 1, PF_A8R8G8B8));
    const u8 pixels[] = {0xFF, 0x00, 0xFF, 0x80, 0x01, 0x02, 0x03, 0x80};
    std::copy(pixels, pixels + 8, image.GetData());
    // The format stays the same, but with alpha and the flag set the conversion does run: the
    // first pixel matches the key and its alpha 0x80 becomes 0, the second keeps its own.
    ASSERT_TRUE(image.ConvertSelfTo(PF_A8R8G8B8, 0, true, 0xFF00FF));
    EXPECT_EQ(0x00FF00FFu, image.GetPixel(0, 0));
    EXPECT_EQ(0x80030201u, image.GetPixel(1, 0));
    EXPECT_EQ(0xFF00FFu, image.GetColourKey());

    // The key is stored even though the flag is off, unlike in the no-op case above. A pitch of 0
    // asks for packed rows, here 2 * 2 = 4 bytes.
    ASSERT_TRUE(image.ConvertSelfTo(PF_R5G6B5, 0, false, 7));
    EXPECT_EQ(static_cast<u32>(PF_R5G6B5), image.GetFormat());
    EXPECT_EQ(4, image.GetPitch());
    EXPECT_EQ(4u, image.GetRowBytes());
    EXPECT_EQ(7u, image.GetColourKey());
    EXPECT_TRUE(image.OwnsData());
    // PF_R5G6B5 has no alpha, so the pixel that was keyed out reads as opaque again.
    EXPECT_EQ(0xFFFF00FFu, image.GetPixel(0, 0));

    // A pitch given explicitly is kept even though the row needs only 4 bytes.
    ASSERT_TRUE(image.ConvertSelfTo(PF_X1R5G5B5, 10, false, 0));
    EXPECT_EQ(10, image.GetPitch());
    EXPECT_EQ(0xFFFF00FFu, image.GetPixel(0, 0));
}

// Both ways to fail must leave pixels, format, pitch, width and key alone, so the old image may
// only be given up once the new one is complete.
TEST(ConvertSelfTo, AFailedConversionLeavesTheImageAsItWas) {
    // The first case has no conversion rule. The second has one, and fails because four rows of
    // the huge pitch cannot be allocated.
    const struct {
        u32 format;
        s32 pitch;
        const char* log;
    } cases[] = {
        {PF_P8, 0, "CImageData::ConvertSelfTo Unsupported Conversion 4 to 1 (1,ff).\n\n"},
        {PF_X1R5G5B5, 0x7FFFFFFF, "[Error]ImageData::ConvertSelfTo new failed to alloc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CImageData image;
        ASSERT_TRUE(image.CreateData(4, 4, PF_R5G6B5));
        image.GetData()[0] = 0x5A;
        // Differs from the key passed below, so storing the new key too early would be noticed.
        image.SetColourKey(3);
        u8* pixels = image.GetData();
        CaptureMonitor monitor;
        EXPECT_FALSE(image.ConvertSelfTo(c.format, c.pitch, true, 0xFF));
        EXPECT_EQ(pixels, image.GetData());
        EXPECT_EQ(static_cast<u32>(PF_R5G6B5), image.GetFormat());
        EXPECT_EQ(8, image.GetPitch());
        EXPECT_EQ(4, image.GetWidth());
        EXPECT_EQ(3u, image.GetColourKey());
        EXPECT_EQ(0x5A, image.GetData()[0]);
        // Has to be an ASSERT: back() on an empty list is undefined.
        ASSERT_FALSE(monitor.Texts().empty());
        // A result of 0 from find means the last message starts with the expected text; what
        // follows it, and any message before it, is left open.
        EXPECT_EQ(0u, monitor.Texts().back().find(c.log)) << monitor.Texts().back();
    }
}

// Image data that shows pixels and a palette it does not own, as a surface over
// foreign memory does.
struct ForeignImage : CImageData {
    // Sets palette_ directly because SetPalette refuses a palette on attached pixels. Nothing is
    // copied here, so both arguments have to outlive the image.
    ForeignImage(u8* pixels, CPalette* palette) {
        AttachData(2, 1, 0, PF_P8, pixels);
        palette_ = palette;
    }
};

// The pixels and the palette live on the stack, so freeing either of them during the conversion or
// in the destructor would be an error. Afterwards the image owns new pixels.
TEST(ConvertSelfTo, ForeignPixelsAndPalettesAreLeftToTheirOwner) {
    u8 pixels[2] = {1, 0};
    CPalette palette;
    palette.SetColor(1, 0xFF, 0, 0);
    ForeignImage image(pixels, &palette);
    ASSERT_TRUE(image.ConvertSelfTo(PF_R8G8B8, 0, false, 0));
    EXPECT_TRUE(image.OwnsData());
    EXPECT_EQ(nullptr, image.GetPalette());
    EXPECT_EQ(0xFFFF0000u, image.GetPixel(0, 0));
    // The conversion must write to new memory, not over the caller's two bytes, and must leave the
    // caller's palette as it was.
    EXPECT_EQ(1, pixels[0]);
    EXPECT_EQ(0xFF0000u, palette.GetRgb(1));
}

// Going from PF_P4 to PF_P8 keeps the indexes and moves the colours to a palette of 256 entries,
// up from 16.
TEST(ConvertSelfTo, SubBytePalettesCarryTheirColoursIntoP8) {
    CImageData image;
    ASSERT_TRUE(image.CreateData(3, 1, PF_P4));
    image.GetPalette()->SetColor(2, 10, 20, 30);
    image.GetData()[0] = 0x02; // pixels 0 and 2
    ASSERT_TRUE(image.ConvertSelfTo(PF_P8, 0, false, 0));
    ASSERT_NE(nullptr, image.GetPalette());
    EXPECT_EQ(256u, image.GetPalette()->GetCount());
    // The low nibble, index 2, is the right-hand pixel of the byte, and its colour 10, 20, 30
    // reads as 0A 14 1E.
    EXPECT_EQ(0xFF0A141Eu, image.GetPixel(1, 0));
    EXPECT_EQ(0xFF000000u, image.GetPixel(0, 0));
}

} // namespace
