/*
 * Packs the pixels into byte rows and has libpng compress them into a vector in memory. libpng
 * hands its output to AppendBytes piece by piece. An error goes through OnError, which jumps back
 * to the setjmp in EncodePng; there the libpng structs are freed and the partial output is
 * dropped.
 */
#include "content/PngFile.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    file->insert(file->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng does not expect an error handler to return, hence the jump.
void OnError(png_structp png, png_const_charp message) {
    std::fprintf(stderr, "content: PNG: %s\n", message);
    png_longjmp(png, 1);
}

} // namespace

bool EncodePng(int width, int height, const std::vector<unsigned>& argb, bool alpha,
               std::vector<unsigned char>& file) {
    file.clear();
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return false;
    const int channels = alpha ? 4 : 3;
    // Both vectors are built before the setjmp, so a jump back cannot skip their destructors.
    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0, o = 0; i < argb.size(); ++i) {
        // 0x80FF4020 becomes the bytes FF 40 20, followed by 80 when alpha is kept. Shifts make
        // this independent of the machine's byte order.
        const unsigned pixel = argb[i];
        rows[o++] = static_cast<unsigned char>(pixel >> 16);
        rows[o++] = static_cast<unsigned char>(pixel >> 8);
        rows[o++] = static_cast<unsigned char>(pixel);
        if (alpha) rows[o++] = static_cast<unsigned char>(pixel >> 24);
    }
    std::vector<png_bytep> rowPointers(height);
    for (int y = 0; y < height; ++y) rowPointers[y] = rows.data() + static_cast<size_t>(y) * width * channels;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        file.clear();
        return false;
    }
    png_set_write_fn(png, &file, AppendBytes, NoFlush);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
