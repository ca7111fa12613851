/*
 * Tests reading and writing of IGF image files, byte by byte. A file starts with 14 bytes: type,
 * bit count, image count as 32 bits, width and height as 16 bits each, and a 32-bit key; the
 * packed pixels follow. Types 5 and 7 then carry an extra block led by its length, and types 6 and
 * 7 end with a zero byte and 256 colours of three bytes. Save and Load go through files in a
 * scratch folder, while Read and Write are also called directly, on bytes built by hand and on a
 * stream that stops early.
 */
#include "ImageFileSupport.h"
#include "quellax/graphics/FormatIGF.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Fetches the format object registered with the image loader. An unknown name makes at() throw,
// and the cast is unchecked, so the entry of this name has to be a CFormatIGF.
CFormatIGF& Igf() { return *static_cast<CFormatIGF*>(GetImageLoader()->GetFormats().at("IGF Image")); }

ListPtr ReadIgf(const std::string& bytes) { return ReadBytes(CFormatIGF::Read, bytes); }

// The header of a one-image file.
FileBytes Header(unsigned type, unsigned bits, unsigned width, unsigned height) {
    // These are 2 + 4 + 2 + 2 + 4 = 14 bytes. The key is non-zero here, whereas a saved file holds
    // four zero bytes in its place.
    return FileBytes().List({type, bits}).U32(1).U16(width).U16(height).U32(0x12345678);
}

TEST(IgfFile, A2x2R8G8B8ImageSavesTo26BytesAndReadsBack) {
    ScratchFolder folder("igf_exact");
    ImagePtr image = CountingImage(2, 2, PF_R8G8B8);
    ASSERT_TRUE(Igf().Save(folder.Path("rgb.igf").c_str(), image.get(), nullptr));
    const std::string file = folder.ReadFile("rgb.igf");
    // Type 1, 0x18 = 24 bits, one image, 2 x 2, a zero key, then 12 pixel bytes: 14 + 12 = 26.
    EXPECT_EQ("01 18 01 00 00 00 02 00 02 00 00 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C", Hex(file));

    // Load returns a raw pointer that the caller has to free, hence the ListPtr around it.
    ListPtr list(Igf().Load(folder.Path("rgb.igf").c_str()));
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1, list->GetFrameCount());
    CImageData* read = list->GetImage(0, 0);
    EXPECT_EQ(PF_R8G8B8, read->GetFormat());
    EXPECT_EQ(PackedRows(*image), PackedRows(*read));
    EXPECT_EQ(nullptr, read->GetPalette());
    EXPECT_EQ(nullptr, list->GetFrame(0)->GetLayer(0)->alpha);
}

TEST(IgfFile, EveryWritableFormatRoundTripsWithItsBitCount) {
    struct Case {
        u32 format;
        unsigned bits;
        u32 readBack;
    };
    // The file stores a bit count and not a format. The counts 15 and 16 keep the two sixteen-bit
    // formats apart, but both 32-bit formats save as 32, so alpha pixels come back as PF_X8R8G8B8.
    const Case cases[] = {
        {PF_X1R5G5B5, 15, PF_X1R5G5B5}, {PF_R5G6B5, 16, PF_R5G6B5},   {PF_R8G8B8, 24, PF_R8G8B8},
        {PF_X8R8G8B8, 32, PF_X8R8G8B8}, {PF_A8R8G8B8, 32, PF_X8R8G8B8}, // the alpha bytes stay in the pixels
    };
    ScratchFolder folder("igf_formats");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ImagePtr image = CountingImage(3, 2, c.format, 0xF0);
        ASSERT_TRUE(Igf().Save(folder.Path("f.igf").c_str(), image.get(), nullptr));
        const std::string file = folder.ReadFile("f.igf");
        ASSERT_EQ(14 + image->DataSize(), file.size());
        EXPECT_EQ(1, file[0]);
        EXPECT_EQ(c.bits, static_cast<unsigned char>(file[1]));
        ListPtr list(Igf().Load(folder.Path("f.igf").c_str()));
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(c.readBack, list->GetImage(0, 0)->GetFormat());
        EXPECT_EQ(PackedRows(*image), PackedRows(*list->GetImage(0, 0)));
    }
}

