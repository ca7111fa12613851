/*
 * Exercises the TGA reader and writer byte by byte. Save tests write small counting images through
 * Tga().Save, compare the bytes on disk and in places load the file again to show that pixels and
 * palette survive. Read tests build a file in memory from TgaHeader and FileBytes and hand it to
 * ReadTga, with no disk involved. Offset 18 recurs because the fixed header has that length. A
 * CaptureMonitor is set up where it matters whether something was logged or passed over silently.
 */
#include "ImageFileSupport.h"
#include "quellax/graphics/FormatTGA.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

CFormatTGA& Tga() { return *static_cast<CFormatTGA*>(GetImageLoader()->GetFormats().at("TGA Image")); }

ListPtr ReadTga(const std::string& bytes) { return ReadBytes(CFormatTGA::Read, bytes); }

// With its defaults this is an uncompressed picture of one 24-bit pixel, without ID or colour map,
// rows stored bottom-up. Tests change the fields they are about, then append ID, map and pixel
// bytes to the result of Bytes, in that order.
struct TgaHeader {
    unsigned idLength = 0, mapType = 0, imageType = 2, firstEntry = 0, mapLength = 0, entryBits = 0;
    unsigned width = 1, height = 1, bits = 24, descriptor = 0;

    FileBytes Bytes() const {
        return FileBytes()
            .List({idLength, mapType, imageType})
            .U16(firstEntry)
            .U16(mapLength)
            .U8(entryBits)
            .U16(0)
            .U16(0)
            .U16(width)
            .U16(height)
            .List({bits, descriptor});
    }
};

// 17 characters and the terminating zero give 18 bytes. The zero belongs to the signature, so
// copies need an explicit length.
const char kFooter[] = "TRUEVISION-XFILE.";

TEST(TgaFile, A2x1R8G8B8ImageSavesTo24Bytes) {
    ScratchFolder folder("tga_exact");
    ImagePtr image = CountingImage(2, 1, PF_R8G8B8, 0xB0);
    ASSERT_TRUE(Tga().Save(folder.Path("a.tga").c_str(), image.get(), nullptr));
    EXPECT_EQ("00 00 02 00 00 00 00 00 00 01 00 00 02 00 01 00 18 00 B0 B1 B2 B3 B4 B5",
              Hex(folder.ReadFile("a.tga")));
}

TEST(TgaFile, WritableFormatsRoundTripBottomUp) {
    struct Case {
        u32 format;
        unsigned bits;
        u32 readBack;
    };
    // Both 32-bit formats come back as PF_A8R8G8B8, since the file holds 32 bits per pixel for
    // either. The pixel bytes must still match, the fourth one included.
    const Case cases[] = {{PF_X1R5G5B5, 16, PF_X1R5G5B5},
                          {PF_R8G8B8, 24, PF_R8G8B8},
                          {PF_X8R8G8B8, 32, PF_A8R8G8B8},
                          {PF_A8R8G8B8, 32, PF_A8R8G8B8}};
    ScratchFolder folder("tga_formats");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ImagePtr image = CountingImage(3, 2, c.format);
        ASSERT_TRUE(Tga().Save(folder.Path("f.tga").c_str(), image.get(), nullptr));
        const std::string file = folder.ReadFile("f.tga");
        EXPECT_EQ(c.bits, static_cast<unsigned char>(file[16]));
        // The bottom row is stored first.
        EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(image->RowPointer(1)), image->GetRowBytes())),
                  Hex(file.substr(18, image->GetRowBytes())));
        ListPtr list(Tga().Load(folder.Path("f.tga").c_str()));
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(c.readBack, list->GetImage(0, 0)->GetFormat());
        EXPECT_EQ(PackedRows(*image), PackedRows(*list->GetImage(0, 0)));
    }
}

