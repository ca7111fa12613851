/*
 * Checks reading and writing of bitmap files at byte level. Writing tests save an image and
 * compare the bytes or load them again; reading tests build a file in memory with BmpFile, often
 * with fields that contradict each other, and pass it to ReadBmp. Results are compared through
 * PackedRows, which gives the rows top first without their padding. The later tests feed in
 * run-length data that leaves the image, cut or impossible headers, and streams too short for the
 * output.
 */
#include "ImageFileSupport.h"
#include "quellax/graphics/FormatBMP.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The lookup throws if no format is registered under this name. The cast is unchecked, so the name
// must belong to a CFormatBMP.
CFormatBMP& Bmp() { return *static_cast<CFormatBMP*>(GetImageLoader()->GetFormats().at("BMP Image")); }

// Reads straight from memory, with no file involved. A refused bitmap comes back as null, so tests
// check the pointer before they use the list.
ListPtr ReadBmp(const std::string& bytes) { return ReadBytes(CFormatBMP::Read, bytes); }

// A bitmap file built field by field.
struct BmpFile {
    // The defaults describe an uncompressed 24-bit picture of one pixel. A test changes just the
    // fields it is about, but has to supply pixels that fit them.
    unsigned bitCount = 24;
    int width = 1;
    int height = 1; // negative: rows stored top-down
    unsigned compression = 0;
    // Written as it stands, independent of the palette's real length, so a file can claim more
    // colours than it holds.
    unsigned coloursUsed = 0;
    unsigned infoSize = 40;
    std::vector<unsigned> palette; // 0x00RRGGBB
    std::string masks;             // after a 40-byte info header
    std::string pixels;            // as stored

    std::string Bytes() const {
        // The pixels start after the 14-byte file header, the info header, the masks and four
        // bytes per palette entry. A 124-byte header with two colours gives 14 + 124 + 0 + 8 =
        // 146.
        const unsigned offset = 14 + infoSize + unsigned(masks.size()) + 4 * unsigned(palette.size());
        FileBytes file;
        file.Text("BM").U32(offset + unsigned(pixels.size())).U32(0).U32(offset);
        // A negative height goes out as its 32-bit two's complement: -2 becomes FE FF FF FF.
        file.U32(infoSize).U32(unsigned(width)).U32(unsigned(height)).U16(1).U16(bitCount).U32(compression);
        file.U32(unsigned(pixels.size())).U32(2835).U32(2835).U32(coloursUsed).U32(0);
        // Zeros fill a header longer than the 40 bytes written so far. infoSize must be at least
        // 40, or the unsigned subtraction wraps to a huge count.
        file.Fill(0, infoSize - 40).Text(masks);
        // Entries are stored blue, green, red, zero: 0x112233 becomes 33 22 11 00. The top byte
        // must be 0, as the last shift does not mask it off.
        for (unsigned rgb : palette) file.List({rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16, 0});
        return file.Text(pixels).bytes;
    }
};

// Rows given top row first, stored bottom-up (or top-down) with padding to 4 bytes.
std::string StoredRows(const std::vector<std::string>& rows, bool bottomUp) {
    std::string stored;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // For bottom-up storage the first row written is the last one given.
        std::string row = rows[bottomUp ? rows.size() - 1 - i : i];
        // A row of 6 bytes gets (4 - 2) % 4 = 2 zeros. The outer % 4 keeps a row of 8 from getting
        // four needless ones.
        row.append((4 - row.size() % 4) % 4, '\0');
        stored += row;
    }
    return stored;
}

TEST(BmpFile, A1x1R8G8B8ImageSavesTo58Bytes) {
    ScratchFolder folder("bmp_exact");
    ImagePtr image = CountingImage(1, 1, PF_R8G8B8, 0xA0);
    ASSERT_TRUE(Bmp().Save(folder.Path("a.bmp").c_str(), image.get(), nullptr));
    // The size field 3A is 58: 54 header bytes, three pixel bytes and one of padding. The offset
    // field 36 is 54. The image size field stays 0, which the format allows for uncompressed data.
    EXPECT_EQ("42 4D 3A 00 00 00 00 00 00 00 36 00 00 00 "
              "28 00 00 00 01 00 00 00 01 00 00 00 01 00 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 A0 A1 A2 00",
              Hex(folder.ReadFile("a.bmp")));
}

