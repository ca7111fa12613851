/*
 * Turns Windows bitmap files into image lists and image data back into bitmap files. Constructing
 * the file-level object registers the format; Load and Save then deal with the path, while Read
 * and Write work on a stream. Read takes headers, masks, palette and pixels in that order and
 * creates the image only once the sizes have passed their checks. RLE data goes through a decoder
 * that clips to the image, plain rows are read straight into it. Write emits the same layout,
 * uncompressed and bottom-up.
 */
#include "FormatBMP.h"
#include "ImageFileIO.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include <climits>
#include <memory>

namespace {

const char kReader[] = "CFormatBMP::Load";
const u32 kFileHeaderBytes = 14;
const u32 kInfoHeaderBytes = 40;

// 16 bits start out as 5-5-5, the layout that applies without masks; Read switches to 5-6-5 when
// the red mask calls for it. Counts not listed, such as 2, give PF_Unknown, which makes Read give
// up.
u32 FormatOfBitCount(u32 bits) {
    switch (bits) {
    case 1: return PF_P1;
    case 4: return PF_P4;
    case 8: return PF_P8;
    case 16: return PF_X1R5G5B5;
    case 24: return PF_R8G8B8;
    case 32: return PF_X8R8G8B8;
    default: return PF_Unknown;
    }
}

// Rounds up to a multiple of 4 by adding 3 and clearing the two low bits: 5 gives 8, 8 stays 8.
u32 Padded(u32 rowBytes) { return (rowBytes + 3) & ~3u; }

// Where the decoders write: rows run from `row` by `step`; columns past the width and
// rows outside the image are dropped.
struct RleTarget {
    CImageData& image;
    s32 row;
    s32 step;
    s32 column = 0;

    // Put8 and Put4 do not test the row, so this must hold before either is called.
    bool RowInside() const { return row >= 0 && row < image.GetHeight(); }
    void Put8(u8 value) {
        if (column < image.GetWidth()) image.RowPointer(row)[column] = value;
        // The column advances for dropped pixels too, so a run that has crossed the right edge
        // stays outside until an end of line resets it.
        ++column;
    }
    void Put4(u8 value) {
        if (column < image.GetWidth()) {
            u8& byte = image.RowPointer(row)[column / 2];
            // Two pixels share a byte, the even column in the high half, and the neighbour's half
            // is kept. Value 0xA at column 3 goes into the low half of byte 1.
            byte = (column & 1) ? u8((byte & 0xF0) | (value & 0x0F)) : u8((byte & 0x0F) | (value << 4));
        }
        ++column;
    }
};

// RLE8 (bits 8) or RLE4 (bits 4): pairs of a count and a value, or an escape (count 0):
// 0 end of line, 1 end of bitmap, 2 delta (dx, dy), n >= 3 an absolute run of n pixels
// padded to a 16-bit boundary. Decoding ends at the end of the data or of the image.
void DecodeRle(ImageFile::ByteReader& in, RleTarget& out, u32 bits) {
    u8 pair[2];
    // One row test per pair is enough because no run changes the row; an end of line or delta that
    // leaves the image ends the decoding here.
    while (out.RowInside() && in.Next(pair, 2)) {
        const u32 count = pair[0], value = pair[1];
        if (count > 0) {
            for (u32 i = 0; i < count; ++i) {
                // In 4-bit runs the halves of the value alternate, high half first: count 5 with
                // 0x3A writes 3, A, 3, A, 3.
                if (bits == 8) out.Put8(u8(value));
                else out.Put4(u8((i & 1) ? value & 0x0F : value >> 4));
            }
        } else if (value == 0) {
            out.row += out.step;
            out.column = 0;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            u8 delta[2];
            if (!in.Next(delta, 2)) return;
            // A delta moves without writing, so the pixels it passes keep what the image held
            // before. Its row part follows step, which is upwards for a bottom-up file.
            out.column += delta[0];
            out.row += out.step * delta[1];
        } else {
            const u32 bytes = bits == 8 ? value : (value + 1) / 2;
            u8 byte = 0;
            for (u32 i = 0; i < value; ++i) {
                if (bits == 8) {
                    if (!in.Next(byte)) return;
                    out.Put8(byte);
                } else {
                    if ((i & 1) == 0 && !in.Next(byte)) return;
                    out.Put4(u8((i & 1) ? byte & 0x0F : byte >> 4));
                }
            }
            // An odd number of data bytes is followed by a filler byte that must be consumed, or
            // the following pairs would be read out of step. A 4-bit run of 5 pixels takes 3 bytes
            // and a filler, a run of 7 takes 4 and none.
            if (bytes & 1) in.Next(byte);
        }
    }
}

CFormatBMP theFormat;

} // namespace

