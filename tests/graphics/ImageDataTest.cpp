/*
 * Checks the groundwork of CImageData: the size tables of the formats, allocation, addressing of
 * pixels, reading them as ARGB, and ownership. An image gets its pixels in one of two ways, and
 * the tests use both: CreateData allocates zeroed memory that the image owns, with a palette for
 * the indexed formats, while AttachData points it at memory that stays the caller's. Which of the
 * two was used decides what is freed later and whether SetPalette is accepted.
 */
#include "quellax/graphics/ImageData.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What one format code should give in each size function. The three row sizes are for widths of 1,
// 5 and 9 pixels, which make the sub-byte formats round up: five PF_P4 pixels take 3 bytes, nine
// PF_P1 pixels take 2.
struct FormatCase {
    u32 code;
    // The two bit counts differ for PF_X1R5G5B5 alone: 15 from the image, 16 from the static
    // function. The bytes per pixel are 0 for formats smaller than a byte, so they cannot serve to
    // compute a row size there.
    u32 bitsPerPixel, bitsFromFormat, bytesPerPixel;
    bool hasAlpha;
    u32 rowBytes1, rowBytes5, rowBytes9;
};

TEST(PixelFormat, TablesAgreeForEveryCode) {
    // The codes 0 and 10 give zero throughout. PF_P2 has a bit count but a row size of 0, so an
    // image of that format has no pixel memory.
    const FormatCase cases[] = {
        {0, 0, 0, 0, false, 0, 0, 0},
        {PF_P8, 8, 8, 1, false, 1, 5, 9},
        {PF_A1R5G5B5, 16, 16, 2, true, 2, 10, 18},
        {PF_X1R5G5B5, 15, 16, 2, false, 2, 10, 18},
        {PF_R5G6B5, 16, 16, 2, false, 2, 10, 18},
        {PF_R8G8B8, 24, 24, 3, false, 3, 15, 27},
        {PF_X8R8G8B8, 32, 32, 4, false, 4, 20, 36},
        {PF_A8R8G8B8, 32, 32, 4, true, 4, 20, 36},
        {PF_A8, 8, 8, 1, true, 1, 5, 9},
        {PF_A4R4G4B4, 16, 16, 2, true, 2, 10, 18},
        {10, 0, 0, 0, false, 0, 0, 0},
        {PF_P4, 4, 4, 0, false, 1, 3, 5},
        {PF_P1, 1, 1, 0, false, 1, 1, 2},
        {PF_P2, 2, 2, 0, false, 0, 0, 0},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.code);
        CImageData image;
        // Null pixels will do because only sizes are asked for; the width of 5 is what GetRowBytes
        // uses.
        image.AttachData(5, 1, 0, c.code, nullptr);
        EXPECT_EQ(c.bitsPerPixel, image.BitsPerPixel());
        EXPECT_EQ(c.bytesPerPixel, image.BytesPerPixel());
        EXPECT_EQ(c.bitsFromFormat, CImageData::BitsFromFormat(c.code));
        EXPECT_EQ(c.hasAlpha, CImageData::HasAlpha(c.code));
        EXPECT_EQ(c.rowBytes1, CImageData::RowBytesOf(c.code, 1));
        EXPECT_EQ(c.rowBytes5, image.GetRowBytes());
        EXPECT_EQ(c.rowBytes9, CImageData::RowBytesOf(c.code, 9));
    }
}

TEST(PixelFormat, BitCountsMapToTheStorageFormats) {
    // The index is the bit count. Where several formats share one, a format without alpha is
    // returned: 8 gives PF_P8 and not PF_A8, 32 gives PF_X8R8G8B8. Counts without a format give 0.
    const u32 expected[33] = {0, PF_P1, PF_P2, 0, PF_P4, 0, 0, 0, PF_P8, 0, 0, 0, 0, 0, 0, PF_X1R5G5B5, PF_R5G6B5,
                              0, 0, 0, 0, 0, 0, 0, PF_R8G8B8, 0, 0, 0, 0, 0, 0, 0, PF_X8R8G8B8};
    for (u32 bits = 0; bits <= 32; ++bits) EXPECT_EQ(expected[bits], CImageData::FormatFromBits(bits)) << bits;
}