TEST(BmpFile, EveryWritableFormatRoundTrips) {
    const u32 formats[] = {PF_P1, PF_P4, PF_P8, PF_X1R5G5B5, PF_R8G8B8, PF_X8R8G8B8};
    ScratchFolder folder("bmp_formats");
    for (u32 format : formats) {
        SCOPED_TRACE(format);
        // Nine pixels make a row that needs padding in each format but the 32-bit one, for example
        // 27 bytes padded to 28 at 24 bits. At 1 and 4 bits the last byte is also only partly
        // used.
        ImagePtr image = CountingImage(9, 3, format, 0x31);
        // Entry i becomes red i, green 2, blue 255 - i, so swapped entries or swapped channels
        // show up in the comparison below.
        if (CPalette* palette = image->GetPalette())
            for (u32 i = 0; i < palette->GetCount(); ++i) palette->SetColor(i, u8(i), 2, u8(255 - i));
        ASSERT_TRUE(Bmp().Save(folder.Path("f.bmp").c_str(), image.get(), nullptr));
        ListPtr list(Bmp().Load(folder.Path("f.bmp").c_str()));
        ASSERT_NE(nullptr, list);
        CImageData* read = list->GetImage(0, 0);
        EXPECT_EQ(format, read->GetFormat());
        EXPECT_EQ(PackedRows(*image), PackedRows(*read));
        if (image->GetPalette()) {
            for (u32 i = 0; i < image->GetPalette()->GetCount(); ++i)
                ASSERT_EQ(image->GetPalette()->GetRgb(i), read->GetPalette()->GetRgb(i));
        }
    }
}

TEST(BmpFile, PaletteImagesAlwaysCarryTheirFullColourTable) {
    ScratchFolder folder("bmp_palette");
    ImagePtr image = CountingImage(2, 2, PF_P8);
    image->GetPalette()->SetColor(1, 10, 20, 30);
    ASSERT_TRUE(Bmp().Save(folder.Path("p.bmp").c_str(), image.get(), nullptr));
    std::string file = folder.ReadFile("p.bmp");
    // 1078 is 54 header bytes plus 256 entries of 4. Each of the two rows takes 2 bytes and 2 of
    // padding.
    ASSERT_EQ(1078u + 2 * 4, file.size());
    // The data offset sits at byte 10 of the file: 0x0436 is 1078.
    EXPECT_EQ("36 04 00 00", Hex(file.substr(10, 4)));
    // Entry 1 lies four bytes into the table. Red 10, green 20, blue 30 is stored in reverse,
    // followed by a zero.
    EXPECT_EQ("1E 14 0A 00", Hex(file.substr(54 + 4, 4)));

    // Without a palette the table is black, and the pixels still read back as pixels.
    image->SetPalette(nullptr);
    ASSERT_TRUE(Bmp().Save(folder.Path("p.bmp").c_str(), image.get(), nullptr));
    file = folder.ReadFile("p.bmp");
    ASSERT_EQ(1078u + 2 * 4, file.size());
    EXPECT_EQ(std::string(1024, '\0'), file.substr(54, 1024));
    ListPtr list(Bmp().Load(folder.Path("p.bmp").c_str()));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(PackedRows(*image), PackedRows(*list->GetImage(0, 0)));
}

TEST(BmpFile, TopDownAndBottomUpFilesGiveTheSameImage) {
    // Two 24-bit pixels are 6 bytes, which StoredRows pads to 8. All bytes differ, so a flipped
    // row order or leftover padding cannot go unnoticed.
    const std::vector<std::string> rows = {"\x01\x02\x03\x04\x05\x06", "\x07\x08\x09\x0A\x0B\x0C"};
    BmpFile file;
    file.width = 2;
    file.height = 2;
    file.pixels = StoredRows(rows, true);
    ListPtr bottomUp = ReadBmp(file.Bytes());
    file.height = -2;
    file.pixels = StoredRows(rows, false);
    ListPtr topDown = ReadBmp(file.Bytes());
    ASSERT_NE(nullptr, bottomUp);
    ASSERT_NE(nullptr, topDown);
    EXPECT_EQ(rows[0] + rows[1], PackedRows(*bottomUp->GetImage(0, 0)));
    EXPECT_EQ(rows[0] + rows[1], PackedRows(*topDown->GetImage(0, 0)));
}

