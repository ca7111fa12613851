/*
 * Checks CImage, which holds tightly packed pixels of a given bit depth with a key colour: its row
 * size, its construction from CImageData and from another CImage, its key colour conversion and
 * its file output. SaveAt writes one image record to an open handle, and Save wraps the same
 * record in a header and optional trailing blocks. Failures are reported as text, which a
 * CaptureMonitor collects while it is in scope, so it is created just before the calls whose
 * messages are counted.
 */
#include "quellax/graphics/Image.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/graphics/Palette.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Appending one char at a time keeps zero bytes, which would end a string built from a literal.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += char(b);
    return out;
}

// Rows are rounded up to whole bytes and no further: 5 pixels of 4 bits are 20 bits, so 3 bytes,
// and 5 pixels of 24 bits stay at 15 bytes. Depth 15 takes two bytes a pixel, like 16.
TEST(Image, RowBytesByDepth) {
    const struct {
        u32 bits, width, rowBytes;
    } cases[] = {{15, 5, 10}, {4, 5, 3}, {4, 3, 2}, {1, 9, 2}, {1, 3, 1}, {2, 5, 2}, {8, 5, 5},
                 {16, 5, 10}, {24, 5, 15}, {32, 5, 20}, {8, 0, 0}};
    for (const auto& c : cases) {
        CImage image(s32(c.width), 3, c.bits, 0);
        EXPECT_EQ(c.rowBytes, image.RowBytes()) << c.bits << " bits, " << c.width << " wide";
        EXPECT_EQ(c.rowBytes * 3, image.GetDataSize());
    }
}