TEST(IgfFile, APaletteImageSavesItsPaletteBlock) {
    ScratchFolder folder("igf_palette");
    ImagePtr image = CountingImage(3, 2, PF_P8);
    // Each channel follows its own formula, so swapped channels or shifted entries would change
    // the colours read back.
    for (u32 i = 0; i < 256; ++i) image->GetPalette()->SetColor(i, u8(i), u8(255 - i), u8(i * 7));
    ASSERT_TRUE(Igf().Save(folder.Path("p.igf").c_str(), image.get(), nullptr));
    const std::string file = folder.ReadFile("p.igf");
    ASSERT_EQ(14u + 6 + 1 + 768, file.size());
    EXPECT_EQ(6, file[0]);
    // The palette block starts right after the pixels, at 14 + 6 = 20, with one zero byte; the
    // colours begin at 21.
    EXPECT_EQ(0, file[20]);
    // Entry 1 was set to red 1, green 254 and blue 7. The file thus stores red first, while the
    // pixels of an image have blue first.
    EXPECT_EQ("01 FE 07", Hex(file.substr(21 + 3, 3)));

    ListPtr list(Igf().Load(folder.Path("p.igf").c_str()));
    ASSERT_NE(nullptr, list);
    CImageData* read = list->GetImage(0, 0);
    ASSERT_NE(nullptr, read->GetPalette());
    for (u32 i = 0; i < 256; ++i) ASSERT_EQ(image->GetPalette()->GetRgb(i), read->GetPalette()->GetRgb(i));
    EXPECT_EQ(PackedRows(*image), PackedRows(*read));

    // Without its palette the image is a plain file and reads back without one.
    image->SetPalette(nullptr);
    // Saving over the longer file must also shorten it: 20 bytes remain out of 789.
    ASSERT_TRUE(Igf().Save(folder.Path("p.igf").c_str(), image.get(), nullptr));
    EXPECT_EQ(14u + 6, folder.ReadFile("p.igf").size());
    list.reset(Igf().Load(folder.Path("p.igf").c_str()));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(nullptr, list->GetImage(0, 0)->GetPalette());
}

TEST(IgfFile, RowsAreWrittenPackedWhateverThePitch) {
    ScratchFolder folder("igf_pitch");
    // Each row has 6 pixel bytes and 2 bytes of 0xEE padding, none of which may reach the file.
    u8 memory[2 * 8] = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
    CImageData image;
    image.AttachData(2, 2, 8, PF_R8G8B8, memory);
    ASSERT_TRUE(Igf().Save(folder.Path("a.igf").c_str(), &image, nullptr));
    EXPECT_EQ("01 02 03 04 05 06 07 08 09 0A 0B 0C", Hex(folder.ReadFile("a.igf").substr(14)));
}

TEST(IgfFile, ExtraBlocksAreSkippedAndPaletteBlocksRead) {
    // Type 5: an extra block, no palette. Type 7: both, the palette after the zero byte.
    ListPtr list = ReadIgf(Header(5, 8, 2, 1).List({4, 5}).U32(3).List({9, 9, 9}).bytes);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(PF_P8, list->GetImage(0, 0)->GetFormat());
    EXPECT_EQ(nullptr, list->GetImage(0, 0)->GetPalette());
    EXPECT_EQ("04 05", Hex(PackedRows(*list->GetImage(0, 0))));

    // After the two pixels come the length 2, two bytes to skip, the zero byte and 768 colour
    // bytes. A reader that ignored the extra block would take its length for the start of the
    // palette.
    FileBytes seven = Header(7, 8, 2, 1).List({4, 5}).U32(2).List({9, 9}).U8(0);
    for (unsigned i = 0; i < 256; ++i) seven.List({i, 1, 2});
    list = ReadIgf(seven.bytes);
    ASSERT_NE(nullptr, list);
    CPalette* palette = list->GetImage(0, 0)->GetPalette();
    ASSERT_NE(nullptr, palette);
    EXPECT_EQ(0x000102u, palette->GetRgb(0));
    EXPECT_EQ(0xFF0102u, palette->GetRgb(255));
}