TEST(BmpFile, SixteenBitFilesGive555AndConvert565Masks) {
    BmpFile file;
    file.bitCount = 16;
    file.width = 2;
    // Full red and full blue in 5-5-5. Two 16-bit pixels fill 4 bytes, so the row needs no
    // padding.
    file.pixels = FileBytes().U16(0x7C00).U16(0x001F).bytes;
    ListPtr plain = ReadBmp(file.Bytes());
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(PF_X1R5G5B5, plain->GetImage(0, 0)->GetFormat());
    EXPECT_EQ("00 7C 1F 00", Hex(PackedRows(*plain->GetImage(0, 0))));

    // Compression 3 announces three colour masks after the 40-byte header, here those of 5-6-5.
    file.compression = 3;
    file.masks = FileBytes().U32(0xF800).U32(0x07E0).U32(0x001F).bytes;
    file.pixels = FileBytes().U16(0xF800).U16(0x07E0).bytes;
    ListPtr converted = ReadBmp(file.Bytes());
    ASSERT_NE(nullptr, converted);
    EXPECT_EQ(PF_X1R5G5B5, converted->GetImage(0, 0)->GetFormat());
    // Full red moves from 0xF800 to 0x7C00. Green shrinks from six bits to five, so 0x07E0 becomes
    // 0x03E0, stored as E0 03.
    EXPECT_EQ("00 7C E0 03", Hex(PackedRows(*converted->GetImage(0, 0))));
}

TEST(BmpFile, PalettesAndPixelsAreFoundThroughTheHeaderSizeAndDataOffset) {
    // A 124-byte header before an 8-bit palette.
    BmpFile large;
    large.bitCount = 8;
    large.infoSize = 124;
    large.coloursUsed = 2;
    large.palette = {0x112233, 0x445566};
    large.width = 2;
    // The length is passed because a plain literal would end at its first zero byte.
    large.pixels = std::string("\x01\x00\x00\x00", 4);
    ListPtr list = ReadBmp(large.Bytes());
    ASSERT_NE(nullptr, list);
    // This entry is found only if the table is sought at 14 + 124 = 138. With a fixed 40-byte
    // header the reader would land in the zero filling.
    EXPECT_EQ(0x445566u, list->GetImage(0, 0)->GetPalette()->GetRgb(1));
    EXPECT_EQ("01 00", Hex(PackedRows(*list->GetImage(0, 0))));

    // 32 bits with bit-field masks: the masks are not pixels.
    BmpFile masked;
    masked.bitCount = 32;
    masked.compression = 3;
    masked.masks = FileBytes().U32(0xFF0000).U32(0xFF00).U32(0xFF).bytes;
    // The pixel sits at 14 + 40 + 12 = 66, after the masks.
    masked.pixels = std::string("\x0A\x0B\x0C\x00", 4);
    list = ReadBmp(masked.Bytes());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("0A 0B 0C 00", Hex(PackedRows(*list->GetImage(0, 0))));

    // A 4-bit file of 4 colours: 16 entries are read, the pixels come from the offset.
    BmpFile four;
    four.bitCount = 4;
    four.coloursUsed = 4;
    four.palette = {0x010101, 0x020202, 0x030303, 0x040404};
    four.width = 3;
    // The pixels start at 54 + 4 * 4 = 70 and the file ends at 74. A reader that skipped 16 full
    // entries would look for them at 118, past the end.
    four.pixels = std::string("\x12\x30\x00\x00", 4);
    list = ReadBmp(four.Bytes());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(16u, list->GetImage(0, 0)->GetPalette()->GetCount());
    EXPECT_EQ(0x040404u, list->GetImage(0, 0)->GetPalette()->GetRgb(3));
    EXPECT_EQ("12 30", Hex(PackedRows(*list->GetImage(0, 0))));

    // One colour entry in a 1-bit file, and colours-used far beyond 256, read what is there.
    BmpFile huge;
    huge.bitCount = 8;
    // The file holds 62 bytes in all, so the claimed count must not decide how much is read or
    // allocated.
    huge.coloursUsed = 0xFFFFFFFF;
    huge.palette = {0x0A0B0C};
    huge.pixels = std::string("\x00\x00\x00\x00", 4);
    list = ReadBmp(huge.Bytes());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0x0A0B0Cu, list->GetImage(0, 0)->GetPalette()->GetRgb(0));
}

TEST(BmpFile, Rle8DecodesRunsEscapesAndDeltas) {
    BmpFile file;
    file.bitCount = 8;
    file.compression = 1;
    file.width = 6;
    file.height = 3;
    file.palette.assign(256, 0);
    // Bottom row first: a run, a delta of (2, 1), a run, end of line, an odd absolute run,
    // a run, end of bitmap, and bytes after it.
    file.pixels = FileBytes().List({2, 7, 0, 2, 2, 1, 2, 8, 0, 0, 0, 3, 1, 2, 3, 0, 1, 9, 0, 1, 5, 5}).bytes;
    ListPtr list = ReadBmp(file.Bytes());
    ASSERT_NE(nullptr, list);
    // The sevens fill columns 0 and 1 of the bottom row. The delta leads from column 2 to column 4
    // one row up, where the eights go. After the end of line, 1 2 3 land in the top row; their
    // padding byte is skipped, so the 9 follows in column 3. The final 5, 5 comes after the end
    // mark and draws nothing.
    EXPECT_EQ("01 02 03 09 00 00 00 00 00 00 08 08 07 07 00 00 00 00", Hex(PackedRows(*list->GetImage(0, 0))));
}

