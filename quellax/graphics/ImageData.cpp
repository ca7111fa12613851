/*
 * Answers size and layout questions about pixel formats, and gives an image its storage, row and
 * pixel addresses and single-pixel reads. Buffers come in two ways: CreateData allocates zeroed
 * rows that the image owns, while AttachData points at memory that stays the caller's. ownsData_
 * records which case holds and decides whether pixels and palette are freed. The row size follows
 * from format and width, the pitch is the step between rows, and the pointer methods build on
 * both.
 */
#include "ImageData.h"
#include "quellax/core/Log.h"
#include <cstddef>
#include <cstring>

// Both modules build these objects from the same headers; on the 32-bit product the
// layout is the one the other module expects.
struct GraphicsLayout {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
    // The first operand makes the check pass at other pointer sizes, so only a 32-bit build
    // compares the numbers. Adding or reordering a member then stops that build instead of letting
    // two modules disagree about a shared object.
    static_assert(sizeof(void*) != 4 || sizeof(CPalette) == 8, "CPalette layout");
    static_assert(sizeof(void*) != 4 || offsetof(CPalette, count_) == 4, "CPalette layout");
    static_assert(sizeof(void*) != 4 || sizeof(CImageData) == 40, "CImageData layout");
    static_assert(sizeof(void*) != 4 || offsetof(CImageData, data_) == 4, "CImageData layout");
    static_assert(sizeof(void*) != 4 || offsetof(CImageData, width_) == 8, "CImageData layout");
    static_assert(sizeof(void*) != 4 || offsetof(CImageData, pitch_) == 16, "CImageData layout");
    static_assert(sizeof(void*) != 4 || offsetof(CImageData, rowBytes_) == 20, "CImageData layout");
    static_assert(sizeof(void*) != 4 || offsetof(CImageData, colourKey_) == 24, "CImageData layout");
    static_assert(sizeof(void*) != 4 || offsetof(CImageData, format_) == 28, "CImageData layout");
    static_assert(sizeof(void*) != 4 || offsetof(CImageData, palette_) == 32, "CImageData layout");
    static_assert(sizeof(void*) != 4 || offsetof(CImageData, ownsData_) == 36, "CImageData layout");
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
};

// Counts meaningful bits, so X1R5G5B5 gives 15 although its pixels take 16; storage sizes must go
// through BitsFromFormat.
u32 CImageData::BitsOfFormat(u32 format) {
    switch (format) {
    case PF_P8: case PF_A8: return 8;
    case PF_A1R5G5B5: case PF_R5G6B5: case PF_A4R4G4B4: return 16;
    case PF_X1R5G5B5: return 15;
    case PF_R8G8B8: return 24;
    case PF_X8R8G8B8: case PF_A8R8G8B8: return 32;
    case PF_P4: return 4;
    case PF_P1: return 1;
    case PF_P2: return 2;
    default: return 0;
    }
}

u32 CImageData::BitsFromFormat(u32 format) { return format == PF_X1R5G5B5 ? 16 : BitsOfFormat(format); }

// Not a full inverse of BitsOfFormat: 8 gives P8 and never A8, 16 gives R5G6B5, and 32 gives the
// format without alpha.
u32 CImageData::FormatFromBits(u32 bits) {
    switch (bits) {
    case 1: return PF_P1;
    case 2: return PF_P2;
    case 4: return PF_P4;
    case 8: return PF_P8;
    case 15: return PF_X1R5G5B5;
    case 16: return PF_R5G6B5;
    case 24: return PF_R8G8B8;
    case 32: return PF_X8R8G8B8;
    default: return PF_Unknown;
    }
}

bool CImageData::HasAlpha(u32 format) {
    return format == PF_A1R5G5B5 || format == PF_A8R8G8B8 || format == PF_A8 || format == PF_A4R4G4B4;
}

u32 CImageData::BytesOfFormat(u32 format) {
    u32 bits = BitsFromFormat(format);
    return bits >= 8 ? bits / 8 : 0;
}

// Sub-byte rows round up to whole bytes: 5 pixels of P4 take 3 bytes, 9 pixels of P1 take 2. P2
// falls to the default, where BytesOfFormat gives 0.
u32 CImageData::RowBytesOf(u32 format, s32 width) {
    if (width <= 0) return 0;
    u32 w = static_cast<u32>(width);
    switch (format) {
    case PF_P4: return (w + 1) / 2;
    case PF_P1: return (w + 7) / 8;
    default: return BytesOfFormat(format) * w;
    }
}

