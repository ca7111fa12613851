#pragma once
// Windows bitmap files: a 14-byte file header ("BM", u32 file size, u32 reserved, u32
// offset of the pixels), an info header (u32 size, s32 width, s32 height, u16 planes,
// u16 bit count, u32 compression 0 none, 1 RLE8, 2 RLE4, 3 bit fields, u32 image size,
// s32 x and y resolution, u32 colours used, u32 colours important), the palette of
// blue, green, red, 0 entries, and rows padded to 4 bytes, bottom-up for a height of 0 or
// more. Reads 1, 4, 8, 16, 24 and 32 bits (RLE8, RLE4, 16-bit masks); writes uncompressed.
#include "ImageFormat.h"
#include "quellax/core/Stream.h"

class CFormatBMP final : public IImageFormat {
public:
    // Registers this format with the image loader.
    CFormatBMP();

    // The first two bytes are "BM"; the name is not looked at.
    bool CanLoad(const char* path) override;
    bool CanSaveList(const CImageList*) override { return false; }
    // P8, P1, P4, X1R5G5B5, R8G8B8 and X8R8G8B8.
    bool CanSave(const CImageData* image) override;
    const char* GetName() override { return "BMP Image"; }
    const char* GetFileMask() override { return "*.bmp"; }
    CImageList* Load(const char* path) override;
    bool SaveList(const char*, CImageList*) override { return false; }
    // The alpha image is not used. The file is replaced only once it is complete.
    bool Save(const char* path, CImageData* image, CImageData* alpha) override;

    // The reading and writing behind Load and Save; name only labels the log lines.
    static CImageList* Read(CStream& stream, const char* name);
    static bool Write(CStream& stream, const CImageData& image);
};
