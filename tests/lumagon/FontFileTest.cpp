// The font file reader and the page packer, on files written by the tests.
#include "FontFileBuilder.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/lumagon/FontFile.h"
#include "quellax/lumagon/SectionLayout.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>

namespace {


// The stream exists only for this call, so what the tests look up in file afterwards must not
// depend on it.
CFontFile::Result ReadBytes(CFontFile& file, const std::string& bytes) {
    CMemoryStream stream(bytes.data(), static_cast<u32>(bytes.size()), 1);
    return file.Read(stream, "test.fnt");
}

// The claimed count of 2 covers the letters of block 1. Block 7 is passed over after its four type
// bytes, and block 0 stops the reader before 'Z'.
TEST(FontFile, ReadsLettersInEveryBlockUntilTheEndBlock) {
    FontFileBuilder builder(PF_R8G8B8, 2);
    builder.Block(7) // no payload
        .Block(1)
        .Letter('A', 2, 3, 3, 0x112233)
        .Letter(0xFFFFFFC4u, 1, 1, 3, 0x445566)
        .Block(0)
        .Letter('Z', 1, 1, 3, 0); // after the end: never read
    CFontFile file;
    ASSERT_EQ(CFontFile::kRead, ReadBytes(file, builder.Bytes()));
    EXPECT_EQ(u32(PF_R8G8B8), file.Format());
    // The code 0xFFFFFFC4 is kept as a signed number: 0xC4 - 256 = -60.
    ASSERT_EQ(2u, file.Letters().size());
    // Sign-extended codes sort before the plain ones.
    EXPECT_EQ(-60, file.Letters().begin()->first);
    const CImageData* a = file.Letters().at('A');
    EXPECT_EQ(2, a->GetWidth());
    EXPECT_EQ(3, a->GetHeight());
    // (1, 2) is the last of the 2 x 3 pixels, so it is right only if the rows before it had the
    // right size. The format has no alpha and the pixel comes back opaque: 0x112233 becomes
    // 0xFF112233.
    EXPECT_EQ(0xFF112233u, a->GetPixel(1, 2));
}

// The claimed count of 2 is met by records, not by distinct codes, so two letters 'A' leave one
// entry. No block 0 follows: running out of bytes where a block type would start is a normal end.
TEST(FontFile, ARepeatedCodeKeepsTheLastImageAndTheEndOfTheFileEndsTheBlocks) {
    FontFileBuilder builder(PF_A8R8G8B8, 2);
    builder.Block(1).Letter('A', 1, 1, 4, 0xFF000001).Letter('A', 2, 1, 4, 0xFF000002);
    CFontFile file;
    ASSERT_EQ(CFontFile::kRead, ReadBytes(file, builder.Bytes()));
    ASSERT_EQ(1u, file.Letters().size());
    EXPECT_EQ(2, file.Letters().at('A')->GetWidth());
}

TEST(FontFile, RowsOfFifteenBitAndSubByteFormatsHaveTheirOwnSizes) {
    // X1R5G5B5 rows are two bytes a pixel; P1 rows round up to whole bytes.
    FontFileBuilder fifteen(PF_X1R5G5B5, 1);
    fifteen.Block(1).Letter('a', 3, 2, 2, 0x7C00);
    FontFileBuilder oneBit(PF_P1, 1);
    // Nine one-bit pixels need (9 + 7) / 8 = 2 bytes a row, so the two rows take these four
    // single-byte values rather than 18 pixel values.
    oneBit.Block(1).Letter('b', 9, 2, 1, std::vector<u32>{0xFF, 0x80, 0x01, 0x00});
    CFontFile file;
    EXPECT_EQ(CFontFile::kRead, ReadBytes(file, fifteen.Bytes()));
    EXPECT_EQ(CFontFile::kRead, ReadBytes(file, oneBit.Bytes()));
    EXPECT_EQ(9, file.Letters().at('b')->GetWidth());
}

TEST(FontFile, AnotherVersionIsNoFontFileAndSaysNothing) {
    CaptureMonitor monitor;
    CFontFile file;
    // A version byte of 2 and a file without any version byte both give kNotAFontFile, which
    // unlike kDamaged comes without a log line.
    EXPECT_EQ(CFontFile::kNotAFontFile, ReadBytes(file, FontFileBuilder(PF_R8G8B8, 0, 2).Bytes()));
    EXPECT_EQ(CFontFile::kNotAFontFile, ReadBytes(file, ""));
    EXPECT_TRUE(monitor.Texts().empty());
}

// Holds its own copy of the bytes, because the builders in the table are temporaries that are gone
// once the table is built.
struct DamagedCase {
    const char* what;
    std::string bytes;
};

TEST(FontFile, DamagedFilesAreRefusedWithALogLineAndNoLetters) {
    // A header is 1 + 1 + 4 = 6 bytes, so the first case keeps four of them. The cut letter keeps
    // 47 of its 4 x 4 x 3 = 48 pixel bytes.
    const DamagedCase cases[] = {
        {"header cut", FontFileBuilder(PF_R8G8B8, 1).Cut(2).Bytes()},
        {"block type cut", FontFileBuilder(PF_R8G8B8, 1).Block(1).Cut(1).Bytes()},
        {"letter cut", FontFileBuilder(PF_R8G8B8, 1).Block(1).Letter('A', 4, 4, 3, 0).Cut(1).Bytes()},
        {"letter header cut", FontFileBuilder(PF_R8G8B8, 1).Block(1).U32('A').U32(4).Bytes()},
        // A count of four billion in a file of one letter ends at the second.
        {"huge count", FontFileBuilder(PF_R8G8B8, 0xFFFFFFFFu).Block(1).Letter('A', 1, 1, 3, 0).Bytes()},
        // Claims a letter of 254 x 254 at 32 bits but holds none of its pixels.
        {"pixels missing", FontFileBuilder(PF_A8R8G8B8, 1).Block(1).U32('A').U32(254).U32(254).Bytes()},
        {"not a format", FontFileBuilder(10, 1).Block(1).Letter('A', 1, 1, 1, 0).Bytes()},
        {"two-bit format", FontFileBuilder(PF_P2, 1).Block(1).Letter('A', 1, 1, 1, 0).Bytes()},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureMonitor monitor;
        CFontFile file;
        EXPECT_EQ(CFontFile::kDamaged, ReadBytes(file, c.bytes));
        EXPECT_TRUE(file.Letters().empty());
        EXPECT_TRUE(monitor.HasLineContaining("VBasicFont::Load"));
    }
}

// 254 plus the two border pixels used in the packing test below is 256, the side of the page
// there.
TEST(FontFile, LettersUpTo254PixelsLoadAndLargerOnesAreRefusedBeforeTheirPixels) {
    FontFileBuilder largest(PF_P8, 1);
    largest.Block(1).Letter('A', 254, 254, 1, 7);
    CFontFile file;
    EXPECT_EQ(CFontFile::kRead, ReadBytes(file, largest.Bytes()));

    // Neither file holds the pixels: the size alone refuses the letter.
    for (u32 side : {255u, 0x40000000u}) {
        // Each side is tried as width and as height. 0x40000000 pixels of four bytes are 2^32
        // bytes, which is 0 in 32 bits, so a check of the byte size alone could miss them.
        for (bool wide : {true, false}) {
            CaptureMonitor monitor;
            FontFileBuilder builder(PF_A8R8G8B8, 1);
            builder.Block(1).U32('A').U32(wide ? side : 1).U32(wide ? 1 : side);
            EXPECT_EQ(CFontFile::kDamaged, ReadBytes(file, builder.Bytes()));
            EXPECT_TRUE(monitor.HasLine("VBasicFont::Load - Letter too big!"));
        }
    }
}

TEST(FontFile, ALetterWithoutPixelsKeepsItsSize) {
    FontFileBuilder builder(PF_R8G8B8, 1);
    builder.Block(1).Letter(' ', 0, 12, 3, 0);
    CFontFile file;
    ASSERT_EQ(CFontFile::kRead, ReadBytes(file, builder.Bytes()));
    EXPECT_EQ(12, file.Letters().at(' ')->GetHeight());
}

// What the writer writes, the reader reads back: codes (also the negative ones of
// Latin-1 letters), sizes and every pixel, also of letters whose pitch is padded.
TEST(FontFileWriter, ReaderReadsBackEveryLetter) {
    CImageData a, umlaut, padded, empty;
    ASSERT_TRUE(a.CreateData(3, 2, PF_A8R8G8B8));
    ASSERT_TRUE(umlaut.CreateData(1, 4, PF_A8R8G8B8));
    ASSERT_TRUE(padded.CreateData(2, 2, PF_A8R8G8B8, 64));
    empty.AttachData(0, 9, 0, PF_A8R8G8B8, nullptr);
    auto fill = [](CImageData& image, u32 seed) {
        // Goes through RowPointer so that the padding of a wide pitch is left alone. Widths stay
        // below 7, so y * 7 + x differs for each pixel: in a, pixel (2, 1) gets 0x10000000 + 9 *
        // 0x01010101 = 0x19090909.
        for (s32 y = 0; y < image.GetHeight(); ++y)
            for (s32 x = 0; x < image.GetWidth(); ++x)
                reinterpret_cast<u32*>(image.RowPointer(y))[x] = seed + 0x01010101u * static_cast<u32>(y * 7 + x);
    };
    fill(a, 0x10000000);
    fill(umlaut, 0x80402010);
    fill(padded, 0xFF000000);
    const std::vector<CFontFile::LetterToWrite> letters = {
        {'A', &a}, {static_cast<s32>(static_cast<signed char>('\xE4')), &umlaut}, {'p', &padded}, {' ', &empty}};

    CMemoryStream out;
    ASSERT_TRUE(out.Open(2));
    ASSERT_TRUE(CFontFile::Write(out, PF_A8R8G8B8, letters));
    CByteBuffer bytes = out.GetContents();
    // The buffer is kept in a local so that the memory handed to the stream stays valid during the
    // read.
    CMemoryStream in(bytes.GetData(), bytes.GetSize(), 1);
    CFontFile file;
    ASSERT_EQ(CFontFile::kRead, file.Read(in, "written.fnt"));
    EXPECT_EQ(u32(PF_A8R8G8B8), file.Format());
    ASSERT_EQ(letters.size(), file.Letters().size());
    for (const auto& letter : letters) {
        ASSERT_EQ(1u, file.Letters().count(letter.code)) << letter.code;
        const CImageData* read = file.Letters().at(letter.code);
        // The sizes must agree before the loop below may use one image's coordinates on the other.
        ASSERT_EQ(letter.image->GetWidth(), read->GetWidth()) << letter.code;
        ASSERT_EQ(letter.image->GetHeight(), read->GetHeight()) << letter.code;
        for (s32 y = 0; y < read->GetHeight(); ++y)
            for (s32 x = 0; x < read->GetWidth(); ++x)
                EXPECT_EQ(letter.image->GetPixel(x, y), read->GetPixel(x, y)) << letter.code << " " << x << "," << y;
    }
    EXPECT_EQ(-28, file.Letters().begin()->first);
}

TEST(FontFileWriter, RefusesLettersTheReaderWouldRefuseOrMisread) {
    CImageData rgb, large, argb;
    ASSERT_TRUE(rgb.CreateData(2, 2, PF_R8G8B8));
    ASSERT_TRUE(large.CreateData(255, 1, PF_A8R8G8B8));
    ASSERT_TRUE(argb.CreateData(2, 2, PF_A8R8G8B8));
    struct Case {
        const char* what;
        u32 format;
        const CImageData* image;
    };
    const Case cases[] = {
        {"a letter of another format", PF_A8R8G8B8, &rgb},
        {"a letter above 254 pixels", PF_A8R8G8B8, &large},
        {"a format without a row size", PF_P2, &argb},
        {"no image", PF_A8R8G8B8, nullptr},
    };
    for (const Case& c : cases) {
        CMemoryStream out;
        ASSERT_TRUE(out.Open(2));
        EXPECT_FALSE(CFontFile::Write(out, c.format, {{'A', c.image}})) << c.what;
        // A refusal leaves the stream empty, so the letters have to be checked before even the
        // header is written.
        EXPECT_EQ(0u, out.GetContents().GetSize()) << c.what;
    }
}

struct PackStep {
    s32 w, h;
    s32 left, top; // -1: refused
};

TEST(SectionLayout, PlacesRectanglesInTheTreeOfFreeSpace) {
    // The steps build on each other: 12 + 12 + 232 = 256 fills the top row, and 12 + 244 = 256
    // fills the height, so not even one pixel is left for the last step.
    const PackStep steps[] = {
        // Two 10 x 10 letters with their borders sit side by side along the top.
        {12, 12, 0, 0},
        {12, 12, 12, 0},
        // The rest of the first row is taken before the space below.
        {232, 12, 24, 0},
        {256, 244, 0, 12},
        {1, 1, -1, -1}, // full
    };
    SectionLayoutNode root(0, 0, 256, 256);
    // Insert gets a non-null address to mark a node as taken; the test never looks at which one.
    int marker = 0;
    for (const PackStep& step : steps) {
        SectionLayoutNode* node = root.Insert(&marker, step.w, step.h);
        if (step.left < 0) {
            EXPECT_EQ(nullptr, node);
            continue;
        }
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(step.left, node->left);
        EXPECT_EQ(step.top, node->top);
        EXPECT_EQ(step.w, node->right - node->left);
        EXPECT_EQ(step.h, node->bottom - node->top);
    }
    int occupied = 0;
    root.ForEachOccupied([&](const SectionLayoutNode&) { ++occupied; });
    EXPECT_EQ(4, occupied);
}

TEST(SectionLayout, ARectangleLargerThanThePageIsRefused) {
    SectionLayoutNode root(0, 0, 256, 256);
    EXPECT_EQ(nullptr, root.Insert(&root, 257, 1));
    EXPECT_EQ(nullptr, root.Insert(&root, 1, 257));
    // The whole page still fits, so the two refusals above must not have split or taken any of it.
    EXPECT_NE(nullptr, root.Insert(&root, 256, 256));
}

} // namespace