namespace {

// The palette size of a palette format, 0 for the others.
u32 PaletteEntriesOf(u32 format) {
    switch (format) {
    case PF_P8: return 256;
    case PF_P4: return 16;
    case PF_P2: return 4;
    case PF_P1: return 2;
    default: return 0;
    }
}

} // namespace

// The copy owns its pixels even when the source only borrows them. If CreateData fails, the copy
// stays without pixels.
CImageData::CImageData(const CImageData& source) : CGlobalHeapObject() {
    if (!CreateData(source.width_, source.height_, source.format_)) return;
    if (source.palette_) {
        CPalette* copy = new CPalette(*source.palette_);
        // CreateData has already made a palette for palette formats, so that one must go before
        // the copy takes its place.
        delete palette_;
        palette_ = copy;
    }
    colourKey_ = source.colourKey_;
    if (!data_ || !source.data_) return;
    // Copying row by row, without padding, is needed because the two pitches can differ.
    for (s32 y = 0; y < height_; ++y) std::memcpy(RowPointer(y), source.RowPointer(y), rowBytes_);
}

CImageData::~CImageData() { FreeOwned(); }

void CImageData::FreeOwned() {
    if (ownsData_) {
        Platform::GlobalHeapFree(data_);
        if (palette_) palette_->Clear();
        delete palette_;
        palette_ = nullptr;
    }
    data_ = nullptr;
}

// The buffer must outlive its use here, since the image never frees it. A pitch of 0 means rows
// without padding.
void CImageData::AttachData(s32 width, s32 height, s32 pitch, u32 format, void* data) {
    if (ownsData_) Platform::GlobalHeapFree(data_);
    ownsData_ = 0;
    width_ = width;
    height_ = height;
    format_ = format;
    rowBytes_ = RowBytesOf(format, width);
    pitch_ = pitch != 0 ? pitch : static_cast<s32>(rowBytes_);
    data_ = static_cast<u8*>(data);
}

// The old pixels are released before the new size is checked, so a failed call does not preserve
// them. ConvertPixelsTo therefore builds its result in a separate image.
bool CImageData::CreateData(s32 width, s32 height, u32 format, s32 pitch) {
    if (ownsData_) Platform::GlobalHeapFree(data_);
    data_ = nullptr;
    // Saved before the flag is cleared, because the palette step below still needs to know whether
    // the old palette was owned.
    const bool ownedPalette = ownsData_ != 0;
    ownsData_ = 0;
    width_ = height_ = pitch_ = 0;
    rowBytes_ = 0;
    format_ = format;

    // Dimensions come from image files: check them, and the size, before using them. A
    // width within the size cap keeps the row bytes (at most 4 per pixel) within 32 bits.
    const bool wideEnough = width >= 0 && static_cast<u64>(width) <= kMaxDataSize;
    const u64 rowBytes = wideEnough ? RowBytesOf(format, width) : 0;
    // A negative pitch turns into a huge value here, but the test below refuses it by its sign.
    const u64 rowPitch = pitch != 0 ? static_cast<u64>(pitch) : rowBytes;
    const u64 size = rowPitch * static_cast<u64>(height < 0 ? 0 : height);
    if (!wideEnough || height < 0 || pitch < 0 || rowPitch < rowBytes || size > kMaxDataSize) {
        LogError("ImageData::CreateData refused %d x %d pixels of format %u at pitch %d", width, height, format, pitch);
        return false;
    }
    // A size of 0 is a success with data_ null, as for a zero height.
    if (size != 0) {
        data_ = static_cast<u8*>(Platform::GlobalHeapAlloc(static_cast<std::size_t>(size)));
        if (!data_) {
            LogError("ImageData::CreateData new failed to alloc %d bytes", static_cast<int>(size));
            return false;
        }
        std::memset(data_, 0, static_cast<std::size_t>(size));
    }
    width_ = width;
    height_ = height;
    rowBytes_ = static_cast<u32>(rowBytes);
    pitch_ = static_cast<s32>(rowPitch);
    ownsData_ = 1;

    if (u32 entries = PaletteEntriesOf(format)) {
        // The palette this image held is replaced; it is deleted only if it was ours.
        CPalette* palette = new CPalette;
        // A palette that cannot be created does not fail the call. palette_ is then null, and
        // GetPixel returns bare P8 indices while conversions use the grey ramp.
        if (palette && !palette->Create(entries)) {
            delete palette;
            palette = nullptr;
        }
        if (ownedPalette) delete palette_;
        palette_ = palette;
    }
    return true;
}

