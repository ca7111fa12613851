/*
 * Turns a block of pixels in memory into an uncompressed TGA file. Write checks its arguments, has
 * Header fill the 18 leading bytes, then passes each row through ConvertRow into one reused line
 * buffer and writes it. Rows go out from the last to the first, since the zero descriptor byte
 * tells a TGA reader that the bottom row comes first.
 */
#include "Screenshot.h"
#include "quellax/core/FileStream.h"
#include "quellax/graphics/ImageData.h"
#include <cstddef>
#include <cstring>
#include <vector>

namespace Screenshot {

bool CanConvert(u32 format) {
    return format == PF_R5G6B5 || format == PF_X1R5G5B5 || format == PF_X8R8G8B8 || format == PF_R8G8B8;
}

// Sizes are stored low byte first: a width of 800 (0x0320) gives 0x20, then 0x03. The bytes not
// set here must stay zero, as they say no image id, no colour map and no alpha bits.
void Header(u8 out[kHeaderSize], u16 width, u16 height) {
    std::memset(out, 0, kHeaderSize);
    out[2] = 2; // uncompressed true colour
    // The y origin is the height.
    out[10] = static_cast<u8>(height);
    out[11] = static_cast<u8>(height >> 8);
    out[12] = static_cast<u8>(width);
    out[13] = static_cast<u8>(width >> 8);
    out[14] = static_cast<u8>(height);
    out[15] = static_cast<u8>(height >> 8);
    out[16] = 24;
}

void ConvertRow(const u8* row, u32 width, u32 format, u8* out) {
    for (u32 x = 0; x < width; ++x, out += 3) {
        switch (format) {
        case PF_R5G6B5: {
            const u32 p = row[2 * x] | static_cast<u32>(row[2 * x + 1]) << 8;
            // Scaling by 255 / 31 stretches five bits over the full byte: 31 gives 255 and 16
            // gives 131.
            out[0] = static_cast<u8>((p & 0x1F) * 255 / 31);
            out[1] = static_cast<u8>(((p >> 5) & 0x3F) * 255 / 63);
            out[2] = static_cast<u8>(((p >> 11) & 0x1F) * 255 / 31);
            break;
        }
        case PF_X1R5G5B5: {
            const u32 p = row[2 * x] | static_cast<u32>(row[2 * x + 1]) << 8;
            out[0] = static_cast<u8>((p & 0x1F) * 255 / 31);
            out[1] = static_cast<u8>(((p >> 5) & 0x1F) * 255 / 31);
            out[2] = static_cast<u8>(((p >> 10) & 0x1F) * 255 / 31);
            break;
        }
        // In memory the pixel is already blue, green, red and an unused byte, so the first three
        // are copied.
        case PF_X8R8G8B8: std::memcpy(out, row + 4 * static_cast<std::size_t>(x), 3); break;
        case PF_R8G8B8: std::memcpy(out, row + 3 * static_cast<std::size_t>(x), 3); break;
        default: std::memset(out, 0, 3); break;
        }
    }
}

bool Write(const char* file, u32 width, u32 height, u32 format, const u8* bits, s32 pitch) {
    // Checked before the file exists: a header that promises pixels never goes out alone.
    if (!file || !bits || !CanConvert(format) || width > 0xFFFF || height > 0xFFFF) return false;
    std::vector<u8> line(static_cast<std::size_t>(width) * 3);
    u8 header[kHeaderSize];
    Header(header, static_cast<u16>(width), static_cast<u16>(height));
    CFileStream stream(file, 2);
    if (!stream.IsOpen()) return false;
    if (stream.WriteBytes(header, kHeaderSize) != kHeaderSize) return false;
    // The test comes before the decrement, so the unsigned y ends at row 0 without wrapping, and a
    // height of 0 writes no rows.
    for (u32 y = height; y-- > 0;) {
        ConvertRow(bits + static_cast<std::ptrdiff_t>(y) * pitch, width, format, line.data());
        if (stream.WriteBytes(line.data(), static_cast<u32>(line.size())) != line.size()) return false;
    }
    stream.Close();
    return true;
}

} // namespace Screenshot
