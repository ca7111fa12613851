// The screenshot file: header, pixel conversions and the bottom-up row order, read back
// by a TGA reader of the test's own.
#include "quellax/graphics/ImageData.h"
#include "quellax/lumagon/Screenshot.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each case isolates one part of the conversion. In 0x0821 red, green and blue are all 1, so the
// five-bit channels give 1 * 255 / 31 = 8 and the six-bit green gives 1 * 255 / 63 = 4. In the
// X1R5G5B5 cases 0x7FFF is white with the top bit clear and 0xFC00 is red with it set, so that bit
// must not reach a colour.
TEST(Screenshot, SixteenBitPixelsWidenByIntegerDivision) {
    const struct {
        u32 format;
        u16 pixel;
        u8 b, g, r;
    } cases[] = {
        {PF_R5G6B5, 0xF800, 0, 0, 255},   {PF_R5G6B5, 0x07E0, 0, 255, 0}, {PF_R5G6B5, 0x001F, 255, 0, 0},
        {PF_R5G6B5, 0x0821, 8, 4, 8},     {PF_X1R5G5B5, 0x7FFF, 255, 255, 255},
        {PF_X1R5G5B5, 0xFC00, 0, 0, 255}, {PF_X1R5G5B5, 0x0421, 8, 8, 8},
    };
    for (const auto& c : cases) {
        // The row is built low byte first, the order in which a 16-bit pixel lies in memory.
        const u8 row[2] = {static_cast<u8>(c.pixel), static_cast<u8>(c.pixel >> 8)};
        u8 out[3];
        Screenshot::ConvertRow(row, 1, c.format, out);
        EXPECT_EQ(c.b, out[0]) << std::hex << c.pixel;
        EXPECT_EQ(c.g, out[1]) << std::hex << c.pixel;
        EXPECT_EQ(c.r, out[2]) << std::hex << c.pixel;
    }
}

TEST(Screenshot, TheHeaderOf640By480) {
    u8 header[Screenshot::kHeaderSize];
    Screenshot::Header(header, 640, 480);
    // Sizes are stored low byte first: 640 is 0x0280 and 480 is 0x01E0. The height appears twice,
    // first as the vertical origin. The 2 marks uncompressed true colour and 0x18 is 24 bits per
    // pixel.
    const u8 expected[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x01, 0x80, 0x02, 0xE0, 0x01, 0x18, 0};
    // The explicit lengths keep the zero bytes, at which a plain C string would end.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(expected), sizeof(expected)),
              std::string(reinterpret_cast<const char*>(header), sizeof(header)));
}

// An uncompressed 24-bit TGA read on its own: width, height and the pixels as 0xRRGGBB
// from the first stored row (the bottom one) on.
struct Tga {
    int width = 0, height = 0;
    std::vector<u32> pixels;
};

// Appends to out.pixels, so the caller passes a fresh Tga.
bool ReadTga(const std::string& bytes, Tga& out) {
    if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 24) return false;
    auto u16At = [&](std::size_t at) { return u8(bytes[at]) | u8(bytes[at + 1]) << 8; };
    out.width = u16At(12);
    out.height = u16At(14);
    // An exact match refuses cut-off and overlong files, and keeps the reads at + 1 and at + 2
    // below inside the string.
    if (bytes.size() != 18 + std::size_t(3) * out.width * out.height) return false;
    for (std::size_t at = 18; at < bytes.size(); at += 3)
        out.pixels.push_back(u8(bytes[at]) | u8(bytes[at + 1]) << 8 | u32(u8(bytes[at + 2])) << 16);
    return true;
}

TEST(Screenshot, RowsAreWrittenFromTheBottomUp) {
    ScratchFolder folder("screenshot_tests");
    // Two rows of 32-bit pixels, each row padded to 12 bytes: top red, bottom blue.
    const u8 bits[] = {0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0xEE, 0xEE, 0xEE, 0xEE,
                       0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE};
    // A row holds 8 bytes of pixels but the pitch is 12. Stepping by the width instead would bring
    // the 0xEE padding into the picture.
    ASSERT_TRUE(Screenshot::Write(folder.Path("shot1.tga").c_str(), 2, 2, PF_X8R8G8B8, bits, 12));
    Tga tga;
    ASSERT_TRUE(ReadTga(folder.ReadFile("shot1.tga"), tga));
    EXPECT_EQ(2, tga.width);
    EXPECT_EQ(2, tga.height);
    EXPECT_EQ((std::vector<u32>{0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000}), tga.pixels);
}

TEST(Screenshot, AFormatItCannotConvertWritesNoFile) {
    ScratchFolder folder("screenshot_tests");
    const u8 bits[8] = {};
    for (u32 format : {u32(PF_A8R8G8B8), u32(PF_P8), u32(PF_A4R4G4B4), 0u}) {
        EXPECT_FALSE(Screenshot::Write(folder.Path("shot.tga").c_str(), 1, 1, format, bits, 8));
        EXPECT_FALSE(folder.Exists("shot.tga"));
    }
    EXPECT_TRUE(Screenshot::Write(folder.Path("shot.tga").c_str(), 1, 1, PF_R8G8B8, bits, 8));
    // One pixel takes three bytes after the header, with no row padding.
    EXPECT_EQ(18u + 3u, folder.ReadFile("shot.tga").size());
}

} // namespace
