/*
 * Holds one picture as unpadded pixel rows with a key colour and an optional extra data block, and
 * writes it as an IGF file. The constructors go through Create, which empties the object before it
 * allocates zeroed rows, and Reset releases both blocks. Save writes the leading file fields, lets
 * SaveAt add the sides, key colour and rows, and then appends the optional blocks.
 */
#include "Image.h"
#include "ImageData.h"
#include "Palette.h"
#include "quellax/core/Log.h"
#include <cstring>

namespace {

// Low byte first whatever the machine's byte order: 0x1234 becomes 34 12.
void PutU16(u8* out, u32 value) {
    out[0] = u8(value);
    out[1] = u8(value >> 8);
}

void PutU32(u8* out, u32 value) {
    PutU16(out, value);
    PutU16(out + 2, value >> 16);
}

// True when all bytes went out.
bool WriteAll(FileSystem::Handle file, const void* bytes, u32 count) {
    // Returning early lets callers pass a null pointer for an empty block.
    if (count == 0) return true;
    u32 written = 0;
    return FileSystem::WriteFile(file, bytes, count, &written) && written == count;
}

// The mask lets callers pass a shifted key with higher bits still set. 31 becomes 255, and 16
// becomes 4080 / 31 = 131.
u32 Widen5(u32 c) { return (c & 0x1F) * 255 / 31; }

} // namespace

u32 CImage::RowBytesOf(u32 bits, u32 width) {
    // 15-bit pixels take two whole bytes: the general formula would give 19 bytes for 10 pixels
    // instead of 20.
    if (bits == 15) return 2 * width;
    return (width * bits + 7) / 8;
}

CImage::CImage(s32 width, s32 height, u32 bitsPerPixel, u32 keyColour) {
    Create(width, height, bitsPerPixel, keyColour);
}

CImage::CImage(const CImageData& data) {
    const u32 format = data.GetFormat();
    switch (format) {
    case PF_X1R5G5B5: case PF_R5G6B5: case PF_A8: case PF_A1R5G5B5: case PF_P8: case PF_P1: case PF_P2:
    case PF_P4: case PF_R8G8B8: case PF_A8R8G8B8: case PF_X8R8G8B8:
        break;
    default:
        Log("Cannot create image from ImageData Format %d\n", static_cast<int>(format));
        return;
    }
    // X1R5G5B5 is kept as 15 bits so that KeyColourAsRGB can tell it from the 5-6-5 layout of 16
    // bits.
    const u32 bits = format == PF_X1R5G5B5 ? 15 : CImageData::BitsFromFormat(format);
    if (!Create(data.GetWidth(), data.GetHeight(), bits, 0) || !data.GetData()) return;

    // The image data's rows may be padded (attached or locked memory); ours are not.
    const u32 rowBytes = RowBytes();
    const u32 pitch = static_cast<u32>(data.GetPitch() > 0 ? data.GetPitch() : 0);
    // With a pitch of 304 and rows of 300 bytes, 300 are copied and the padding is left out. A
    // shorter pitch leaves the rest of each row zero.
    const u32 copied = pitch < rowBytes ? pitch : rowBytes;
    for (u32 y = 0; y < height_; ++y) std::memcpy(rows_ + y * rowBytes, data.RowPointer(static_cast<s32>(y)), copied);
}

CImage::CImage(const CImage& image) : CGlobalHeapObject() {
    if (!Create(image.width_, image.height_, image.bitsPerPixel_, image.keyColour_)) return;
    if (!image.rows_)
        Log("Fehler: CImage::CImage( const CImage& image ): image.GetData()==NULL!");
    else
        std::memcpy(rows_, image.rows_, GetDataSize());
    // The copy gets its own block, since each object frees its own in Reset. The size is set only
    // once the block exists, so a failed allocation yields a copy without extra data.
    if (image.extra_ && image.extraSize_ != 0) {
        extra_ = Platform::GlobalHeapAlloc(image.extraSize_);
        if (extra_) {
            std::memcpy(extra_, image.extra_, image.extraSize_);
            extraSize_ = image.extraSize_;
        }
    }
}

CImage::~CImage() { Reset(); }