TEST(ImageData, CreateDataAllocatesZeroedPixelsAndAPaletteBySize) {
    const struct {
        u32 format;
        u32 paletteEntries;
    } cases[] = {{PF_P8, 256}, {PF_P4, 16}, {PF_P2, 4}, {PF_P1, 2}, {PF_R5G6B5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CImageData image;
        ASSERT_TRUE(image.CreateData(9, 3, c.format));
        EXPECT_TRUE(image.OwnsData());
        // Without a pitch argument the rows are packed, so the pitch equals the row size.
        EXPECT_EQ(static_cast<s32>(image.GetRowBytes()), image.GetPitch());
        EXPECT_EQ(image.GetRowBytes() * 3, image.DataSize());
        for (u32 i = 0; i < image.DataSize(); ++i) ASSERT_EQ(0, image.GetData()[i]);
        if (c.paletteEntries) {
            ASSERT_NE(nullptr, image.GetPalette());
            EXPECT_EQ(c.paletteEntries, image.GetPalette()->GetCount());
        } else {
            EXPECT_EQ(nullptr, image.GetPalette());
        }
    }
    CImageData p2;
    // Creation succeeds although there is nothing to allocate, so callers cannot take success to
    // mean that GetData is non-null.
    ASSERT_TRUE(p2.CreateData(9, 3, PF_P2));
    EXPECT_EQ(0u, p2.DataSize());
    EXPECT_EQ(nullptr, p2.GetData());

    CImageData wide;
    ASSERT_TRUE(wide.CreateData(3, 2, PF_R8G8B8, 16));
    EXPECT_EQ(16, wide.GetPitch());
    EXPECT_EQ(9u, wide.GetRowBytes());
    // DataSize counts whole pitches, 2 * 16, and so includes the padding after each 9-byte row.
    EXPECT_EQ(32u, wide.DataSize());
}

TEST(ImageData, CreateDataRefusesSizesThatCannotBeRight) {
    // Several of these pass a 32-bit check: 40000 * 40000 * 3 is 4800000000, which wraps to
    // 505032704. The last one does not wrap but is 2^30 bytes plus one more row of 65536.
    const struct {
        s32 width, height, pitch;
        u32 format;
    } cases[] = {
        {40000, 40000, 0, PF_R8G8B8}, // wraps in 32 bits
        {0x7FFFFFFF, 2, 0, PF_A8R8G8B8},
        {0x40000001, 1, 0, PF_X8R8G8B8}, // row bytes wrap to 4 in 32 bits
        {-1, 10, 0, PF_P8},
        {10, -1, 0, PF_P8},
        {10, 10, -40, PF_P8},
        {10, 10, 9, PF_P8}, // rows would overlap past the end
        {16384, 16385, 0, PF_X8R8G8B8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CaptureMonitor monitor;
        CImageData image;
        // Starts from a valid image, so the checks below show that a refused call also drops the
        // old pixels and sizes.
        ASSERT_TRUE(image.CreateData(4, 4, PF_R5G6B5));
        EXPECT_FALSE(image.CreateData(c.width, c.height, c.format, c.pitch));
        EXPECT_EQ(nullptr, image.GetData());
        EXPECT_EQ(0, image.GetWidth());
        EXPECT_EQ(0, image.GetHeight());
        EXPECT_EQ(0u, image.DataSize());
        // An emptied image has no first pixel to fall back to, so the pointer is null and GetPixel
        // has to answer 0 without reading.
        EXPECT_EQ(nullptr, image.RowPointer(3));
        EXPECT_EQ(0u, image.GetPixel(1, 1));
        ASSERT_EQ(1u, monitor.Texts().size());
        EXPECT_EQ(0u, monitor.Texts()[0].find("[Error]ImageData::CreateData refused"));
    }
}

// A position outside the image yields the first pixel's address and not null, so a caller cannot
// detect the mistake from the result.
TEST(ImageData, PositionsOutsideFallBackToTheFirstPixel) {
    CImageData image;
    ASSERT_TRUE(image.CreateData(4, 3, PF_R8G8B8, 16));
    u8* data = image.GetData();
    EXPECT_EQ(data, image.PixelPointer(-1, 0));
    EXPECT_EQ(data, image.PixelPointer(4, 0));
    EXPECT_EQ(data, image.PixelPointer(0, 3));
    EXPECT_EQ(data, image.RowPointer(-1));
    EXPECT_EQ(data, image.RowPointer(3));
    // Row 2 starts at 2 * 16 = 32 and pixel 3 lies 3 * 3 = 9 bytes into it.
    EXPECT_EQ(data + 32 + 9, image.PixelPointer(3, 2));
    EXPECT_EQ(data + 16, image.RowPointer(1));

    CImageData nibbles;
    ASSERT_TRUE(nibbles.CreateData(5, 2, PF_P4));
    // For packed formats the pointer is to the byte holding the pixel: rows of five PF_P4 pixels
    // take 3 bytes, and pixel 3 is in the second byte of its row. Picking the right bits is left
    // to the caller.
    EXPECT_EQ(nibbles.GetData() + 3 + 1, nibbles.PixelPointer(3, 1));
    CImageData bits;
    ASSERT_TRUE(bits.CreateData(9, 2, PF_P1));
    EXPECT_EQ(bits.GetData() + 2 + 1, bits.PixelPointer(8, 1));
}

struct PixelCase {
    u32 format;
    std::vector<u8> bytes;
    u32 expected;
};

TEST(ImageData, GetPixelReadsEveryFormatAsArgb) {
    // Channels are widened to eight bits: 0xFC01 in PF_A1R5G5B5 has its alpha bit set, red 31 and
    // blue 1, giving FF FF 00 08. PF_A4R4G4B4 doubles each hex digit, 0x1234 to 0x11223344. PF_A8
    // returns its alpha in the lowest byte, PF_P8 without a palette returns the bare index, and
    // PF_X8R8G8B8 ignores its fourth byte and reads as opaque.
    const PixelCase cases[] = {
        {PF_A8, {0x5A}, 0x0000005A},
        {PF_P8, {0x07}, 0x00000007},
        {PF_A1R5G5B5, {0x01, 0xFC}, 0xFFFF0008},
        {PF_A1R5G5B5, {0x01, 0x7C}, 0x00FF0008},
        {PF_X1R5G5B5, {0x1F, 0x00}, 0xFF0000FF},
        {PF_R5G6B5, {0x20, 0x00}, 0xFF000400},
        {PF_R5G6B5, {0xFF, 0xFF}, 0xFFFFFFFF},
        {PF_R8G8B8, {0x01, 0x02, 0x03}, 0xFF030201},
        {PF_X8R8G8B8, {0x01, 0x02, 0x03, 0x04}, 0xFF030201},
        {PF_A8R8G8B8, {0x01, 0x02, 0x03, 0x04}, 0x04030201},
        {PF_A4R4G4B4, {0x34, 0x12}, 0x11223344},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.format);
        // A writable copy, because the image is attached to it directly. It is declared before the
        // image and so outlives it.
        std::vector<u8> pixel = c.bytes;
        CImageData image;
        image.AttachData(1, 1, 0, c.format, pixel.data());
        EXPECT_EQ(c.expected, image.GetPixel(0, 0));
    }

    CImageData indexed;
    ASSERT_TRUE(indexed.CreateData(2, 1, PF_P8));
    indexed.GetPalette()->SetColor(200, 1, 2, 3);
    indexed.GetData()[1] = 200;
    EXPECT_EQ(0xFF010203u, indexed.GetPixel(1, 0));
    EXPECT_EQ(0xFF000000u, indexed.GetPixel(0, 0));
    // A pixel past the end of a small palette reads black.
    CPalette* small = new CPalette;
    // Allocated with new because an accepted palette passes to the image. The pixel still holds
    // index 200, far beyond the four entries.
    small->Create(4);
    ASSERT_TRUE(indexed.SetPalette(small));
    EXPECT_EQ(0xFF000000u, indexed.GetPixel(1, 0));
}

TEST(ImageData, GetPixelLogsTheFormatsItCannotRead) {
    CaptureMonitor monitor;
    CImageData image;
    ASSERT_TRUE(image.CreateData(8, 1, PF_P1));
    EXPECT_EQ(0u, image.GetPixel(0, 0));
    EXPECT_EQ((std::vector<std::string>{"CImageData::GetPixel unsupported format 12\n\n"}), monitor.Texts());
}

TEST(ImageData, CopyHasTheRowSizeAsPitchAndItsOwnPalette) {
    CImageData source;
    ASSERT_TRUE(source.CreateData(3, 2, PF_P8, 8));
    // Each byte is its offset plus 1, so row 1 starts with 9 after the pitch of 8, and bytes 4 to
    // 8 are padding that the copy must leave out.
    for (u32 i = 0; i < source.DataSize(); ++i) source.GetData()[i] = static_cast<u8>(i + 1);
    source.GetPalette()->SetColor(4, 9, 8, 7);
    source.SetColourKey(0x123456);

    CImageData copy(source);
    EXPECT_EQ(3, copy.GetPitch());
    EXPECT_EQ(3, copy.GetWidth());
    EXPECT_EQ(2, copy.GetHeight());
    EXPECT_EQ(0x123456u, copy.GetColourKey());
    const u8 rows[] = {1, 2, 3, 9, 10, 11};
    EXPECT_TRUE(std::equal(rows, rows + 6, copy.GetData()));
    ASSERT_NE(nullptr, copy.GetPalette());
    // The palettes must be two objects: both images own theirs, and a shared one would be freed
    // twice.
    EXPECT_NE(source.GetPalette(), copy.GetPalette());
    EXPECT_EQ(0x090807u, copy.GetPalette()->GetRgb(4));
}

TEST(ImageData, AttachedPixelsAndPalettesStayTheCallers) {
    u8 pixels[8] = {};
    CPalette* mine = new CPalette;
    {
        CImageData image;
        ASSERT_TRUE(image.CreateData(2, 2, PF_R5G6B5));
        // Attaching replaces the pixels the image allocated itself. From here on it owns nothing,
        // and SetPalette answers false.
        image.AttachData(2, 2, 0, PF_R5G6B5, pixels);
        EXPECT_FALSE(image.OwnsData());
        EXPECT_EQ(4, image.GetPitch());
        EXPECT_FALSE(image.SetPalette(mine));
        EXPECT_EQ(nullptr, image.GetPalette());
    }
    delete mine; // still the caller's after a refused SetPalette
    CImageData owning;
    ASSERT_TRUE(owning.CreateData(2, 2, PF_P8));
    CPalette* palette = owning.GetPalette();
    EXPECT_TRUE(owning.SetPalette(palette)); // the same palette again is kept, not freed
    EXPECT_EQ(palette, owning.GetPalette());
    // Null is a valid argument on an owning image and removes its palette.
    EXPECT_TRUE(owning.SetPalette(nullptr));
    EXPECT_EQ(nullptr, owning.GetPalette());
}

} // namespace