TEST(BmpFile, Rle4DecodesNibblesFromAnyColumn) {
    BmpFile file;
    file.bitCount = 4;
    file.compression = 2;
    file.width = 6;
    file.height = 3;
    file.palette.assign(16, 0);
    // Runs alternate the nibbles; the delta moves the next run to column 4; an absolute
    // run of 5 pixels takes 3 bytes and one of padding.
    file.pixels = FileBytes().List({3, 0xAB, 0, 2, 1, 1, 2, 0xCD, 0, 0, 0, 5, 0x12, 0x34, 0x50, 0, 0, 1}).bytes;
    ListPtr list = ReadBmp(file.Bytes());
    ASSERT_NE(nullptr, list);
    // The run of three from 0xAB gives A, B, A, packed as AB A0. The delta of (1, 1) then leads
    // from column 3 to column 4 of the middle row.
    EXPECT_EQ("12 34 50 00 00 CD AB A0 00", Hex(PackedRows(*list->GetImage(0, 0))));

    // A run starting on an odd column.
    file.height = 1;
    file.pixels = FileBytes().List({0, 2, 1, 0, 3, 0x9E, 0, 1}).bytes;
    list = ReadBmp(file.Bytes());
    ASSERT_NE(nullptr, list);
    // The run begins with its high nibble even on an odd column: 9, E, 9 go to columns 1 to 3,
    // with column 0 left at 0.
    EXPECT_EQ("09 E9 00", Hex(PackedRows(*list->GetImage(0, 0))));
}

TEST(BmpFile, RunLengthDataNeverWritesOutsideTheImage) {
    struct Case {
        const char* what;
        unsigned bits;
        // The encoded stream, one byte per element.
        std::vector<unsigned> data;
        // The six expected pixels, top row first, although decoding starts at the bottom row.
        const char* rows;
    };
    // Whatever falls outside the 3 x 2 image is dropped, and decoding goes on. In the case of the
    // delta to the right, the column becomes 250, the run of three vanishes, the end of line
    // returns to column 0 of the top row, and the 2 is drawn there. A stream that breaks off keeps
    // the pixels decoded until then: 1, 9, 0, 9, 1 leaves 09 01.
    const Case cases[] = {
        {"run past the row end", 8, {255, 4, 0, 1}, "00 00 00 04 04 04"},
        {"absolute run past the row end", 8, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}, "00 00 00 01 02 03"},
        {"delta past the image", 8, {0, 2, 200, 200, 1, 6, 0, 1}, "00 00 00 00 00 00"},
        {"lines past the image", 8, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, "00 00 00 00 00 00"},
        {"delta to the right of the row", 8, {0, 2, 250, 0, 3, 1, 0, 0, 1, 2}, "02 00 00 00 00 00"},
        {"file ends inside an absolute run", 8, {1, 9, 0, 9, 1}, "00 00 00 09 01 00"},
        {"file ends inside a delta", 8, {1, 9, 0, 2, 1}, "00 00 00 09 00 00"},
        {"4-bit run past the row end", 4, {255, 0x12, 0, 1}, "00 00 12 10"},
        {"4-bit absolute run past the row end", 4, {0, 8, 0x12, 0x34, 0x56, 0x78}, "00 00 12 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmpFile file;
        file.bitCount = c.bits;
        // Compression 1 is the 8-bit run-length form, 2 the 4-bit one.
        file.compression = c.bits == 8 ? 1 : 2;
        file.width = 3;
        file.height = 2;
        file.palette.assign(c.bits == 8 ? 256 : 16, 0);
        FileBytes data;
        for (unsigned byte : c.data) data.U8(byte);
        file.pixels = data.bytes;
        ListPtr list = ReadBmp(file.Bytes());
        // Bad run data still yields an image, unlike the damaged headers tested further down.
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(c.rows, Hex(PackedRows(*list->GetImage(0, 0))));
    }
}

TEST(BmpFile, UnsupportedBitCountsAreLogged) {
    CaptureMonitor monitor;
    BmpFile file;
    file.bitCount = 2;
    // One full padded row, so the bit count is the one thing wrong with the file.
    file.pixels = std::string(4, '\0');
    EXPECT_EQ(nullptr, ReadBmp(file.Bytes()));
    EXPECT_EQ((std::vector<std::string>{"CFormatBMP::Load  biBitCount 2 not supported yet.\n\n"}), monitor.Texts());
}