TEST(Image, FromImageDataOfEveryDepthCopiesOnlyThePixelsOfPaddedRows) {
    const struct {
        u32 format, bits;
    } cases[] = {{PF_P1, 1}, {PF_P4, 4}, {PF_P8, 8}, {PF_A8, 8}, {PF_X1R5G5B5, 15}, {PF_A1R5G5B5, 16},
                 {PF_R5G6B5, 16}, {PF_R8G8B8, 24}, {PF_X8R8G8B8, 32}, {PF_A8R8G8B8, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Rows padded by 5 bytes, as locked or attached memory has them.
        const s32 width = 7, height = 3;
        const u32 rowBytes = CImageData::RowBytesOf(c.format, width);
        const s32 pitch = s32(rowBytes) + 5;
        std::vector<u8> pixels(size_t(pitch) * height);
        // The step of 7 shares no factor with 256, so the values do not repeat within a buffer,
        // which is at most 33 * 3 = 99 bytes. A copy that ignored the pitch would therefore show.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = u8(i * 7 + 1);
        CImageData data;
        data.AttachData(width, height, pitch, c.format, pixels.data());
        // Set to a nonzero value to show that the image does not take it over: its key colour is 0
        // below.
        data.SetColourKey(0x123456);

        CImage image(data);
        EXPECT_EQ(c.bits, image.GetBitsPerPixel());
        EXPECT_EQ(7u, image.GetWidth());
        EXPECT_EQ(3u, image.GetHeight());
        EXPECT_EQ(0u, image.GetKeyColour());
        // Asserted because the loop below uses rowBytes to index the image's own data.
        ASSERT_EQ(rowBytes, image.RowBytes());
        for (s32 y = 0; y < height; ++y)
            for (u32 i = 0; i < rowBytes; ++i)
                ASSERT_EQ(pixels[size_t(pitch) * y + i], image.GetData()[rowBytes * y + i]) << y << "," << i;
    }
}

TEST(Image, FromImageDataRefusesFormatsAndSizesItCannotHold) {
    CaptureMonitor monitor;
    CImageData nibbles;
    nibbles.CreateData(2, 2, PF_A4R4G4B4);
    CImage refused(nibbles);
    EXPECT_EQ(nullptr, refused.GetData());
    EXPECT_EQ(0u, refused.GetWidth());
    ASSERT_EQ(1u, monitor.Texts().size());
    EXPECT_EQ("Cannot create image from ImageData Format 9\n\n", monitor.Texts()[0]);

    // Sides beyond 16 bits are refused before any pixel is read.
    u8 pixel[4] = {};
    // Cut to 16 bits, 65536 would become 0 and look like a refusal, while 100000 would become
    // 34464; the second value tells the two apart.
    for (s32 side : {65536, 100000}) {
        CImageData wide;
        wide.AttachData(side, 1, 4, PF_X8R8G8B8, pixel);
        CImage image(wide);
        EXPECT_EQ(nullptr, image.GetData());
        EXPECT_EQ(0u, image.GetWidth());
        CImageData tall;
        tall.AttachData(1, side, 4, PF_X8R8G8B8, pixel);
        CImage high(tall);
        EXPECT_EQ(0u, high.GetHeight());
    }
    // The largest side that fits in 16 bits is still accepted.
    CImage largest(65535, 1, 8, 0);
    EXPECT_EQ(65535u, largest.GetWidth());
    EXPECT_NE(nullptr, largest.GetData());
}

TEST(Image, CopiesAndResets) {
    CImage image(3, 2, 16, 0xF800);
    for (u32 i = 0; i < image.GetDataSize(); ++i) image.GetData()[i] = u8(i + 1);
    CImage copy(image);
    EXPECT_EQ(16u, copy.GetBitsPerPixel());
    EXPECT_EQ(0xF800u, copy.GetKeyColour());
    // The copy needs its own buffer, or resetting it would take the original's pixels away. The 12
    // bytes compared next are 3 * 2 pixels of 2 bytes.
    ASSERT_NE(image.GetData(), copy.GetData());
    EXPECT_EQ(0, std::memcmp(image.GetData(), copy.GetData(), 12));

    copy.Reset();
    EXPECT_EQ(nullptr, copy.GetData());
    EXPECT_EQ(0u, copy.GetWidth());
    EXPECT_EQ(0u, copy.GetBitsPerPixel());
    // Reset clears size, depth and data but keeps the key colour.
    EXPECT_EQ(0xF800u, copy.GetKeyColour());

    CaptureMonitor monitor;
    // An image of size 0 x 0 is made without a message but has no data, so the one captured text
    // comes from copying it.
    CImage empty(0, 0, 8, 0);
    CImage fromEmpty(empty);
    ASSERT_EQ(1u, monitor.Texts().size());
    EXPECT_EQ("Fehler: CImage::CImage( const CImage& image ): image.GetData()==NULL!\n", monitor.Texts()[0]);
}

// At 16 bits the key is split 5-6-5, at 15 bits 5-5-5, and each part is widened to the full byte:
// 31 gives 0xFF and 1 gives 0x08, or 0x04 for the six-bit green. At 4 and 8 bits the key is an
// index that is looked up if a palette is given and returned unchanged if not. Keys of 24 and 32
// bits pass through, even with a palette.
TEST(Image, KeyColourAsRGBByDepth) {
    CPalette palette;
    palette.SetColor(3, 0x11, 0x22, 0x33);
    const struct {
        u32 bits, key;
        bool withPalette;
        u32 rgb;
    } cases[] = {{16, 0xF800, false, 0xFF0000}, {16, 0x07E0, false, 0x00FF00}, {16, 0x0821, false, 0x080408},
                 {15, 0x7C00, false, 0xFF0000}, {15, 0x0421, false, 0x080808}, {8, 3, false, 3},
                 {8, 3, true, 0x112233},        {4, 3, true, 0x112233},       {1, 1, false, 1},
                 {24, 0xABCDEF, false, 0xABCDEF}, {32, 0x12345678, true, 0x12345678}};
    for (const auto& c : cases) {
        CImage image(1, 1, c.bits, c.key);
        EXPECT_EQ(c.rgb, image.KeyColourAsRGB(c.withPalette ? &palette : nullptr)) << c.bits << " " << c.key;
    }
}

TEST(Image, SaveAtWritesTheRecord) {
    ScratchFolder folder("image_save_at");
    CImage image(2, 1, 8, 7);
    image.GetData()[0] = 0xAA;
    image.GetData()[1] = 0xBB;
    const std::string name = folder.Path("record");
    FileSystem::Handle file = FileSystem::OpenFile(name.c_str(), 2);
    ASSERT_NE(FileSystem::InvalidHandle(), file);
    EXPECT_TRUE(image.SaveAt(file));
    FileSystem::CloseFile(file);
    // The record is little-endian: width and height in two bytes each, the key colour in four,
    // then the pixels without padding.
    EXPECT_EQ(Bytes({2, 0, 1, 0, 7, 0, 0, 0, 0xAA, 0xBB}), folder.ReadFile("record"));

    CaptureMonitor monitor;
    EXPECT_FALSE(image.SaveAt(FileSystem::InvalidHandle()));
    // A handle open for reading takes no bytes: the short write is a failure.
    FileSystem::Handle readOnly = FileSystem::OpenFile(name.c_str(), 1);
    ASSERT_NE(FileSystem::InvalidHandle(), readOnly);
    EXPECT_FALSE(image.SaveAt(readOnly));
    FileSystem::CloseFile(readOnly);
    const std::vector<std::string> lines = monitor.Texts();
    // One line for the invalid handle and one for the short write.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("Fehler: Image.SaveAt Could'nt save Image.\n", lines[0]);
}

TEST(Image, SaveWritesEachKindOfFile) {
    ScratchFolder folder("image_save");
    CImage image(2, 2, 24, 0x00FF00FF);
    for (u32 i = 0; i < image.GetDataSize(); ++i) image.GetData()[i] = u8(i);
    // The key 0x00FF00FF appears lowest byte first. Two rows of 2 * 3 bytes make the 12 pixel
    // bytes.
    const std::string record = Bytes({2, 0, 2, 0, 0xFF, 0, 0xFF, 0}) + Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // A palette of 16 entries fills the block's first 16 triples; the rest is zero.
    CPalette palette;
    palette.Create(16);
    palette.SetColor(15, 1, 2, 3);
    // One leading zero byte and 256 colour triples; entry 15 starts at 1 + 15 * 3, which is why
    // the offsets below begin at 45.
    std::string block(1 + 768, '\0');
    block[1 + 45] = 1;
    block[1 + 46] = 2;
    block[1 + 47] = 3;

    const struct {
        bool withExtra, withPalette;
        int kind;
        std::string tail;
    } cases[] = {{false, false, 1, ""},
                 {true, false, 5, Bytes({0, 0, 0, 0})},
                 {false, true, 6, block},
                 {true, true, 7, Bytes({0, 0, 0, 0}) + block}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string name = folder.Path("image.igf");
        ASSERT_TRUE(image.Save(name.c_str(), c.withExtra, c.withPalette ? &palette : nullptr));
        // A six-byte header with the kind and the depth comes before the record. When both extras
        // are asked for, the four zero bytes come before the palette block.
        EXPECT_EQ(Bytes({c.kind, 24, 1, 0, 0, 0}) + record + c.tail, folder.ReadFile("image.igf"));
    }

    CaptureMonitor monitor;
    // The folder does not exist, so the file cannot be created, and the message has to carry the
    // full path.
    const std::string missing = folder.Path("no such folder\\image.igf");
    EXPECT_FALSE(image.Save(missing.c_str(), false, nullptr));
    ASSERT_EQ(1u, monitor.Texts().size());
    EXPECT_EQ("Fehler: Image.Save Could'nt save " + missing + ".\n", monitor.Texts()[0]);
}

} // namespace
