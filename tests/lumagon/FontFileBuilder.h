#pragma once
// Font files written byte by byte for the tests: a header, then blocks of letters.
#include "quellax/core/Types.h"
#include <string>
#include <vector>

class FontFileBuilder {
public:
    // Version 3 with the letter format and the letter count the file claims.
    FontFileBuilder(u32 format, u32 count, u8 version = 3) {
        bytes_.push_back(static_cast<char>(version));
        bytes_.push_back(static_cast<char>(format));
        U32(count);
    }

    FontFileBuilder& U32(u32 value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>(value >> (8 * i)));
        return *this;
    }
    FontFileBuilder& Block(u32 type) { return U32(type); }
    // A letter whose every pixel is the same bytesPerPixel-byte value (little-endian).
    FontFileBuilder& Letter(u32 code, u32 width, u32 height, u32 bytesPerPixel, u32 pixel) {
        std::vector<u32> pixels(static_cast<std::size_t>(width) * height, pixel);
        return Letter(code, width, height, bytesPerPixel, pixels);
    }
    // A letter with its pixels row by row.
    FontFileBuilder& Letter(u32 code, u32 width, u32 height, u32 bytesPerPixel, const std::vector<u32>& pixels) {
        U32(code).U32(width).U32(height);
        for (u32 pixel : pixels) {
            for (u32 i = 0; i < bytesPerPixel; ++i) bytes_.push_back(static_cast<char>(pixel >> (8 * i)));
        }
        return *this;
    }
    FontFileBuilder& Cut(std::size_t bytes) {
        bytes_.resize(bytes_.size() > bytes ? bytes_.size() - bytes : 0);
        return *this;
    }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};