TEST(TgaFile, PaletteImagesSaveAColourMapOrGreyscale) {
    ScratchFolder folder("tga_palette");
    ImagePtr image = CountingImage(2, 2, PF_P8);
    // Red rises with the index, blue falls and green stays 3, so entry 1 is 01, 03, FE. Swapped
    // channels or a shifted map would show.
    for (u32 i = 0; i < 256; ++i) image->GetPalette()->SetColor(i, u8(i), 3, u8(~i));
    ASSERT_TRUE(Tga().Save(folder.Path("p.tga").c_str(), image.get(), nullptr));
    std::string file = folder.ReadFile("p.tga");
    ASSERT_EQ(18u + 768 + 4, file.size());
    EXPECT_EQ("00 01 01 00 00 00 01 18", Hex(file.substr(0, 8)));
    EXPECT_EQ("FE 03 01", Hex(file.substr(18 + 3, 3))); // entry 1 as blue, green, red
    ListPtr list(Tga().Load(folder.Path("p.tga").c_str()));
    ASSERT_NE(nullptr, list);
    for (u32 i = 0; i < 256; ++i)
        ASSERT_EQ(image->GetPalette()->GetRgb(i), list->GetImage(0, 0)->GetPalette()->GetRgb(i));
    EXPECT_EQ(PackedRows(*image), PackedRows(*list->GetImage(0, 0)));

    // Without a palette: a greyscale file, read back with the grey ramp.
    image->SetPalette(nullptr);
    ASSERT_TRUE(Tga().Save(folder.Path("p.tga").c_str(), image.get(), nullptr));
    file = folder.ReadFile("p.tga");
    ASSERT_EQ(18u + 4, file.size());
    // Image type 3 and no map: the 768 bytes are gone and each index is itself the grey level, so
    // index 7 reads back as 0x070707.
    EXPECT_EQ("00 00 03 00 00 00 00 00", Hex(file.substr(0, 8)));
    list.reset(Tga().Load(folder.Path("p.tga").c_str()));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0x070707u, list->GetImage(0, 0)->GetPalette()->GetRgb(7));
    EXPECT_EQ(PackedRows(*image), PackedRows(*list->GetImage(0, 0)));
}

TEST(TgaFile, AnAlphaImageMakesA24BitImage32BitWhenItFits) {
    ScratchFolder folder("tga_alpha");
    ImagePtr image = CountingImage(2, 2, PF_R8G8B8);
    ImagePtr alpha = CountingImage(2, 2, PF_P8, 0x80);
    ASSERT_TRUE(Tga().Save(folder.Path("a.tga").c_str(), image.get(), alpha.get()));
    std::string file = folder.ReadFile("a.tga");
    ASSERT_EQ(18u + 16, file.size());
    EXPECT_EQ(32, file[16]);
    // The bottom row comes first: colour bytes 07 08 09, then 82, the third alpha value counted
    // from 0x80. Alpha rows are flipped together with the colour rows.
    EXPECT_EQ("07 08 09 82 0A 0B 0C 83 01 02 03 80 04 05 06 81", Hex(file.substr(18)));

    CaptureMonitor monitor;
    ImagePtr small = CountingImage(1, 2, PF_P8);
    ImagePtr deep = CountingImage(2, 2, PF_R5G6B5);
    // The first is too narrow, the second has the right size but is not PF_P8. Neither stops the
    // save: the picture goes out with 24 bits and without alpha.
    for (CImageData* wrong : {small.get(), deep.get()}) {
        ASSERT_TRUE(Tga().Save(folder.Path("a.tga").c_str(), image.get(), wrong));
        file = folder.ReadFile("a.tga");
        EXPECT_EQ(24, file[16]);
        EXPECT_EQ(18u + 12, file.size());
    }
    EXPECT_EQ(2u, monitor.Texts().size());
    // Images of other depths keep their own pixels.
    ImagePtr wide = CountingImage(2, 2, PF_X8R8G8B8);
    ASSERT_TRUE(Tga().Save(folder.Path("a.tga").c_str(), wide.get(), alpha.get()));
    // The fourth byte, 0C, is the picture's own. Taken from the alpha image it would be 82.
    EXPECT_EQ("09 0A 0B 0C", Hex(folder.ReadFile("a.tga").substr(18, 4)));
}

