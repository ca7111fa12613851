/*
 * Turns Truevision TGA files into image lists and writes single images as uncompressed TGA files.
 * Load opens the file and hands the stream to Read, which checks the header and the amount of data
 * before it creates the image, then fills palette and pixels in the order the file stores them.
 * Save settles whether the image can be stored and whether its alpha image is used, and Write
 * relies on both decisions. A global object registers the format with the image loader as it is
 * constructed.
 */
#include "FormatTGA.h"
#include "ImageFileIO.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char kReader[] = "CFormatTGA::Load";
const u32 kHeaderBytes = 18;
const u32 kFooterBytes = 26;
const char kFooterTag[] = "TRUEVISION-XFILE";

// The depth alone picks the pixel format, and Read refuses a file that gets PF_Unknown. Read has
// already turned 15 into 16, so 15 needs no case.
u32 FormatOfBits(u32 bits) {
    switch (bits) {
    case 8: return PF_P8;
    case 16: return PF_X1R5G5B5;
    case 24: return PF_R8G8B8;
    case 32: return PF_A8R8G8B8;
    default: return PF_Unknown;
    }
}

// Colour-map entries of 15, 16, 24 or 32 bits into the palette at index; entries at 256
// or more are skipped, and so are entries of other sizes.
void StoreEntry(CPalette& palette, u32 index, const u8* entry, u32 entryBits) {
    if (index >= palette.GetCount()) return;
    if (entryBits == 15 || entryBits == 16) {
        const u32 rgb = Rgb555ToRgb(ImageFile::Get16(entry));
        palette.SetColor(index, u8(rgb >> 16), u8(rgb >> 8), u8(rgb));
    } else if (entryBits == 24 || entryBits == 32) {
        // The file stores blue, green, red; the fourth byte of a 32-bit entry is ignored.
        palette.SetColor(index, entry[2], entry[1], entry[0]);
    }
}

// Rows are written from `row` by `step`, wrapping to the next row at the width.
struct PixelTarget {
    CImageData& image;
    s32 row;
    s32 step;
    u32 bytes;
    s32 column = 0;

    // The row is not checked: after the last pixel it lies just outside the image, so the caller
    // must stop after width x height values.
    void Put(const u8* value) {
        std::memcpy(image.RowPointer(row) + column * bytes, value, bytes);
        if (++column == image.GetWidth()) {
            column = 0;
            row += step;
        }
    }
};

// Packets of a header byte and pixel values: bit 7 set, one value repeated (h & 0x7F) + 1
// times; clear, h + 1 values. Runs may cross rows. Ends at the last pixel or at the end
// of the data, leaving the rest zero.
void DecodeRle(ImageFile::ByteReader& in, PixelTarget& out, u64 pixels) {
    u8 value[4];
    u64 done = 0;
    u8 head = 0;
    while (done < pixels && in.Next(head)) {
        // Counts run from 1 to 128: 0x82 repeats one value 3 times, while 0x02 is followed by 3
        // separate values.
        const u32 count = (head & 0x7F) + 1u;
        const bool run = (head & 0x80) != 0;
        if (run && !in.Next(value, out.bytes)) return;
        // The test of done cuts off a packet that claims more pixels than are left; without it Put
        // would write outside the image.
        for (u32 i = 0; i < count && done < pixels; ++i, ++done) {
            if (!run && !in.Next(value, out.bytes)) return;
            out.Put(value);
        }
    }
}

// Constructed during static initialisation, so GetImageLoader must already work at that time.
CFormatTGA theFormat;

} // namespace

CFormatTGA::CFormatTGA() { GetImageLoader()->RegisterImageFormat(GetName(), this); }

bool CFormatTGA::CanLoad(const char* path) {
    if (!path) return false;
    CFileStream stream;
    if (!stream.Open(path, 1)) return false;
    const u64 size = stream.GetSize();
    u8 footer[kFooterBytes];
    // The size test comes first because the unsigned subtraction would wrap for a file shorter
    // than a footer. The tag starts 8 bytes into the footer, and only its 16 letters are compared,
    // not the "." and the zero byte after them.
    if (size >= kFooterBytes && stream.Seek(static_cast<s64>(size - kFooterBytes), 0) == size - kFooterBytes &&
        stream.ReadBytes(footer, kFooterBytes) == kFooterBytes && std::memcmp(footer + 8, kFooterTag, 16) == 0)
        return true;
    return ImageFile::NameEndsWith(path, "TGA");
}

