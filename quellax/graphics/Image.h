#pragma once
// The framework's simple bitmap: a bit depth, a size, one block of unpadded pixel rows, a
// key colour given as a raw pixel value of the depth, and an optional extra data block.
// It is what the image and animation files store, what the renderer keeps per letter of
// a bitmap font, and what a drawing surface can show through AttachImage.
//
// Like CImageData it is created by one module and freed by another, so the object, its
// rows and its extra block come from the process-wide global heap.
#include "GlobalHeapObject.h"
#include "quellax/core/FileSystem.h"
#include "quellax/core/Types.h"

class CImageData;
class CPalette;

class CImage : public CGlobalHeapObject {
public:
    // Width and height are stored in 16 bits.
    static const s32 kMaxSide = 0xFFFF;

    // Bytes of a row of width pixels: 2 * width at 15 bits, otherwise width * bits / 8
    // rounded up.
    static u32 RowBytesOf(u32 bits, u32 width);

    CImage(s32 width, s32 height, u32 bitsPerPixel, u32 keyColour);
    // The pixels of image data of the formats an image can hold (all but A4R4G4B4 and the
    // non-formats), key colour 0. Other formats, and sizes that do not fit in 16 bits,
    // leave the image empty.
    explicit CImage(const CImageData& data);
    CImage(const CImage& image);
    CImage& operator=(const CImage&) = delete;
    ~CImage();

    // Replaces the image by zeroed pixels of the size and depth. False, with the image
    // left empty, when the size does not fit in 16 bits or the rows cannot be had.
    bool Create(s32 width, s32 height, u32 bitsPerPixel, u32 keyColour);
    // Frees rows and extra block; the image is then empty (the key colour stays).
    void Reset();

    u8* GetData() const { return rows_; }
    u32 RowBytes() const { return RowBytesOf(bitsPerPixel_, width_); }
    u32 GetDataSize() const { return RowBytes() * height_; }
    u32 GetWidth() const { return width_; }
    u32 GetHeight() const { return height_; }
    u32 GetBitsPerPixel() const { return bitsPerPixel_; }
    u32 GetKeyColour() const { return keyColour_; }
    const void* GetExtra() const { return extra_; }
    u32 GetExtraSize() const { return extraSize_; }

    // The key colour as 0x00RRGGBB: through the palette at palette depths (the raw key
    // without one), widened at 15 and 16 bits, unchanged otherwise.
    u32 KeyColourAsRGB(const CPalette* palette) const;

    // Writes the image record (u16 width, u16 height, u32 key colour, the rows) at the
    // file's current position. False when the handle is invalid or a write falls short.
    bool SaveAt(FileSystem::Handle file) const;
    // Writes an image file: kind byte (1 plain, 5 with the extra block, 6 with a palette,
    // 7 with both), bits per pixel, u32 1, the record, then the extra block as u32 size
    // and bytes, then a zero byte and a 256-entry palette block.
    bool Save(const char* name, bool withExtra, const CPalette* palette) const;

private:
    u8 bitsPerPixel_ = 0;
    void* extra_ = nullptr; // "the List" in the log lines
    u8* rows_ = nullptr;
    u16 width_ = 0;
    u16 height_ = 0;
    u32 extraSize_ = 0;
    u32 keyColour_ = 0;
};
