#pragma once
// PNG reading through libpng; there is no PNG writer.
//
// Greyscale and palette pictures of 1, 2, 4 or 8 bits become P1, P2, P4 or P8 (greyscale
// with a grey ramp of 2^depth entries, palette pictures with the file's palette); true
// colour becomes R8G8B8; greyscale with alpha becomes P8, and true colour with alpha
// R8G8B8, each with an alpha image (P8, one alpha byte per pixel). 16-bit samples are
// cut to 8 bits; a transparency chunk turns the picture into one with alpha.
#include "ImageFormat.h"
#include "quellax/core/Stream.h"

class CFormatPNG final : public IImageFormat {
public:
    // Registers this format with the image loader.
    CFormatPNG();

    // A name ending in PNG (any letter case); the file is not opened.
    bool CanLoad(const char* path) override;
    bool CanSaveList(const CImageList*) override { return false; }
    bool CanSave(const CImageData*) override { return false; }
    const char* GetName() override { return "PNG Image"; }
    const char* GetFileMask() override { return "*.png"; }
    // The name must end in PNG.
    CImageList* Load(const char* path) override;
    bool SaveList(const char*, CImageList*) override { return false; }
    bool Save(const char*, CImageData*, CImageData*) override { return false; }

    // The reading behind Load; name only labels the log lines.
    static CImageList* Read(CStream& stream, const char* name);
};