bool CFormatTGA::CanSave(const CImageData* image) {
    if (!image) return false;
    switch (image->GetFormat()) {
    case PF_P8: case PF_X1R5G5B5: case PF_R8G8B8: case PF_X8R8G8B8: case PF_A8R8G8B8: return true;
    default: return false;
    }
}

CImageList* CFormatTGA::Load(const char* path) {
    CFileStream stream;
    if (!path || !stream.Open(path, 1)) return nullptr;
    return Read(stream, path);
}

CImageList* CFormatTGA::Read(CStream& stream, const char* name) {
    using ImageFile::Get16;
    u8 header[kHeaderBytes];
    if (stream.ReadBytes(header, sizeof header) != sizeof header) {
        LogError("%s %s: the header is cut short\n", kReader, name);
        return nullptr;
    }
    const u32 idLength = header[0], mapType = header[1], imageType = header[2];
    const u32 firstEntry = Get16(header + 3), mapLength = Get16(header + 5), entryBits = header[7];
    const s32 width = Get16(header + 12), height = Get16(header + 14);
    // 15-bit pixels also take two bytes, so they are read as 16-bit ones and bits / 8 gives the
    // right size below.
    const u32 bits = header[16] == 15 ? 16 : header[16];
    const bool topDown = (header[17] & 0x20) != 0;

    const u32 format = FormatOfBits(bits);
    if (format == PF_Unknown) {
        LogError("%s %s: %u bits per pixel are not supported\n", kReader, name, header[16]);
        return nullptr;
    }
    if (!ImageFile::CheckSides(width, height, kReader, name)) return nullptr;
    if (!ImageFile::CheckHolds(stream, idLength, "the image ID", kReader, name)) return nullptr;
    ImageFile::Skip(stream, idLength);
    const u32 entryBytes = (entryBits + 7) / 8;
    const u64 mapBytes = mapType == 1 ? u64(mapLength) * entryBytes : 0;
    const u32 bytes = bits / 8;
    const u64 pixels = u64(width) * u32(height);
    const bool rle = imageType >= 9 && imageType <= 11;
    // The data that can describe every pixel: whole rows, or for run-length data at least
    // one packet (a header and a value) per 128 pixels.
    const u64 needed = rle ? (pixels + 127) / 128 * (1 + bytes) : pixels * bytes;
    if (!ImageFile::CheckHolds(stream, mapBytes + needed, "the colour map and the pixels", kReader, name))
        return nullptr;

    std::unique_ptr<CImageData> image(new CImageData);
    if (!image || !image->CreateData(width, height, format)) return nullptr;
    CPalette* palette = image->GetPalette();
    if (palette && mapType == 1) {
        // The entry size is one header byte, so an entry takes at most (255 + 7) / 8 = 32 bytes,
        // which this buffer just holds.
        u8 entry[32];
        for (u32 i = 0; i < mapLength; ++i) {
            stream.ReadBytes(entry, entryBytes);
            StoreEntry(*palette, firstEntry + i, entry, entryBits);
        }
    } else {
        // A map in a file of another depth than 8 has no palette to go to, but must still be
        // passed over to reach the pixels. Without a map mapBytes is 0, and 8-bit pixels get a
        // grey ramp.
        ImageFile::Skip(stream, mapBytes);
        if (palette)
            for (u32 i = 0; i < 256; ++i) palette->SetColor(i, u8(i), u8(i), u8(i));
    }

    // Unless the descriptor says top-down, the first stored row is the bottom one: at height 10
    // the target goes from row 9 down to row 0.
    PixelTarget target{*image, topDown ? 0 : height - 1, topDown ? 1 : -1, bytes};
    if (rle) {
        ImageFile::ByteReader in(stream);
        DecodeRle(in, target, pixels);
    } else {
        const u32 rowBytes = image->GetRowBytes();
        for (s32 i = 0; i < height; ++i, target.row += target.step) stream.ReadBytes(image->RowPointer(target.row), rowBytes);
    }
    return MakeImageList(image.release(), nullptr);
}