TEST(IgfFile, DamagedFilesGiveNullAndALogLine) {
    // A complete file of 14 + 12 + 4 = 30 bytes with an extra block of length 0. The shortened
    // cases are cut from it, and the last line reads it whole to show that only the cut makes them
    // fail.
    const std::string good = Header(5, 24, 2, 2).Fill(7, 12).U32(0).bytes;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Sizes taken from the file must be checked without wrapping. An extra block of 0xFFFFFFF0
    // bytes starting at offset 19 would end at 3 in 32-bit arithmetic and seem to fit; 65535 x
    // 65535 at 4 bytes a pixel also exceeds 32 bits. Neither may lead to a read past the data.
    const Case cases[] = {
        {"empty", ""},
        {"only the type", good.substr(0, 1)},
        {"cut in the count", good.substr(0, 4)},
        {"cut in the width", good.substr(0, 7)},
        {"cut in the height", good.substr(0, 9)},
        {"cut in the key", good.substr(0, 13)},
        {"cut in the pixels", good.substr(0, 14 + 11)},
        {"cut in the extra length", good.substr(0, 14 + 12 + 3)},
        {"bit depth 7", Header(1, 7, 1, 1).U8(0).bytes},
        {"bit depth 0", Header(1, 0, 1, 1).U8(0).bytes},
        {"type 9", Header(9, 8, 1, 1).U8(0).bytes},
        {"type 8", Header(8, 8, 1, 1).U8(0).bytes},
        {"extra block beyond the end", Header(5, 8, 1, 1).U8(0).U32(0xFFFFFFF0).Fill(0, 64).bytes},
        {"extra block one byte too long", Header(5, 8, 1, 1).U8(0).U32(5).Fill(0, 4).bytes},
        {"65535 x 65535 without data", Header(1, 32, 65535, 65535).bytes},
        {"16384 x 16384 without data", Header(1, 8, 16384, 16384).Fill(0, 100).bytes},
        {"zero width", Header(1, 8, 0, 5).Fill(0, 5).bytes},
        {"zero height", Header(1, 8, 5, 0).Fill(0, 5).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureMonitor monitor;
        EXPECT_EQ(nullptr, ReadIgf(c.bytes));
        EXPECT_FALSE(monitor.Texts().empty());
    }
    EXPECT_NE(nullptr, ReadIgf(good));
}

TEST(IgfFile, AShortPaletteBlockKeepsTheEntriesItHas) {
    CaptureMonitor monitor;
    // Four colour bytes make one full entry and a third of the next. The lone 40 is dropped, entry
    // 1 stays black, and the file still loads with one log line.
    ListPtr list = ReadIgf(Header(6, 8, 1, 1).U8(3).U8(0).List({10, 20, 30, 40}).bytes);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0x0A141Eu, list->GetImage(0, 0)->GetPalette()->GetRgb(0));
    EXPECT_EQ(0u, list->GetImage(0, 0)->GetPalette()->GetRgb(1));
    EXPECT_EQ(1u, monitor.Texts().size());
}

TEST(IgfFile, LoadNeedsTheEndingAndCanLoadTheType) {
    ScratchFolder folder("igf_names");
    // The same valid bytes are stored under two names, so only the ending can make the results
    // differ.
    const std::string file = Header(1, 8, 1, 1).U8(3).bytes;
    folder.WriteFile("a.IgF", file);
    folder.WriteFile("a.png", file);
    folder.WriteFile("nine.igf", Header(9, 8, 1, 1).U8(3).bytes);
    // CanLoad goes by the type byte and not by the name, so it accepts the .png as well; Load
    // insists on the ending, in upper or lower case.
    EXPECT_TRUE(Igf().CanLoad(folder.Path("a.IgF").c_str()));
    EXPECT_TRUE(Igf().CanLoad(folder.Path("a.png").c_str()));
    EXPECT_FALSE(Igf().CanLoad(folder.Path("nine.igf").c_str()));
    EXPECT_FALSE(Igf().CanLoad(folder.Path("missing.igf").c_str()));
    EXPECT_NE(nullptr, ListPtr(Igf().Load(folder.Path("a.IgF").c_str())));
    EXPECT_EQ(nullptr, ListPtr(Igf().Load(folder.Path("a.png").c_str())));
    // The name is shorter than the ending itself, so the comparison must not start before the
    // string.
    EXPECT_EQ(nullptr, ListPtr(Igf().Load("gf")));
}

TEST(IgfFile, WritersAnswerFalseWhenTheyCannot) {
    ScratchFolder folder("igf_refused");
    ImagePtr image = CountingImage(4, 4, PF_P8);
    // A write that falls short, at every length of the file.
    const u32 size = 14 + 16 + 1 + 768;
    // Stopping the stream at each length below that puts the failure into every part of the file
    // in turn, so no single write may go unchecked.
    for (u32 limit = 0; limit < size; ++limit) {
        ShortStream stream(limit);
        ASSERT_FALSE(CFormatIGF::Write(stream, *image)) << limit;
    }
    ShortStream whole(size);
    EXPECT_TRUE(CFormatIGF::Write(whole, *image));

    CaptureMonitor monitor;
    EXPECT_FALSE(Igf().Save(folder.Path("missing\\a.igf").c_str(), image.get(), nullptr));
    ImagePtr a8 = CountingImage(2, 2, PF_A8);
    EXPECT_FALSE(Igf().CanSave(a8.get()));
    EXPECT_FALSE(Igf().Save(folder.Path("a8.igf").c_str(), a8.get(), nullptr));
    // The refusal has to come before the file is created, or an empty file would be left behind.
    EXPECT_FALSE(folder.Exists("a8.igf"));
    EXPECT_FALSE(Igf().CanSave(nullptr));
    CImageData wide;
    // A width of 70000 does not fit the 16-bit field. The memory behind it is only 16 bytes long,
    // so the refusal must also come before any pixel is read.
    wide.AttachData(70000, 1, 0, PF_P8, image->GetData());
    EXPECT_FALSE(Igf().Save(folder.Path("wide.igf").c_str(), &wide, nullptr));
    EXPECT_FALSE(folder.Exists("wide.igf"));
}

} // namespace
