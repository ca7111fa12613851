#pragma once
// IGF, the framework's own image file: a small header, the pixel rows top row first
// without padding, and optional trailing blocks (extra data, palette). Lists of more than
// one frame are saved as animation files, the type-8 member of the family.
//
//   u8 type (1 plain, 5 extra block, 6 palette block, 7 both), u8 bits per pixel
//   (8, 15, 16, 24, 32), u32 image count (1), u16 width, u16 height, u32 colour key,
//   rows of width x bytes per pixel (2 for 15 and 16 bits),
//   types 5 and 7: u32 n and n bytes, types 6 and 7: u8 0 and 256 x red, green, blue.
#include "ImageFormat.h"
#include "quellax/core/Stream.h"

class CFormatIGF final : public IImageFormat {
public:
    // Registers this format with the image loader.
    CFormatIGF();

    // The first byte is 1, 5, 6 or 7; the name is not looked at.
    bool CanLoad(const char* path) override;
    bool CanSaveList(const CImageList* list) override { return list != nullptr; }
    // A8R8G8B8 (saved as 32 bits, read back as X8R8G8B8), P8, R5G6B5, R8G8B8, X1R5G5B5 and
    // X8R8G8B8.
    bool CanSave(const CImageData* image) override;
    const char* GetName() override { return "IGF Image"; }
    const char* GetFileMask() override { return "*.igf"; }
    // The name must end in IGF (any letter case).
    CImageList* Load(const char* path) override;
    // One frame is saved as an image file, any other number as an animation file.
    bool SaveList(const char* path, CImageList* list) override;
    // The alpha image is not used. The file is replaced only once it is complete.
    bool Save(const char* path, CImageData* image, CImageData* alpha) override;

    // The reading and writing behind Load and Save; name only labels the log lines.
    static CImageList* Read(CStream& stream, const char* name);
    static bool Write(CStream& stream, const CImageData& image);
};
