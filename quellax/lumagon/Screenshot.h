#pragma once
// The screenshot file: an uncompressed 24-bit TGA image of the back buffer, rows from
// the bottom of the screen to the top, each pixel blue, green, red.
#include "quellax/core/Types.h"

namespace Screenshot {

const u32 kHeaderSize = 18;

// The back-buffer formats (PixelFormat codes) the writer converts: R5G6B5, X1R5G5B5,
// X8R8G8B8 and R8G8B8.
bool CanConvert(u32 format);
// The 18 header bytes of a width x height image.
void Header(u8 out[kHeaderSize], u16 width, u16 height);
// One row of width pixels of a convertible format as blue, green, red bytes.
void ConvertRow(const u8* row, u32 width, u32 format, u8* out);
// Writes the file from the top row at bits, rows pitch bytes apart. Fails, writing no
// file, for a format it cannot convert or a size the header cannot hold; a failed write
// may leave a partial file.
bool Write(const char* file, u32 width, u32 height, u32 format, const u8* bits, s32 pitch);

} // namespace Screenshot