TEST(BmpFile, DamagedFilesGiveNullAndALogLine) {
    BmpFile good;
    good.width = 2;
    good.height = 2;
    // Two rows of 6 bytes with 2 of padding each, which makes the whole file 70 bytes long.
    good.pixels = std::string(16, '\x05');
    const std::string bytes = good.Bytes();
    // Changes the size fields alone; the 16 pixel bytes stay, however large the picture claims to
    // be.
    auto with = [&](int width, int height) {
        BmpFile file = good;
        file.width = width;
        file.height = height;
        return file.Bytes();
    };
    // Announces masks, but the file ends at byte 54, where they would begin.
    BmpFile noMasks = good;
    noMasks.bitCount = 16;
    noMasks.compression = 3;
    noMasks.pixels.clear();
    BmpFile noPalette = good;
    noPalette.bitCount = 8;
    noPalette.pixels.clear();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Cutting 3 bytes removes the two padding bytes and one real pixel byte; cutting 2 would cost
    // padding only. INT_MIN is listed because its negation does not fit an int, so a reader cannot
    // simply flip the sign. The 16000 x 16000 picture claims 768 million bytes and has 16.
    const Case cases[] = {
        {"empty", ""},
        {"only the tag", bytes.substr(0, 2)},
        {"cut in the file header", bytes.substr(0, 10)},
        {"cut in the info header", bytes.substr(0, 53)},
        {"cut in the last row", bytes.substr(0, bytes.size() - 3)},
        {"no rows", bytes.substr(0, 54)},
        {"width 0", with(0, 2)},
        {"width -1", with(-1, 2)},
        {"height 0", with(2, 0)},
        {"height INT_MIN", with(2, INT_MIN)},
        {"width beyond the cap", with(100000, 1)},
        {"height beyond the cap", with(1, -100000)},
        {"a huge picture without data", with(16000, 16000)},
        {"no masks", noMasks.Bytes()},
        {"no palette", noPalette.Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh monitor per case, so a message from an earlier case cannot satisfy the check
        // below.
        CaptureMonitor monitor;
        EXPECT_EQ(nullptr, ReadBmp(c.bytes));
        EXPECT_FALSE(monitor.Texts().empty());
    }
    // The undamaged bytes do load, so each refusal above comes from its damage and not from the
    // common base.
    EXPECT_NE(nullptr, ReadBmp(bytes));
}

TEST(BmpFile, CanLoadLooksAtTheTagAndWritersAnswerFalseWhenTheyCannot) {
    ScratchFolder folder("bmp_refused");
    folder.WriteFile("a.png", "BMxx");
    folder.WriteFile("b.bmp", "B");
    folder.WriteFile("c.bmp", "MB");
    // The tag BM decides, whatever the file extension says. A lone B is too short, and MB is the
    // wrong order.
    EXPECT_TRUE(Bmp().CanLoad(folder.Path("a.png").c_str()));
    EXPECT_FALSE(Bmp().CanLoad(folder.Path("b.bmp").c_str()));
    EXPECT_FALSE(Bmp().CanLoad(folder.Path("c.bmp").c_str()));
    EXPECT_FALSE(Bmp().CanLoad(folder.Path("missing.bmp").c_str()));

    ImagePtr image = CountingImage(3, 2, PF_R8G8B8);
    // Three 24-bit pixels are 9 bytes, padded to 12, so the file has 78 bytes.
    const u32 size = 54 + 2 * 12;
    // Tries each limit from 0 to 77, so a failed write must be noticed at whichever byte it
    // happens, in the last padding too.
    for (u32 limit = 0; limit < size; ++limit) {
        ShortStream stream(limit);
        ASSERT_FALSE(CFormatBMP::Write(stream, *image)) << limit;
    }
    ShortStream whole(size);
    EXPECT_TRUE(CFormatBMP::Write(whole, *image));

    CaptureMonitor monitor;
    EXPECT_FALSE(Bmp().Save(folder.Path("missing\\a.bmp").c_str(), image.get(), nullptr));
    ImagePtr a8 = CountingImage(2, 2, PF_A8R8G8B8);
    EXPECT_FALSE(Bmp().Save(folder.Path("a8.bmp").c_str(), a8.get(), nullptr));
    // A format that cannot be written must leave no file behind.
    EXPECT_FALSE(folder.Exists("a8.bmp"));
    EXPECT_FALSE(Bmp().CanSaveList(nullptr));
}

} // namespace