// The loader receives this object's address, so the object has to stay alive as long as the loader
// may use it.
CFormatBMP::CFormatBMP() { GetImageLoader()->RegisterImageFormat(GetName(), this); }

bool CFormatBMP::CanLoad(const char* path) {
    CFileStream stream;
    u8 tag[2] = {};
    return path && stream.Open(path, 1) && stream.ReadBytes(tag, 2) == 2 && tag[0] == 'B' && tag[1] == 'M';
}

bool CFormatBMP::CanSave(const CImageData* image) {
    if (!image) return false;
    switch (image->GetFormat()) {
    case PF_P8: case PF_P1: case PF_P4: case PF_X1R5G5B5: case PF_R8G8B8: case PF_X8R8G8B8: return true;
    default: return false;
    }
}

CImageList* CFormatBMP::Load(const char* path) {
    CFileStream stream;
    if (!path || !stream.Open(path, 1)) return nullptr;
    return Read(stream, path);
}

CImageList* CFormatBMP::Read(CStream& stream, const char* name) {
    using ImageFile::Get16;
    using ImageFile::Get32;
    // Palette and pixel offsets are counted from here, so the bitmap need not begin at the start
    // of the stream.
    const u64 start = stream.Tell();
    u8 header[kFileHeaderBytes + kInfoHeaderBytes];
    if (stream.ReadBytes(header, sizeof header) != sizeof header) {
        LogError("%s %s: the headers are cut short\n", kReader, name);
        return nullptr;
    }
    const u32 dataOffset = Get32(header + 10);
    const u32 infoSize = Get32(header + 14);
    const s32 width = static_cast<s32>(Get32(header + 18));
    // The signed cast keeps the row order: a stored 0xFFFFFFF6 is -10, meaning 10 rows from the
    // top down.
    const s32 storedHeight = static_cast<s32>(Get32(header + 22));
    const u32 bitCount = Get16(header + 28);
    const u32 compression = Get32(header + 30);
    const u32 coloursUsed = Get32(header + 46);

    u32 format = FormatOfBitCount(bitCount);
    if (format == PF_Unknown) {
        Log("CFormatBMP::Load  biBitCount %d not supported yet.\n", static_cast<int>(bitCount));
        return nullptr;
    }
    // The height's sign gives the row order; INT_MIN has no positive twin.
    const s32 height = storedHeight == INT_MIN ? 0 : storedHeight < 0 ? -storedHeight : storedHeight;
    if (!ImageFile::CheckSides(width, height, kReader, name)) return nullptr;
    const bool topDown = storedHeight < 0;

    // 16-bit bit fields: the three masks follow the 40-byte header (larger headers hold
    // them at the same place).
    if (bitCount == 16 && compression == 3) {
        u8 masks[12];
        if (stream.ReadBytes(masks, sizeof masks) != sizeof masks) {
            LogError("%s %s: the colour masks are cut short\n", kReader, name);
            return nullptr;
        }
        // Only the red mask is examined. 0xF800 is red in the top five bits, hence 5-6-5; other
        // masks leave the format at 5-5-5.
        if (Get32(masks) == 0xF800) format = PF_R5G6B5;
    }

    // The palette follows the info header, whatever its size.
    u32 entries = 0;
    if (format == PF_P8) entries = coloursUsed == 0 || coloursUsed > 256 ? 256 : coloursUsed;
    if (format == PF_P4) entries = 16;
    if (format == PF_P1) entries = 2;
    // The sum is 64 bits wide, so a huge stored header size cannot wrap round. A size of 124 puts
    // the palette at byte 138; sizes below 40 count as 40.
    const u64 paletteAt = start + kFileHeaderBytes + (infoSize > kInfoHeaderBytes ? infoSize : kInfoHeaderBytes);
    u8 paletteBytes[256 * 4] = {};
    u32 paletteGot = 0;
    if (entries) {
        if (paletteAt > stream.GetSize() || stream.Seek(static_cast<s64>(paletteAt), 0) != paletteAt) {
            LogError("%s %s: the palette lies beyond the end of the file\n", kReader, name);
            return nullptr;
        }
        // The division keeps whole entries only: 10 bytes read give 2 colours, and later entries
        // stay as CreateData set them.
        paletteGot = stream.ReadBytes(paletteBytes, entries * 4) / 4;
    }
    // The pixels start at the stored offset when it lies inside the file.
    const u64 pixelsAt = start + dataOffset;
    if (dataOffset >= sizeof header && pixelsAt < stream.GetSize()) stream.Seek(static_cast<s64>(pixelsAt), 0);

    const bool rle8 = format == PF_P8 && compression == 1, rle4 = format == PF_P4 && compression == 2;
    const u32 rowBytes = CImageData::RowBytesOf(format, width);
    if (!rle8 && !rle4) {
        // The last row may lack its padding. A 24-bit image 3 pixels wide and 2 high has 9-byte
        // rows padded to 12, so 12 + 9 = 21 bytes are required.
        const u64 needed = u64(Padded(rowBytes)) * u32(height - 1) + rowBytes;
        if (!ImageFile::CheckHolds(stream, needed, "the pixel rows", kReader, name)) return nullptr;
    }

    std::unique_ptr<CImageData> image(new CImageData);
    if (!image || !image->CreateData(width, height, format)) return nullptr;
    if (CPalette* palette = image->GetPalette()) {
        for (u32 i = 0; i < paletteGot; ++i)
            palette->SetColor(i, paletteBytes[4 * i + 2], paletteBytes[4 * i + 1], paletteBytes[4 * i]);
    }

    const s32 firstRow = topDown ? 0 : height - 1, step = topDown ? 1 : -1;
    // The size of RLE data does not follow from the image's sides, so it is not checked
    // beforehand; the decoder stops when the data runs out.
    if (rle8 || rle4) {
        ImageFile::ByteReader in(stream);
        RleTarget target{*image, firstRow, step};
        DecodeRle(in, target, rle8 ? 8 : 4);
    } else {
        const u32 padding = Padded(rowBytes) - rowBytes;
        for (s32 i = 0, row = firstRow; i < height; ++i, row += step) {
            stream.ReadBytes(image->RowPointer(row), rowBytes);
            if (i + 1 < height) ImageFile::Skip(stream, padding);
        }
    }
    // Callers therefore get 5-5-5 pixels from either 16-bit layout, a format that CanSave accepts.
    if (format == PF_R5G6B5 && !image->ConvertSelfTo(PF_X1R5G5B5, 0, false, 0)) return nullptr;
    return MakeImageList(image.release(), nullptr);
}

