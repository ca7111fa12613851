#pragma once
// The framework's in-memory picture: rows of pixels in one of the pixel formats, with
// size, pitch, colour key and, for the palette formats, a palette.
//
// The program and the renderer library run this class on the same objects (an image one
// of them loads is converted and freed by the other), so both build it from this one
// definition; its field order is fixed, and the object, its pixel block and its palette
// all come from the process-wide global heap.
#include "GlobalHeapObject.h"
#include "Palette.h"
#include "quellax/core/Types.h"

// Channels are named from the most significant bit down; 16- and 32-bit pixels are
// little-endian words, 24-bit pixels are stored blue, green, red. Codes 0 and 10 are not
// formats.
enum PixelFormat : u32 {
    PF_Unknown = 0,
    PF_P8 = 1,        // one palette index per byte, 256-entry palette
    PF_A1R5G5B5 = 2,  // bit 15 alpha (1 = opaque)
    PF_X1R5G5B5 = 3,  // bit 15 ignored
    PF_R5G6B5 = 4,
    PF_R8G8B8 = 5,    // bytes blue, green, red
    PF_X8R8G8B8 = 6,  // word 0xXXRRGGBB
    PF_A8R8G8B8 = 7,  // word 0xAARRGGBB
    PF_A8 = 8,        // alpha only
    PF_A4R4G4B4 = 9,
    PF_P4 = 11,       // two indices per byte, left pixel in the high nibble; 16 entries
    PF_P1 = 12,       // eight pixels per byte, left pixel in the top bit; 2 entries
    PF_P2 = 13,       // 4-entry palette; no row size is defined, so it holds no pixels
};

class CImageData : public CGlobalHeapObject {
public:
    // Largest pixel block CreateData allocates; larger sizes are refused, as are negative
    // dimensions.
    static const u64 kMaxDataSize = 256u << 20;

    // Bits of a format as an image holds it: X1R5G5B5 gives 15.
    static u32 BitsOfFormat(u32 format);
    // Bits a file or texture stores a format in: as BitsOfFormat, but X1R5G5B5 gives 16.
    static u32 BitsFromFormat(u32 format);
    // 1 P1, 2 P2, 4 P4, 8 P8, 15 X1R5G5B5, 16 R5G6B5, 24 R8G8B8, 32 X8R8G8B8; else 0.
    static u32 FormatFromBits(u32 bits);
    // A1R5G5B5, A8R8G8B8, A8 and A4R4G4B4.
    static bool HasAlpha(u32 format);
    // Bytes of one pixel; 0 for the formats below 8 bits and for non-formats.
    static u32 BytesOfFormat(u32 format);
    // Bytes of pixel data in a row of width pixels (sub-byte formats rounded up; P2 0).
    static u32 RowBytesOf(u32 format, s32 width);

    // Empty: no pixels, not owning.
    CImageData() = default;
    // An owning copy whose pitch is the row size, with its own copy of the palette.
    CImageData(const CImageData& source);
    CImageData& operator=(const CImageData&) = delete;
    virtual ~CImageData();

    // Converts the whole image in place (pixel-format conversion); false leaves the image
    // as it was.
    virtual bool ConvertSelfTo(u32 format, s32 pitch, bool keyFlag, u32 key, s32 x = 0, s32 y = 0, s32 width = 0,
                               s32 height = 0);
    // Shows the caller's pixels without owning them; pitch 0 means the row size.
    virtual void AttachData(s32 width, s32 height, s32 pitch, u32 format, void* data);
    // Allocates zeroed pixels of the format (pitch 0 means the row size) and, for the
    // palette formats, a black palette of the format's size. False, with the image left
    // empty, when the size is refused or cannot be had.
    virtual bool CreateData(s32 width, s32 height, u32 format, s32 pitch = 0);

    // Writes a rectangle of this image, converted to the target's format, to the target's
    // (0, 0); width and height 0 mean the whole image. The target must exist and be large
    // enough. Key pixels become transparent as the pair's rule says.
    bool ConvertInto(CImageData* target, bool keyFlag, u32 key, s32 x = 0, s32 y = 0, s32 width = 0,
                     s32 height = 0) const;

    // Takes the palette when this image owns its pixels, deleting the one it had. On
    // attached data nothing changes and false tells the caller it keeps the palette.
    bool SetPalette(CPalette* palette);
    CPalette* GetPalette() const { return palette_; }
    u8* GetData() const { return data_; }
    s32 GetWidth() const { return width_; }
    s32 GetHeight() const { return height_; }
    s32 GetPitch() const { return pitch_; }
    u32 GetFormat() const { return format_; }
    u32 GetColourKey() const { return colourKey_; }
    void SetColourKey(u32 key) { colourKey_ = key; }
    bool OwnsData() const { return ownsData_ != 0; }

    u32 BitsPerPixel() const { return BitsOfFormat(format_); }
    u32 BytesPerPixel() const { return BytesOfFormat(format_); }
    u32 RowBytes();
    u32 GetRowBytes() const { return rowBytes_; }
    u32 DataSize() const { return static_cast<u32>(pitch_) * static_cast<u32>(height_); }

    // Row y, or row 0 for y outside the image.
    u8* RowPointer(s32 y) const;
    // The byte that holds pixel (x, y), or the first pixel for a position outside.
    u8* PixelPointer(s32 x, s32 y) const;
    // Pixel (x, y) as 0xAARRGGBB (palette formats through their palette).
    u32 GetPixel(s32 x, s32 y) const;

protected:
    // The conversion behind ConvertSelfTo. ownsPalette says whether the palette this
    // object holds is its own to delete when the conversion replaces it.
    bool ConvertPixelsTo(u32 format, s32 pitch, bool keyFlag, u32 key, s32 x, s32 y, s32 width, s32 height,
                         bool ownsPalette);
    // Frees the pixel block and deletes the palette when owning; leaves data null.
    void FreeOwned();

    u8* data_ = nullptr;
    s32 width_ = 0;
    s32 height_ = 0;
    s32 pitch_ = 0;
    u32 rowBytes_ = 0;
    u32 colourKey_ = 0;
    u32 format_ = PF_Unknown;
    CPalette* palette_ = nullptr;
    u8 ownsData_ = 0;

    friend struct GraphicsLayout;
};
