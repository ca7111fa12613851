/*
 * Builds PNG files in memory, byte by byte, and checks what CFormatPNG makes of them. A PngFile
 * holds the picture's parts; its Bytes method turns them into scanlines, compresses these and
 * wraps everything in chunks with valid CRCs, so a test can damage exactly one thing. ReadPng
 * passes the bytes to the reader, and the results are compared as hex text of pixel rows, alpha
 * rows and palette entries. Refused files must give null together with a log line. The last test
 * goes through real files and the image loader instead.
 */
#include "ImageFileSupport.h"
#include "quellax/graphics/FormatPNG.h"
#include "support/CaptureMonitor.h"
#include "support/LargestAllocation.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// The cast is not checked at run time, so this key must belong to the CFormatPNG object.
CFormatPNG& Png() { return *static_cast<CFormatPNG*>(GetImageLoader()->GetFormats().at("PNG Image")); }

ListPtr ReadPng(const std::string& bytes) { return ReadBytes(CFormatPNG::Read, bytes); }

// PNG stores its integers high byte first: 13 becomes 00 00 00 0D.
std::string Big32(u32 value) {
    return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The length counts the data alone, while the CRC covers type and data. Mixing these up would make
// every built file unreadable.
std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const u32 crc = static_cast<u32>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    return Big32(u32(data.size())) + body + Big32(crc);
}

// compressBound gives the worst-case size for the buffer; compress2 then replaces size with the
// bytes really written, and the string is cut to that.
std::string Deflate(const std::string& raw, int level) {
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()),
              level);
    out.resize(size);
    return out;
}

// A PNG file written chunk by chunk: rows are the packed scanlines, top first; each is
// stored with filter 0. Interlacing (Adam7) needs whole-byte pixels.
struct PngFile {
    u32 width = 1, height = 1;
    unsigned depth = 8, colourType = 0;
    bool interlaced = false;
    int compression = Z_DEFAULT_COMPRESSION; // zlib's level: Z_NO_COMPRESSION stores the rows as they are
    // Scanlines writes these as they are when not interlaced, so width and height may claim more
    // than is stored. The interlaced path indexes rows by height and needs them all.
    std::vector<std::string> rows;
    // An empty string leaves the chunk out of the file.
    std::string palette, transparency;
    std::string ancillary; // whole chunks, written just after the header

    // The table is indexed by PNG colour type; 1 and 5 do not exist. Type 2 at 16 bits gives 3 *
    // 16 / 8 = 6 bytes. Depths below 8 round down, to 0 for 4-bit grey, which is why interlacing
    // needs whole-byte pixels.
    unsigned PixelBytes() const {
        const unsigned channels[] = {1, 0, 3, 1, 2, 0, 4};
        return channels[colourType] * depth / 8;
    }
    std::string Scanlines() const {
        std::string raw;
        if (!interlaced) {
            for (const std::string& row : rows) raw += '\0' + row;
            return raw;
        }
        // Each Adam7 pass is first column, first row, column step and row step.
        const unsigned passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        const unsigned bytes = PixelBytes();
        for (const auto& pass : passes) {
            // A pass without columns has no scanlines, so it must not add filter bytes either. At
            // width 4, the second pass, starting at column 4, is left out.
            if (pass[0] >= width) continue;
            for (u32 y = pass[1]; y < height; y += pass[3]) {
                raw += '\0';
                for (u32 x = pass[0]; x < width; x += pass[2]) raw += rows[y].substr(x * bytes, bytes);
            }
        }
        return raw;
    }
    std::string Bytes() const {
        std::string header = Big32(width) + Big32(height);
        // Depth, colour type, compression method 0, filter method 0 and the interlace flag
        // complete the 13 header bytes.
        header += {char(depth), char(colourType), 0, 0, char(interlaced ? 1 : 0)};
        std::string file = "\x89PNG\r\n\x1A\n" + Chunk("IHDR", header) + ancillary;
        // The order matters: PNG wants PLTE before tRNS, and both before the image data.
        if (!palette.empty()) file += Chunk("PLTE", palette);
        if (!transparency.empty()) file += Chunk("tRNS", transparency);
        return file + Chunk("IDAT", Deflate(Scanlines(), compression)) + Chunk("IEND", "");
    }
};

PngFile Picture(unsigned colourType, unsigned depth, u32 width, std::vector<std::string> rows) {
    PngFile file;
    file.colourType = colourType;
    file.depth = depth;
    file.width = width;
    // The height must be taken before rows is moved from.
    file.height = u32(rows.size());
    file.rows = std::move(rows);
    return file;
}

