/*
 * Reads and writes IGF images: a 14-byte header, unpadded pixel rows, then optional blocks that
 * depend on the type in the first byte. Load checks the name and opens the file for Read, which
 * takes the parts in file order and hands the finished image over in a list. Save checks the image
 * and has Write produce the plain variants, type 1 without a palette and type 6 with one. SaveList
 * stores a single frame through Save and passes other lists to an animation.
 */
#include "FormatIGF.h"
#include "Animation.h"
#include "ImageFileIO.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include <memory>

namespace {

const char kReader[] = "CFormatIGF::Load";

// In Read, types 5 and 7 carry an extra block after the pixels, and types 6 and 7 end with a
// palette block.
bool IsImageType(u8 type) { return type == 1 || type == 5 || type == 6 || type == 7; }

// IGF stores no palette formats below 8 bits.
u32 FormatOfBits(u32 bits) { return bits >= 8 ? CImageData::FormatFromBits(bits) : PF_Unknown; }

CFormatIGF theFormat;

} // namespace

CFormatIGF::CFormatIGF() { GetImageLoader()->RegisterImageFormat(GetName(), this); }

// Tests the first byte only, so a file accepted here can still be turned down by Load for its name
// or by Read for its contents.
bool CFormatIGF::CanLoad(const char* path) {
    CFileStream stream;
    u8 type = 0;
    return path && stream.Open(path, 1) && stream.ReadBytes(&type, 1) == 1 && IsImageType(type);
}

bool CFormatIGF::CanSave(const CImageData* image) {
    if (!image) return false;
    switch (image->GetFormat()) {
    case PF_A8R8G8B8: case PF_P8: case PF_R5G6B5: case PF_R8G8B8: case PF_X1R5G5B5: case PF_X8R8G8B8: return true;
    default: return false;
    }
}

CImageList* CFormatIGF::Load(const char* path) {
    if (!ImageFile::NameEndsWith(path, "IGF")) return nullptr;
    CFileStream stream;
    if (!stream.Open(path, 1)) return nullptr;
    return Read(stream, path);
}

CImageList* CFormatIGF::Read(CStream& stream, const char* name) {
    u8 header[14];
    if (stream.ReadBytes(header, sizeof header) != sizeof header) {
        LogError("%s %s: the header is cut short\n", kReader, name);
        return nullptr;
    }
    const u8 type = header[0], bits = header[1];
    if (!IsImageType(type)) {
        LogError("%s %s: type %u is not an image file\n", kReader, name, type);
        return nullptr;
    }
    const u32 format = FormatOfBits(bits);
    if (format == PF_Unknown) {
        LogError("%s %s: %u bits per pixel are not supported\n", kReader, name, bits);
        return nullptr;
    }
    const s32 width = ImageFile::Get16(header + 6), height = ImageFile::Get16(header + 8);
    if (!ImageFile::CheckSides(width, height, kReader, name)) return nullptr;
    const u32 rowBytes = CImageData::RowBytesOf(format, width);
    const u64 pixelBytes = u64(rowBytes) * u32(height);
    if (!ImageFile::CheckHolds(stream, pixelBytes, "the pixel rows", kReader, name)) return nullptr;

    std::unique_ptr<CImageData> image(new CImageData);
    if (!image || !image->CreateData(width, height, format)) return nullptr;
    // One read fills the whole image, which relies on the new image's rows following each other
    // without gaps.
    stream.ReadBytes(image->GetData(), static_cast<u32>(pixelBytes));

    if (type == 5 || type == 7) {
        if (!ImageFile::CheckHolds(stream, 4, "the extra block's length", kReader, name)) return nullptr;
        const u32 extra = stream.ReadU32();
        if (!ImageFile::CheckHolds(stream, extra, "the extra block", kReader, name)) return nullptr;
        // The extra block is not interpreted, but it must be passed over because the palette block
        // comes after it.
        ImageFile::Skip(stream, extra);
    }
    if (type == 1 || type == 5) {
        // These types store no palette, so one that CreateData may have supplied is removed, at 8
        // bits too.
        image->SetPalette(nullptr);
    } else if (CPalette* palette = image->GetPalette()) {
        u8 block[1 + CPalette::kBlockBytes] = {};
        const u32 got = stream.ReadBytes(block, sizeof block);
        if (got != sizeof block) LogError("%s %s: the palette block is cut short\n", kReader, name);
        // Byte 0 of the block is not a colour, so entry i occupies bytes 1 + 3i to 3 + 3i. Only
        // complete entries are set: with 10 bytes read, entries 0 to 2. A short palette is logged
        // but does not fail the load.
        for (u32 i = 0; i < CPalette::kBlockEntries && 1 + 3 * i + 3 <= got; ++i)
            palette->SetColor(i, block[1 + 3 * i], block[2 + 3 * i], block[3 + 3 * i]);
    }
    return MakeImageList(image.release(), nullptr);
}

bool CFormatIGF::Save(const char* path, CImageData* image, CImageData*) {
    if (!path || !CanSave(image)) return false;
    // The header holds each side in 16 bits; 65536 would be stored as 0.
    if (image->GetWidth() > 0xFFFF || image->GetHeight() > 0xFFFF || !image->GetData()) {
        LogError("CFormatIGF::Save %s: an image of %d x %d pixels cannot be stored\n", path,
                 static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()));
        return false;
    }
    return SaveFileReplacing(path, [image](CStream& stream) { return Write(stream, *image); });
}

bool CFormatIGF::Write(CStream& stream, const CImageData& image) {
    CPalette* palette = image.GetPalette();
    // The palette's presence decides the type, not the format, so an 8-bit image without one is
    // written as type 1 and read back without one.
    const u8 type = palette ? 6 : 1;
    ImageFile::Writer out(stream);
    out.U8(type);
    out.U8(static_cast<u8>(image.BitsPerPixel()));
    out.U32(1);
    out.U16(static_cast<u16>(image.GetWidth()));
    out.U16(static_cast<u16>(image.GetHeight()));
    out.U32(0);
    // Rows packed, whatever the pitch: the reader expects no padding.
    const u32 rowBytes = CImageData::RowBytesOf(image.GetFormat(), image.GetWidth());
    for (s32 y = 0; y < image.GetHeight(); ++y) out.Bytes(image.RowPointer(y), rowBytes);
    if (type == 6) {
        u8 block[CPalette::kBlockBytes];
        palette->ToBlock(block);
        // The leading byte that Read expects before the colours.
        out.U8(0);
        out.Bytes(block, sizeof block);
    }
    return out.Ok();
}

bool CFormatIGF::SaveList(const char* path, CImageList* list) {
    if (!path || !list) return false;
    // A null first image is left to Save, whose CanSave test answers false.
    if (list->GetFrameCount() == 1) return Save(path, list->GetImage(0, 0), nullptr);
    CAnimation animation(3);
    for (int i = 0; i < list->GetFrameCount(); ++i) {
        // Frames without a first image are skipped, so the animation can be shorter than the list.
        // Times go from milliseconds to seconds: 250 becomes 0.25.
        const CImageData* image = list->GetImage(u32(i), 0);
        if (!image) continue;
        // A picture that cannot be allocated is left out.
        animation.AddFrame(new CImage(*image), list->GetFrame(u32(i))->timeMs * 0.001f);
    }
    return animation.Save(path);
}
