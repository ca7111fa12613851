#pragma once
// Truevision TGA files: an 18-byte header (u8 ID length, u8 colour-map type, u8 image type
// 1 colour-mapped, 2 true-colour, 3 greyscale, 9 to 11 the same run-length encoded, u16
// first colour-map entry, u16 colour-map length, u8 entry size in bits, u16 x and y
// origin, u16 width, u16 height, u8 bits per pixel, u8 descriptor with bit 5 for rows
// stored top-down), the ID, the colour map and the pixels; an optional 26-byte footer
// ends in "TRUEVISION-XFILE", "." and a zero byte. Writes uncompressed files, no footer.
#include "ImageFormat.h"
#include "quellax/core/Stream.h"

class CFormatTGA final : public IImageFormat {
public:
    // Registers this format with the image loader.
    CFormatTGA();

    // A file with the footer, whatever its name, or a name ending in TGA (any case).
    bool CanLoad(const char* path) override;
    bool CanSaveList(const CImageList*) override { return false; }
    // P8, X1R5G5B5, R8G8B8, X8R8G8B8 and A8R8G8B8.
    bool CanSave(const CImageData* image) override;
    const char* GetName() override { return "TGA Image"; }
    const char* GetFileMask() override { return "*.tga"; }
    CImageList* Load(const char* path) override;
    bool SaveList(const char*, CImageList*) override { return false; }
    // An R8G8B8 image with an alpha image (8 bits, the image's size) is written as 32 bits
    // with the alpha bytes; other images ignore it. The file is replaced only once it is
    // complete.
    bool Save(const char* path, CImageData* image, CImageData* alpha) override;

    // The reading and writing behind Load and Save; name only labels the log lines.
    static CImageList* Read(CStream& stream, const char* name);
    static bool Write(CStream& stream, const CImageData& image, const CImageData* alpha);
};