bool CImage::Create(s32 width, s32 height, u32 bitsPerPixel, u32 keyColour) {
    // Everything held before is gone even if the new size is then refused. The size is computed in
    // 64 bits because 40000 x 40000 pixels of 32 bits need 6.4 billion bytes, more than a u32
    // holds.
    Reset();
    keyColour_ = keyColour;
    const u64 size64 = width < 0 || height < 0 || bitsPerPixel > 32
                           ? 0
                           : u64(RowBytesOf(bitsPerPixel, static_cast<u32>(width))) * static_cast<u32>(height);
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide || bitsPerPixel > 32 ||
        size64 > CImageData::kMaxDataSize) {
        Log("CImage::Create refused %d x %d pixels of %u bits", width, height, bitsPerPixel);
        return false;
    }
    const u32 size = static_cast<u32>(size64);
    // An empty picture is valid: Create succeeds and rows_ stays null, which the copy constructor
    // and SaveAt allow for.
    if (size != 0) {
        rows_ = static_cast<u8*>(Platform::GlobalHeapAlloc(size));
        if (!rows_) {
            LogError("CImage::Create new failed to alloc %u bytes", size);
            return false;
        }
        std::memset(rows_, 0, size);
    }
    bitsPerPixel_ = static_cast<u8>(bitsPerPixel);
    width_ = static_cast<u16>(width);
    height_ = static_cast<u16>(height);
    return true;
}

void CImage::Reset() {
    Platform::GlobalHeapFree(rows_);
    if (!Platform::GlobalHeapFree(extra_)) Log("Fehler: Image.Reset Could'nt free the List.");
    // Cleared pointers keep a later Reset or the destructor from freeing the blocks twice. The key
    // colour is left as it was.
    rows_ = nullptr;
    extra_ = nullptr;
    extraSize_ = 0;
    bitsPerPixel_ = 0;
    width_ = height_ = 0;
}

u32 CImage::KeyColourAsRGB(const CPalette* palette) const {
    const u32 key = keyColour_;
    switch (bitsPerPixel_) {
    case 1: case 2: case 4: case 8:
        // Up to 8 bits the key is a palette index; without a palette it is returned unchanged.
        return palette ? palette->GetRgb(key) : key;
    case 15:
        // The key 0x7C1F has red and blue at 31 and green at 0, giving 0xFF00FF; with 16 bits
        // 0xF81F gives the same.
        return (Widen5(key >> 10) << 16) | (Widen5(key >> 5) << 8) | Widen5(key);
    case 16:
        return (Widen5(key >> 11) << 16) | ((((key >> 5) & 0x3F) * 255 / 63) << 8) | Widen5(key);
    default:
        return key;
    }
}

bool CImage::SaveAt(FileSystem::Handle file) const {
    u8 header[8];
    PutU16(header, width_);
    PutU16(header + 2, height_);
    PutU32(header + 4, keyColour_);
    // The handle stays open, and neither type nor depth is written here: Save puts them in front
    // and closes the file.
    if (file == FileSystem::InvalidHandle() || !WriteAll(file, header, sizeof header) ||
        !WriteAll(file, rows_, rows_ ? GetDataSize() : 0)) {
        Log("Fehler: Image.SaveAt Could'nt save Image.");
        return false;
    }
    return true;
}

bool CImage::Save(const char* name, bool withExtra, const CPalette* palette) const {
    // Mode 2 creates the file or truncates it.
    FileSystem::Handle file = FileSystem::OpenFile(name, 2);
    bool saved = file != FileSystem::InvalidHandle();
    if (saved) {
        u8 header[6];
        header[0] = u8(palette ? (withExtra ? 7 : 6) : (withExtra ? 5 : 1));
        header[1] = bitsPerPixel_;
        PutU32(header + 2, 1);
        saved = WriteAll(file, header, sizeof header) && SaveAt(file);
        if (saved && withExtra) {
            u8 size[4];
            // A file of type 5 or 7 must carry the length even when there is no extra block, so 0
            // is written then.
            PutU32(size, extra_ ? extraSize_ : 0);
            saved = WriteAll(file, size, sizeof size) && WriteAll(file, extra_, extra_ ? extraSize_ : 0);
        }
        if (saved && palette) {
            const u8 marker = 0;
            u8 block[CPalette::kBlockBytes];
            palette->ToBlock(block);
            saved = WriteAll(file, &marker, 1) && WriteAll(file, block, sizeof block);
        }
        // Reached after a failed write too, so an opened file is closed on both outcomes.
        FileSystem::CloseFile(file);
    }
    if (!saved) Log("Fehler: Image.Save Could'nt save %s.", name ? name : "");
    return saved;
}