bool CFormatBMP::Save(const char* path, CImageData* image, CImageData*) {
    // CanSave also rejects a null image, so it has to come before the use of the image below.
    if (!path || !CanSave(image)) return false;
    if (!image->GetData()) {
        LogError("CFormatBMP::Save %s: the image holds no pixels\n", path);
        return false;
    }
    return SaveFileReplacing(path, [image](CStream& stream) { return Write(stream, *image); });
}

bool CFormatBMP::Write(CStream& stream, const CImageData& image) {
    const u32 bits = CImageData::BitsFromFormat(image.GetFormat());
    // Palette formats always carry their full colour table (black where the image has no
    // palette), which is what a colours-used field of 0 claims.
    const u32 entries = bits <= 8 ? 1u << bits : 0;
    const u32 rowBytes = CImageData::RowBytesOf(image.GetFormat(), image.GetWidth());
    const u32 dataOffset = kFileHeaderBytes + kInfoHeaderBytes + 4 * entries;
    // An 8-bit image of 10 x 2 pixels takes 54 + 1024 + 2 * 12 = 1102 bytes. The 64-bit sum allows
    // the test that the total fits the header's 32-bit size field.
    const u64 fileSize = dataOffset + u64(Padded(rowBytes)) * u32(image.GetHeight());
    if (fileSize > 0xFFFFFFFFu) return false;

    ImageFile::Writer out(stream);
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<u32>(fileSize));
    out.U32(0);
    out.U32(dataOffset);
    out.U32(kInfoHeaderBytes);
    out.U32(static_cast<u32>(image.GetWidth()));
    // A positive height declares bottom-up rows, which the row loop below must match.
    out.U32(static_cast<u32>(image.GetHeight()));
    out.U16(1);
    out.U16(static_cast<u16>(bits));
    // Six zero fields: compression, image size, both resolutions, colours used and colours
    // important.
    out.Zeros(6 * 4);
    const CPalette* palette = image.GetPalette();
    for (u32 i = 0; i < entries; ++i) {
        const u32 rgb = palette ? palette->GetRgb(i) : 0;
        // Low byte first gives the file's blue, green, red order: 0x112233 is stored as 33 22 11
        // 00.
        const u8 entry[4] = {u8(rgb), u8(rgb >> 8), u8(rgb >> 16), 0};
        out.Bytes(entry, 4);
    }
    const u32 padding = Padded(rowBytes) - rowBytes;
    for (s32 y = image.GetHeight() - 1; y >= 0; --y) {
        out.Bytes(image.RowPointer(y), rowBytes);
        out.Zeros(padding);
    }
    return out.Ok();
}