bool CFormatTGA::Save(const char* path, CImageData* image, CImageData* alpha) {
    if (!path || !CanSave(image)) return false;
    // The header stores each side in 16 bits, so a larger one would be cut off by the casts in
    // Write.
    if (image->GetWidth() > 0xFFFF || image->GetHeight() > 0xFFFF || !image->GetData()) {
        LogError("CFormatTGA::Save %s: an image of %d x %d pixels cannot be stored\n", path,
                 static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()));
        return false;
    }
    if (alpha && image->GetFormat() == PF_R8G8B8 &&
        (alpha->BitsPerPixel() != 8 || alpha->GetWidth() != image->GetWidth() ||
         alpha->GetHeight() != image->GetHeight() || !alpha->GetData())) {
        LogWarning("CFormatTGA::Save %s: the alpha image does not match the image and is not used\n", path);
        alpha = nullptr;
    }
    // Write takes a non-null alpha to mean three-byte pixels and coverage rows of the same width
    // and height. It checks neither itself, so any other caller must ensure the same.
    if (image->GetFormat() != PF_R8G8B8) alpha = nullptr;
    return SaveFileReplacing(path, [image, alpha](CStream& stream) { return Write(stream, *image, alpha); });
}

bool CFormatTGA::Write(CStream& stream, const CImageData& image, const CImageData* alpha) {
    const u32 format = image.GetFormat();
    const CPalette* palette = image.GetPalette();
    // Only a P8 image with a non-empty palette gets a colour map; it is then stored as 256 entries
    // of 3 bytes, 768 in all.
    const bool colourMap = format == PF_P8 && palette && palette->GetCount() > 0;
    u8 imageType = 2, bits = 32;
    switch (format) {
    case PF_P8: imageType = colourMap ? 1 : 3; bits = 8; break; // greyscale without a palette
    case PF_X1R5G5B5: bits = 16; break;
    case PF_R8G8B8: bits = alpha ? 32 : 24; break;
    default: break;
    }

    ImageFile::Writer out(stream);
    out.U8(0);
    out.U8(colourMap ? 1 : 0);
    out.U8(imageType);
    out.U16(0);
    out.U16(colourMap ? 256 : 0);
    out.U8(colourMap ? 24 : 0);
    out.U16(256); // x origin
    out.U16(0);
    out.U16(static_cast<u16>(image.GetWidth()));
    out.U16(static_cast<u16>(image.GetHeight()));
    out.U8(bits);
    out.U8(0); // rows bottom-up
    if (colourMap) {
        for (u32 i = 0; i < 256; ++i) {
            const u32 rgb = palette->GetRgb(i);
            // Blue goes first, matching StoreEntry: the colour 0x112233 is stored as 33 22 11.
            const u8 entry[3] = {u8(rgb), u8(rgb >> 8), u8(rgb >> 16)};
            out.Bytes(entry, 3);
        }
    }
    const s32 width = image.GetWidth();
    std::vector<u8> row;
    if (alpha) row.resize(4 * static_cast<std::size_t>(width));
    // Descriptor bit 5 is clear, so the bottom row has to come first.
    for (s32 y = image.GetHeight() - 1; y >= 0; --y) {
        if (!alpha) {
            out.Bytes(image.RowPointer(y), image.GetRowBytes());
            continue;
        }
        const u8* pixel = image.RowPointer(y);
        const u8* coverage = alpha->RowPointer(y);
        for (s32 x = 0; x < width; ++x) {
            // Pixels already lie in the file's blue, green, red order, so they are copied as they
            // are and the alpha byte is put after them: a row of 100 pixels grows from 300 to 400
            // bytes.
            row[4 * x] = pixel[3 * x];
            row[4 * x + 1] = pixel[3 * x + 1];
            row[4 * x + 2] = pixel[3 * x + 2];
            row[4 * x + 3] = coverage[x];
        }
        out.Bytes(row.data(), static_cast<u32>(row.size()));
    }
    return out.Ok();
}