// Returns raw bytes, to be passed through Hex, except for the word "none" when the frame has no
// alpha image.
std::string AlphaRows(const CImageList& list) {
    const CImageData* alpha = list.GetFrame(0)->GetLayer(0)->alpha;
    return alpha ? PackedRows(*alpha) : "none";
}

// Red stands for all three channels, which is enough for grey ramps.
std::string Entries(const CImageData& image, u32 count) {
    std::string text;
    for (u32 i = 0; i < count; ++i) text += (i ? " " : "") + std::to_string(image.GetPalette()->GetRed(i));
    return text;
}

TEST(PngFile, GreyscaleBecomesPaletteImagesWithAGreyRamp) {
    struct Case {
        unsigned depth;
        u32 format;
        const char* ramp;
    };
    const Case cases[] = {{1, PF_P1, "0 255"}, {4, PF_P4, "0 17 34 51 68 85 102 119 136 153 170 187 204 221 238 255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // Ten pixels fill two bytes at 1 bit (10 / 8 = 1, plus 1 for the remainder) and exactly
        // five at 4 bits.
        const std::string row(c.depth * 10 / 8 + (c.depth == 1), '\x5A');
        ListPtr list = ReadPng(Picture(0, c.depth, 10, {row, row}).Bytes());
        ASSERT_NE(nullptr, list);
        CImageData& image = *list->GetImage(0, 0);
        EXPECT_EQ(c.format, image.GetFormat());
        EXPECT_EQ(c.ramp, Entries(image, image.GetPalette()->GetCount()));
        EXPECT_EQ("none", AlphaRows(*list));
    }
    ListPtr list = ReadPng(Picture(0, 1, 10, {"\xA5\x40", "\x3C\xC0"}).Bytes());
    // Only the top two bits of each row's second byte are pixels; the packed bits arrive
    // unchanged.
    EXPECT_EQ("A5 40 3C C0", Hex(PackedRows(*list->GetImage(0, 0))));

    // Two bits give a P2 image, which holds no pixels, with the ramp 0, 85, 170, 255.
    list = ReadPng(Picture(0, 2, 4, {"\x1B"}).Bytes());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(PF_P2, list->GetImage(0, 0)->GetFormat());
    // The read succeeds without pixel data, so a non-null image is no promise that there are rows
    // to touch.
    EXPECT_EQ(nullptr, list->GetImage(0, 0)->GetData());
    EXPECT_EQ("0 85 170 255", Entries(*list->GetImage(0, 0), 4));

    // The explicit length is needed because a plain literal would end at its first zero byte.
    list = ReadPng(Picture(0, 8, 3, {std::string("\x00\x7F\xFF", 3)}).Bytes());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(PF_P8, list->GetImage(0, 0)->GetFormat());
    EXPECT_EQ("00 7F FF", Hex(PackedRows(*list->GetImage(0, 0))));
    EXPECT_EQ(0x7F7F7Fu, list->GetImage(0, 0)->GetPalette()->GetRgb(0x7F));
}

TEST(PngFile, ColourTypesGiveTheirImageAndAlphaImage) {
    PngFile palette = Picture(3, 8, 3, {std::string("\x00\x01\x02", 3)});
    palette.palette = std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90", 9);
    PngFile paletteAlpha = palette;
    // Two alpha values for three entries: the missing one counts as opaque, so the alpha row is 00
    // 80 FF. Transparency also turns the indices into true colour, stored blue first: 10 20 30
    // becomes 30 20 10.
    paletteAlpha.transparency = std::string("\x00\x80", 2);
    // Three 4-bit pixels, 2, 1 and 0, high half first; the last half byte is padding.
    PngFile palette4 = Picture(3, 4, 3, {std::string("\x21\x00", 2)});
    palette4.palette = palette.palette;
    PngFile greyAlpha = Picture(4, 8, 2, {"\x11\xA1\x22\xA2"});
    PngFile greyKey = Picture(0, 8, 2, {std::string("\x05\x06", 2)});
    // The transparent grey value is stored in 16 bits even at depth 8. Pixel 06 matches it and
    // gets alpha 00, while 05 gets FF.
    greyKey.transparency = std::string("\x00\x06", 2);
    // Of each 16-bit sample only the high byte survives: 1234 5678 9ABC becomes 12 56 9A, stored
    // as 9A 56 12.
    PngFile rgb16 = Picture(2, 16, 1, {"\x12\x34\x56\x78\x9A\xBC"});
    struct Case {
        const char* what;
        PngFile file;
        u32 format;
        const char* rows;
        const char* alpha;
    };
    const Case cases[] = {
        {"palette", palette, PF_P8, "00 01 02", "none"},
        {"palette at 4 bits", palette4, PF_P4, "21 00", "none"},
        {"palette with transparency", paletteAlpha, PF_R8G8B8, "30 20 10 60 50 40 90 80 70", "00 80 FF"},
        {"grey with alpha", greyAlpha, PF_P8, "11 22", "A1 A2"},
        {"grey with a transparent value", greyKey, PF_P8, "05 06", "FF 00"},
        {"true colour", Picture(2, 8, 2, {"\x01\x02\x03\x04\x05\x06"}), PF_R8G8B8, "03 02 01 06 05 04", "none"},
        {"true colour with alpha", Picture(6, 8, 2, {"\x01\x02\x03\xF1\x04\x05\x06\xF2"}), PF_R8G8B8,
         "03 02 01 06 05 04", "F1 F2"},
        {"16-bit true colour", rgb16, PF_R8G8B8, "9A 56 12", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListPtr list = ReadPng(c.file.Bytes());
        ASSERT_NE(nullptr, list);
        ASSERT_EQ(1, list->GetFrameCount());
        EXPECT_EQ(c.format, list->GetImage(0, 0)->GetFormat());
        EXPECT_EQ(c.rows, Hex(PackedRows(*list->GetImage(0, 0))));
        // The word "none" is compared as it is, since Hex would turn it into its letter codes.
        EXPECT_EQ(c.alpha, std::string(c.alpha) == "none" ? AlphaRows(*list) : Hex(AlphaRows(*list)));
    }
    ListPtr list = ReadPng(palette.Bytes());
    CPalette* entries = list->GetImage(0, 0)->GetPalette();
    EXPECT_EQ(0x102030u, entries->GetRgb(0));
    EXPECT_EQ(0x708090u, entries->GetRgb(2));
    // The file has three entries, so index 3 must read as 0.
    EXPECT_EQ(0u, entries->GetRgb(3));
}

TEST(PngFile, InterlacedFilesReadLikeTheirPlainTwin) {
    std::vector<std::string> rows;
    // At 9 by 11 pixels all seven passes have something to store, and neither side is a multiple
    // of 8, so the partial blocks at the edges are covered.
    for (u32 y = 0; y < 11; ++y) {
        std::string row;
        for (u32 x = 0; x < 9 * 3; ++x) row += char(y * 31 + x * 7);
        rows.push_back(row);
    }
    PngFile plain = Picture(2, 8, 9, rows);
    PngFile interlaced = plain;
    interlaced.interlaced = true;
    // Guards the test itself: if the interlaced flag had no effect, comparing the two pictures
    // would prove nothing.
    ASSERT_NE(plain.Bytes(), interlaced.Bytes());
    ListPtr a = ReadPng(plain.Bytes()), b = ReadPng(interlaced.Bytes());
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(Hex(PackedRows(*a->GetImage(0, 0))), Hex(PackedRows(*b->GetImage(0, 0))));
}

TEST(PngFile, DamagedFilesGiveNullAndALogLine) {
    const std::string good = Picture(2, 8, 2, {"\x01\x02\x03\x04\x05\x06", "\x07\x08\x09\x0A\x0B\x0C"}).Bytes();
    const std::size_t idat = good.find("IDAT");
    std::string badCrc = good;
    badCrc[idat + 4] ^= 0x40; // the first byte of the compressed data
    std::string badHeaderCrc = good;
    // Byte 16 is the first of the width, after 8 signature, 4 length and 4 type bytes. The CRC is
    // left as it was and no longer fits.
    badHeaderCrc[16] ^= 1;
    PngFile huge = Picture(0, 8, 1, {std::string(1, '\0')});
    // Only the header grows; the file still holds a single one-pixel row, with valid CRCs
    // throughout.
    huge.width = huge.height = 1000000;
    PngFile tall = Picture(0, 8, 1, {std::string(1, '\0')});
    tall.width = tall.height = 16000;
    // The cut at idat - 4 drops the old chunk from its length field on. The new chunk has a
    // correct CRC, so only inflating it can fail.
    std::string garbage = good.substr(0, idat - 4) + Chunk("IDAT", "not deflate data") + Chunk("IEND", "");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a and then some bytes"},
        {"only the signature", good.substr(0, 8)},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the image data", good.substr(0, idat + 8)},
        {"no end chunk", good.substr(0, idat + 4)},
        {"corrupt image data CRC", badCrc},
        {"corrupt header CRC", badHeaderCrc},
        {"1,000,000 x 1,000,000", huge.Bytes()},
        {"16000 x 16000 from a few bytes", tall.Bytes()},
        {"image data that does not inflate", garbage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh monitor for each case keeps an earlier case's log line from counting for this
        // one.
        CaptureMonitor monitor;
        EXPECT_EQ(nullptr, ReadPng(c.bytes));
        EXPECT_FALSE(monitor.Texts().empty());
    }
    // The undamaged bytes do read, so the refusals above come from the damage.
    EXPECT_NE(nullptr, ReadPng(good));
}

// What a picture reads as: format, rows, alpha rows and every palette entry.
std::string Described(const CImageList& list) {
    const CImageData& image = *list.GetImage(0, 0);
    // The alpha bytes go in unconverted, which is fine because the text is only compared with
    // another from this function.
    std::string text = std::to_string(image.GetFormat()) + ": " + Hex(PackedRows(image)) + " / " + AlphaRows(list);
    for (u32 i = 0; image.GetPalette() && i < image.GetPalette()->GetCount(); ++i)
        text += " " + std::to_string(image.GetPalette()->GetRgb(i));
    return text;
}

TEST(PngFile, AncillaryChunksOfASaneSizeChangeNoPixel) {
    // Strings with zero bytes inside carry explicit lengths, or their chunks would be cut short at
    // the first zero.
    const std::string chunks = Chunk("gAMA", Big32(45455)) + Chunk("pHYs", Big32(2835) + Big32(2835) + '\x01') +
                               Chunk("tEXt", std::string("Comment\0a picture", 17)) +
                               Chunk("sPLT", std::string("tones\0\x08\x10\x20\x30\xFF\x00\x01", 13)) +
                               Chunk("prVt", "read by nobody");
    PngFile palette = Picture(3, 8, 3, {std::string("\x00\x01\x02", 3)});
    palette.palette = std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90", 9);
    palette.transparency = std::string("\x00\x80", 2);
    PngFile greyKey = Picture(0, 8, 2, {std::string("\x05\x06", 2)});
    greyKey.transparency = std::string("\x00\x06", 2);
    // These take different paths to an alpha image: from palette transparency, from a transparent
    // grey value and from a stored channel.
    for (const PngFile& plain : {palette, greyKey, Picture(6, 8, 2, {"\x01\x02\x03\xF1\x04\x05\x06\xF2"})}) {
        SCOPED_TRACE(plain.colourType);
        PngFile annotated = plain;
        annotated.ancillary = chunks;
        ListPtr expected = ReadPng(plain.Bytes()), read = ReadPng(annotated.Bytes());
        ASSERT_NE(nullptr, expected);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(Described(*expected), Described(*read));
    }
}

// The longest chunk the reader takes, the image data aside.
const u32 kMaxChunkBytes = 8000000;

TEST(PngFile, OnlyImageDataMayBeLongerThanTheChunkLimit) {
    // Each row takes 4000 bytes and a filter byte, so 2000 rows make 8,002,000 bytes, just over
    // the limit.
    PngFile large = Picture(0, 8, 4000, std::vector<std::string>(2000, std::string(4000, '\x2A')));
    large.compression = Z_NO_COMPRESSION;
    // Confirms the premise: compressed, these equal bytes would shrink far below the limit and
    // test nothing.
    ASSERT_LT(kMaxChunkBytes, Deflate(large.Scanlines(), Z_NO_COMPRESSION).size());
    ListPtr list = ReadPng(large.Bytes());
    ASSERT_NE(nullptr, list);
    // The last pixel of the last row shows that the data was read to its end.
    EXPECT_EQ(0x2A, list->GetImage(0, 0)->RowPointer(1999)[3999]);

    for (u32 length : {kMaxChunkBytes, kMaxChunkBytes + 1}) {
        SCOPED_TRACE(length);
        PngFile annotated = Picture(0, 8, 1, {"\x2A"});
        // The 8-byte keyword part and the filler add up to exactly length. The limit itself is
        // still accepted; one byte more is refused.
        annotated.ancillary = Chunk("tEXt", std::string("Comment\0", 8) + std::string(length - 8, 'x'));
        CaptureMonitor monitor;
        const bool read = ReadPng(annotated.Bytes()) != nullptr;
        EXPECT_EQ(length <= kMaxChunkBytes, read);
        // The log must be empty exactly when the read succeeds.
        EXPECT_EQ(read, monitor.Texts().empty());
    }
}

// libFuzzer's find: after the header and a 12-byte chunk, an sPLT chunk claims
// 0x73737373 bytes, and the reader asked for all of them.
const std::string kSuggestedPaletteOfNearly2Gigabytes(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x01"
    "\x02\x03\x00\x00\x00\x66\x8E\xFC\x27\x00\x00\x00\x0C\x73\x73\x73\x73\x73\x73\x73\x73\x73\x73\x73"
    "\x73\x73\x73\x73\x73\x73\x73\x73\x73\x73\x73\x73\x73\x73\x50\x4C\x54\x45\xFF\x00\x00\x00\xFF\x00"
    "\x00\x00\x1C\x8E\xF4\xF5\x21\x00\x00\xFF\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    91);

TEST(PngFile, ChunksClaimingMegabytesOrMoreAreRefusedWithoutTheirMemory) {
    if (!LargestAllocation::Available()) GTEST_SKIP() << "this build's allocator tells of no block it hands out";
    PngFile palette = Picture(3, 8, 3, {std::string("\x00\x01\x02", 3)});
    palette.palette = std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90", 9);
    const std::string good = palette.Bytes();
    // Every chunk libpng has a reader of besides the four the picture needs, and one it has none of.
    const std::string types[] = {"bKGD", "cHRM", "gAMA", "hIST", "iCCP", "iTXt", "oFFs", "pCAL", "pHYs", "sBIT",
                                 "sCAL", "sPLT", "sRGB", "sTER", "tEXt", "tIME", "zTXt", "eXIf", "prVt"};
    struct Case {
        std::string what, bytes;
    };
    std::vector<Case> cases = {{"the fuzzer's input", kSuggestedPaletteOfNearly2Gigabytes}};
    for (const std::string& type : types) {
        // Background and histogram have a meaning only after the palette, the rest before it.
        const std::size_t at = good.find(type == "bKGD" || type == "hIST" ? "IDAT" : "PLTE") - 4;
        // Only a length and a type are inserted, so the rest of the file is taken for the chunk's
        // data and is far too short. The first length is within the limit, so there the missing
        // data has to cause the refusal; the last is the largest PNG permits.
        for (u32 length : {kMaxChunkBytes, 0x73737373u, 0x7FFFFFFFu})
            cases.push_back({type + " claiming " + std::to_string(length) + " bytes",
                             good.substr(0, at) + Big32(length) + type + good.substr(at)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureMonitor monitor;
        LargestAllocation allocation;
        EXPECT_EQ(nullptr, ReadPng(c.bytes));
        // The bound is 65,536 bytes, while the smallest claim is 8,000,000. A reader that reserves
        // the claimed length before the data arrives fails here.
        EXPECT_GT(std::size_t(64) << 10, allocation.Bytes());
        EXPECT_FALSE(monitor.Texts().empty());
    }
}

TEST(PngFile, LoadKeepsTheAlphaImageAndTheLoaderShortcutDropsIt) {
    ScratchFolder folder("png_files");
    const std::string rgba = Picture(6, 8, 1, {"\x01\x02\x03\x80"}).Bytes();
    folder.WriteFile("a.Png", rgba);
    // The same PNG bytes under another extension separate checks of the name from checks of the
    // content.
    folder.WriteFile("a.bmp", rgba);
    EXPECT_TRUE(Png().CanLoad(folder.Path("a.Png").c_str()));
    // CanLoad goes by the name alone, in either letter case; this file does not exist.
    EXPECT_TRUE(Png().CanLoad(folder.Path("never.png").c_str()));
    EXPECT_FALSE(Png().CanLoad(folder.Path("a.bmp").c_str()));
    EXPECT_FALSE(Png().CanSave(nullptr));

    ListPtr list(Png().Load(folder.Path("a.Png").c_str()));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("80", Hex(AlphaRows(*list)));
    // Load refuses the extension too, although the bytes are a valid PNG.
    EXPECT_EQ(nullptr, ListPtr(Png().Load(folder.Path("a.bmp").c_str())));

    IImageFormat* used = nullptr;
    // LoadImage returns one image instead of a list, so the alpha image is not handed on; used
    // receives the format that read the file.
    ImagePtr image(GetImageLoader()->LoadImage(folder.Path("a.Png").c_str(), &used));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(&Png(), used);
    EXPECT_EQ("03 02 01", Hex(PackedRows(*image)));
    // The BMP reader refuses the content and no other format takes it.
    EXPECT_EQ(nullptr, GetImageLoader()->LoadImage(folder.Path("a.bmp").c_str()));
}

} // namespace
