// One image file format's reader (the format is chosen when building: IGF, BMP, TGA or
// PNG). Every picture read is looked at pixel by pixel, and a picture the format can
// write is saved and read back with the same size.
#include "FuzzSupport.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/graphics/FormatBMP.h"
#include "quellax/graphics/FormatIGF.h"
#include "quellax/graphics/FormatPNG.h"
#include "quellax/graphics/FormatTGA.h"
#include <memory>

namespace {

// The format, and whether it writes files.
#if defined(QUELLAX_FUZZ_IGF)
typedef CFormatIGF Format;
#elif defined(QUELLAX_FUZZ_BMP)
typedef CFormatBMP Format;
#elif defined(QUELLAX_FUZZ_TGA)
typedef CFormatTGA Format;
#else
typedef CFormatPNG Format;
#endif
#if defined(QUELLAX_FUZZ_PNG)
const bool kHasWriter = false;
#else
const bool kHasWriter = true;
#endif

// Every byte of every row, so that a picture smaller than it says shows up.
u32 Touch(const CImageData& image) {
    u32 sum = 0;
    const u32 rowBytes = CImageData::RowBytesOf(image.GetFormat(), image.GetWidth());
    for (s32 y = 0; y < image.GetHeight(); ++y) {
        const u8* row = image.RowPointer(y);
        for (u32 x = 0; x < rowBytes; ++x) sum += row[x];
    }
    if (image.GetWidth() > 0 && image.GetHeight() > 0) sum += image.GetPixel(image.GetWidth() - 1, image.GetHeight() - 1);
    return sum;
}

// Written through a file, as the game saves pictures: a memory stream grows by exactly
// what each row adds, which takes time by the square of the picture's size.
void CheckRewrite(CImageData& image, CImageData* alpha) {
    static Format format;
    if (!kHasWriter || !format.CanSave(&image)) return;
    const std::string file = WriteInputFile("rewritten", nullptr, 0);
    if (!format.Save(file.c_str(), &image, alpha)) FuzzFailure("a picture the format can save is not written");
    CFileStream in;
    if (!in.Open(file.c_str(), 1)) FuzzFailure("a written picture cannot be opened");
    const std::unique_ptr<CImageList> again(Format::Read(in, "rewritten"));
    const CImageData* read = again ? again->GetImage(0, 0) : nullptr;
    if (!read || read->GetWidth() != image.GetWidth() || read->GetHeight() != image.GetHeight())
        FuzzFailure("a written picture reads back with another size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    CMemoryStream stream(data, static_cast<u32>(size), 1);
    const std::unique_ptr<CImageList> list(Format::Read(stream, "fuzz"));
    if (!list) return 0;
    for (int f = 0; f < list->GetFrameCount(); ++f) {
        const CImageFrame* frame = list->GetFrame(f);
        for (CImageLayer* layer : frame->layers) {
            if (!layer->image) continue;
            Touch(*layer->image);
            if (layer->alpha) {
                if (layer->alpha->GetWidth() != layer->image->GetWidth() ||
                    layer->alpha->GetHeight() != layer->image->GetHeight())
                    FuzzFailure("an alpha image of another size than its picture");
                Touch(*layer->alpha);
            }
            CheckRewrite(*layer->image, layer->alpha);
        }
    }
    return 0;
}
