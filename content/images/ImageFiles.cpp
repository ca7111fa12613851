/*
 * Turns a canvas into the bytes of an image file and hands them to the content set. A writer first
 * copies the canvas into a framework image, four bytes a pixel for TGA and three for IGF and BMP,
 * then gives WriteThrough a small function that encodes it. Streams and the content set are
 * handled in that one place, so the formats differ just in their image and encoder.
 */
#include "content/images/ImageFiles.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/graphics/FormatBMP.h"
#include "quellax/graphics/FormatIGF.h"
#include "quellax/graphics/FormatTGA.h"
#include "quellax/graphics/ImageData.h"

#include <cstdio>

namespace {

// The file is encoded in memory first, so a failed encoding hands nothing to the set.
bool WriteThrough(ContentSet& set, const std::string& file, const std::function<bool(CStream&)>& write) {
    CMemoryStream stream;
    if (!stream.Open(2) || !write(stream)) {
        std::fprintf(stderr, "content: cannot encode %s\n", file.c_str());
        return false;
    }
    CByteBuffer bytes = stream.GetContents();
    return set.WriteFile(file, std::vector<unsigned char>(bytes.GetData(), bytes.GetData() + bytes.GetSize()));
}

// Alpha is dropped here: with keyed false, a transparent pixel keeps whatever colour lies under
// it.
void ToRgb24(const Canvas& canvas, bool keyed, CImageData& image) {
    const std::vector<unsigned> pixels = keyed ? KeyedPixels(canvas) : canvas.Pixels();
    image.CreateData(canvas.Width(), canvas.Height(), PF_R8G8B8);
    for (int y = 0; y < canvas.Height(); ++y) {
        u8* row = image.RowPointer(y);
        for (int x = 0; x < canvas.Width(); ++x) {
            const unsigned pixel = pixels[static_cast<size_t>(y) * canvas.Width() + x];
            // Lowest byte first: 0x112233 is stored as 33 22 11, blue before red.
            row[3 * x] = static_cast<u8>(pixel);
            row[3 * x + 1] = static_cast<u8>(pixel >> 8);
            row[3 * x + 2] = static_cast<u8>(pixel >> 16);
        }
    }
}

} // namespace

void CanvasToImage(const Canvas& canvas, CImageData& image) {
    image.CreateData(canvas.Width(), canvas.Height(), PF_A8R8G8B8);
    for (int y = 0; y < canvas.Height(); ++y) {
        u8* row = image.RowPointer(y);
        for (int x = 0; x < canvas.Width(); ++x) {
            const unsigned pixel = canvas.Get(x, y);
            for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<u8>(pixel >> (8 * i));
        }
    }
}

std::vector<unsigned> KeyedPixels(const Canvas& canvas) {
    std::vector<unsigned> pixels = canvas.Pixels();
    for (unsigned& pixel : pixels) {
        // Alpha 127 becomes the key and 128 stays, since 24 bits leave no room for partial cover.
        if ((pixel >> 24) < 128) {
            pixel = kColourKey;
            continue;
        }
        // Alpha goes first, or an opaque 0xFFFF00FF would not match the key below and would turn
        // into a hole.
        pixel &= 0xFFFFFF;
        if (pixel == kColourKey) pixel = 0xFE00FE;
    }
    return pixels;
}

bool WriteTga32(ContentSet& set, const std::string& file, const Canvas& canvas) {
    CImageData image;
    CanvasToImage(canvas, image);
    return WriteThrough(set, file, [&](CStream& stream) { return CFormatTGA::Write(stream, image, nullptr); });
}

bool WriteIgf24(ContentSet& set, const std::string& file, const Canvas& canvas, bool keyed) {
    CImageData image;
    ToRgb24(canvas, keyed, image);
    return WriteThrough(set, file, [&](CStream& stream) { return CFormatIGF::Write(stream, image); });
}

bool WriteBmp24(ContentSet& set, const std::string& file, const Canvas& canvas, bool keyed) {
    CImageData image;
    ToRgb24(canvas, keyed, image);
    return WriteThrough(set, file, [&](CStream& stream) { return CFormatBMP::Write(stream, image); });
}