TEST(TgaFile, RunsCrossRowEndsAtEveryDepth) {
    struct Case {
        unsigned bits;
        std::string value;
    };
    const Case cases[] = {{8, "\x05"}, {16, std::string("\x1F\x7C", 2)}, {24, "\x01\x02\x03"},
                          {32, "\x01\x02\x03\x04"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        TgaHeader header;
        // Type 11 is run-length greyscale, which 8 bits without a colour map needs; type 10 is
        // run-length true colour.
        header.imageType = c.bits == 8 ? 11 : 10;
        header.bits = c.bits;
        header.width = 3;
        header.height = 2;
        header.descriptor = 0x20;
        // A run of 4 from row 0 into row 1, then a raw packet of 3 pixels, the third one
        // past the last pixel and dropped.
        const std::string zero(c.value.size(), '\0');
        // The high bit of a packet byte marks a run and the low seven bits hold the count minus
        // one, so 0x83 repeats a value 4 times and 2 announces 3 raw pixels. The picture has room
        // for 6. The surplus pixel carries the run's value instead of zero, so it would be noticed
        // if it replaced one of the last two.
        const std::string data =
            FileBytes().U8(0x83).Text(c.value).U8(2).Text(zero).Text(zero).Text(c.value).bytes;
        ListPtr list = ReadTga(header.Bytes().Text(data).bytes);
        ASSERT_NE(nullptr, list);
        std::string expected;
        for (int i = 0; i < 4; ++i) expected += c.value;
        expected += zero + zero;
        EXPECT_EQ(Hex(expected), Hex(PackedRows(*list->GetImage(0, 0))));
    }
}

TEST(TgaFile, TheDescriptorChoosesTheRowOrder) {
    TgaHeader header;
    header.imageType = 3;
    header.bits = 8;
    header.height = 2;
    // The same two bytes are read both ways. Without bit 0x20 the first stored row is the bottom
    // one, so 1 ends up below 2.
    ListPtr bottomUp = ReadTga(header.Bytes().List({1, 2}).bytes);
    header.descriptor = 0x20;
    ListPtr topDown = ReadTga(header.Bytes().List({1, 2}).bytes);
    ASSERT_NE(nullptr, bottomUp);
    ASSERT_NE(nullptr, topDown);
    EXPECT_EQ("02 01", Hex(PackedRows(*bottomUp->GetImage(0, 0))));
    EXPECT_EQ("01 02", Hex(PackedRows(*topDown->GetImage(0, 0))));
}

TEST(TgaFile, ColourMapsAreReadBySizeAndSkippedWhereNotUsed) {
    // A 16-bit map starting at entry 254: entries past 255 are passed over silently.
    TgaHeader mapped;
    mapped.mapType = 1;
    mapped.imageType = 1;
    mapped.firstEntry = 254;
    mapped.mapLength = 4;
    mapped.entryBits = 16;
    mapped.bits = 8;
    CaptureMonitor monitor;
    // 0x7C00 is full red and 0x001F full blue at five bits a channel, and both widen to 0xFF. They
    // fill entries 254 and 255; the other two would be 256 and 257. Those still have to be
    // consumed, or the pixel 255 would be taken from the map.
    ListPtr list = ReadTga(mapped.Bytes().U16(0x7C00).U16(0x001F).U16(0x03E0).U16(0x7FFF).U8(255).bytes);
    ASSERT_NE(nullptr, list);
    CPalette* palette = list->GetImage(0, 0)->GetPalette();
    EXPECT_EQ(0xFF0000u, palette->GetRgb(254));
    EXPECT_EQ(0x0000FFu, palette->GetRgb(255));
    EXPECT_EQ(0u, palette->GetRgb(0));
    EXPECT_EQ("FF", Hex(PackedRows(*list->GetImage(0, 0))));

    // A 32-bit map on a run-length colour-mapped file.
    mapped.firstEntry = 0;
    mapped.mapLength = 1;
    mapped.entryBits = 32;
    mapped.imageType = 9;
    // The map entry is stored as blue, green, red, alpha, so 1, 2, 3 gives 0x030201. Packet 0x80
    // is a run of one pixel, index 0.
    list = ReadTga(mapped.Bytes().List({1, 2, 3, 4, 0x80, 0}).bytes);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0x030201u, list->GetImage(0, 0)->GetPalette()->GetRgb(0));

    // A colour map on a true-colour file is skipped by its length.
    TgaHeader rgb;
    rgb.mapType = 1;
    rgb.mapLength = 2;
    rgb.entryBits = 24;
    rgb.idLength = 3;
    list = ReadTga(rgb.Bytes().Text("id!").Fill(0xEE, 6).List({7, 8, 9}).bytes);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("07 08 09", Hex(PackedRows(*list->GetImage(0, 0))));
    EXPECT_TRUE(monitor.Texts().empty());
}