// On success the image takes ownership and deletes the palette later; on false it stays the
// caller's. Passing the current palette again must not delete it, hence the comparison.
bool CImageData::SetPalette(CPalette* palette) {
    if (!ownsData_) return false;
    if (palette != palette_) delete palette_;
    palette_ = palette;
    return true;
}

u32 CImageData::RowBytes() {
    rowBytes_ = RowBytesOf(format_, width_);
    return rowBytes_;
}

u8* CImageData::RowPointer(s32 y) const {
    if (!data_ || y < 0 || y >= height_) return data_;
    return data_ + static_cast<std::ptrdiff_t>(pitch_) * y;
}

// Coordinates outside the image give the first pixel's address, so null means only that there is
// no data.
u8* CImageData::PixelPointer(s32 x, s32 y) const {
    if (!data_ || x < 0 || x >= width_ || y < 0 || y >= height_) return data_;
    u8* row = data_ + static_cast<std::ptrdiff_t>(pitch_) * y;
    u32 bits = BitsPerPixel();
    if (bits >= 8) return row + static_cast<std::ptrdiff_t>(BytesPerPixel()) * x;
    // Gives the byte holding the pixel; the caller picks the bits. In P1, x = 10 lies in byte 1.
    return row + (static_cast<std::ptrdiff_t>(bits) * x) / 8;
}

namespace {

// Maps 0 to 0 and 31 to 255, rounding down between: 16 gives 131.
u32 Widen5(u32 c) { return c * 255 / 31; }

} // namespace

// Returns 0xAARRGGBB, with alpha 255 for formats that store none. Without a palette, 8-bit pixels
// come back as the bare byte with alpha 0.
u32 CImageData::GetPixel(s32 x, s32 y) const {
    const u8* p = PixelPointer(x, y);
    if (!p) return 0;
    switch (format_) {
    case PF_P8:
    case PF_A8:
        return palette_ ? 0xFF000000 | palette_->GetRgb(p[0]) : p[0];
    case PF_A1R5G5B5:
    case PF_X1R5G5B5: {
        // Joining bytes low first gives the same value on any host byte order and needs no
        // alignment.
        u32 v = p[0] | (u32(p[1]) << 8);
        u32 alpha = (format_ == PF_X1R5G5B5 || (v & 0x8000)) ? 0xFF000000 : 0;
        return alpha | (Widen5((v >> 10) & 0x1F) << 16) | (Widen5((v >> 5) & 0x1F) << 8) | Widen5(v & 0x1F);
    }
    case PF_R5G6B5: {
        u32 v = p[0] | (u32(p[1]) << 8);
        return 0xFF000000 | (Widen5((v >> 11) & 0x1F) << 16) | ((((v >> 5) & 0x3F) * 255 / 63) << 8) | Widen5(v & 0x1F);
    }
    case PF_R8G8B8:
        return 0xFF000000 | (u32(p[2]) << 16) | (u32(p[1]) << 8) | p[0];
    case PF_X8R8G8B8:
    case PF_A8R8G8B8: {
        u32 v = p[0] | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
        return format_ == PF_X8R8G8B8 ? v | 0xFF000000 : v;
    }
    case PF_A4R4G4B4: {
        u32 v = p[0] | (u32(p[1]) << 8);
        // Multiplying by 17 repeats the four bits: 0x8 becomes 0x88 and 0xF becomes 0xFF.
        return (((v >> 12) & 0xF) * 17 << 24) | (((v >> 8) & 0xF) * 17 << 16) | (((v >> 4) & 0xF) * 17 << 8) |
               ((v & 0xF) * 17);
    }
    // P4, P2 and P1 end here too, so their pixels must be converted before they can be read this
    // way.
    default:
        Log("CImageData::GetPixel unsupported format %d\n", static_cast<int>(format_));
        return 0;
    }
}