TEST(TgaFile, DamagedFilesGiveNullAndALogLine) {
    TgaHeader rle;
    rle.imageType = 10;
    rle.width = rle.height = 16384;
    TgaHeader raw;
    raw.width = 4;
    raw.height = 4;
    TgaHeader odd = raw;
    odd.bits = 12;
    TgaHeader wide = raw;
    wide.width = 20000;
    TgaHeader empty = raw;
    empty.height = 0;
    TgaHeader id = raw;
    id.idLength = 200;
    TgaHeader map = raw;
    map.mapType = 1;
    map.mapLength = 60000;
    map.entryBits = 32;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in the header", raw.Bytes().bytes.substr(0, 17)},
        {"run-length data far short of the picture", rle.Bytes().U8(0xFF).List({1, 2, 3}).bytes},
        {"rows cut short", raw.Bytes().Fill(1, 47).bytes},
        {"12 bits per pixel", odd.Bytes().Fill(1, 64).bytes},
        {"width beyond the cap", wide.Bytes().Fill(1, 64).bytes},
        {"height 0", empty.Bytes().Fill(1, 64).bytes},
        {"ID beyond the end", id.Bytes().Fill(1, 64).bytes},
        {"colour map beyond the end", map.Bytes().Fill(1, 64).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureMonitor monitor;
        EXPECT_EQ(nullptr, ReadTga(c.bytes));
        EXPECT_FALSE(monitor.Texts().empty());
    }
    // 4 x 4 x 3 = 48 bytes are exactly enough, one more than in the case with rows cut short.
    EXPECT_NE(nullptr, ReadTga(raw.Bytes().Fill(1, 48).bytes));
}

TEST(TgaFile, TruncatedRunLengthDataEndsAtTheEndOfTheFile) {
    // Enough data to pass the size check, but the packets stop early: the rest stays 0.
    TgaHeader header;
    header.imageType = 11;
    header.bits = 8;
    header.width = 256;
    header.height = 4;
    header.descriptor = 0x20;
    FileBytes data = header.Bytes().U8(0x81).U8(9);
    // 1024 one-byte pixels take at least 16 bytes: 8 runs of 128 at 2 bytes each. Here 0x81 yields
    // two pixels of 9, and the 14 zeros read as seven raw packets of one 0 pixel. The packets
    // therefore cover 9 pixels before the data ends.
    data.Fill(0, 16 - 2);
    ListPtr list = ReadTga(data.bytes);
    ASSERT_NE(nullptr, list);
    const std::string rows = PackedRows(*list->GetImage(0, 0));
    EXPECT_EQ("09 09 00", Hex(rows.substr(0, 3)));
    EXPECT_EQ(std::string(1024 - 2, '\0'), rows.substr(2));
}

TEST(TgaFile, CanLoadByFooterOrName) {
    ScratchFolder folder("tga_names");
    TgaHeader header;
    const std::string plain = header.Bytes().List({1, 2, 3}).bytes;
    const std::string footed = FileBytes().Text(plain).U32(0).U32(0).Text(std::string(kFooter, 18)).bytes;
    folder.WriteFile("footer.dat", footed);
    folder.WriteFile("plain.TGA", plain);
    folder.WriteFile("plain.dat", plain);
    // The footer suffices under another extension, and the extension suffices without a footer, in
    // upper case too. A file that does not exist is refused even though its name would do.
    EXPECT_TRUE(Tga().CanLoad(folder.Path("footer.dat").c_str()));
    EXPECT_TRUE(Tga().CanLoad(folder.Path("plain.TGA").c_str()));
    EXPECT_FALSE(Tga().CanLoad(folder.Path("plain.dat").c_str()));
    EXPECT_FALSE(Tga().CanLoad(folder.Path("missing.tga").c_str()));
    ListPtr list(Tga().Load(folder.Path("footer.dat").c_str()));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("01 02 03", Hex(PackedRows(*list->GetImage(0, 0))));
}

TEST(TgaFile, WritersAnswerFalseWhenTheyCannot) {
    ScratchFolder folder("tga_refused");
    ImagePtr image = CountingImage(2, 2, PF_P8);
    const u32 size = 18 + 768 + 4;
    // Each limit cuts the output at a different byte of the header, map or pixels, so a failed
    // write whose result went unnoticed would turn up here as a true answer.
    for (u32 limit = 0; limit < size; ++limit) {
        ShortStream stream(limit);
        ASSERT_FALSE(CFormatTGA::Write(stream, *image, nullptr)) << limit;
    }
    ShortStream whole(size);
    EXPECT_TRUE(CFormatTGA::Write(whole, *image, nullptr));

    CaptureMonitor monitor;
    EXPECT_FALSE(Tga().Save(folder.Path("missing\\a.tga").c_str(), image.get(), nullptr));
    ImagePtr r565 = CountingImage(2, 2, PF_R5G6B5);
    EXPECT_FALSE(Tga().Save(folder.Path("b.tga").c_str(), r565.get(), nullptr));
    EXPECT_FALSE(folder.Exists("b.tga"));
}

} // namespace
