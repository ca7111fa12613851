/*
 * Builds a GDI bitmap whose memory the program can also write directly, and plots raw pixel values
 * into it within a clip. Create releases the old page, records the layout through SetFormat, makes
 * the device context, bitmap and palette, then clears the pixels through HLine. GDI drawing and
 * direct writes share the same memory, so GetBits flushes GDI before handing it out. Free returns
 * the page to its empty state, in which PutPixel writes nothing.
 */
#include "WinGPage.h"
#include "quellax/core/Log.h"
#include <cstring>
#include <vector>

CWinGPage::CWinGPage() {
    std::memset(entries_, 0, sizeof(entries_));
    // The flag asks GDI to give each colour an unused system palette entry and not to match it to
    // an existing one.
    for (PALETTEENTRY& entry : entries_) entry.peFlags = PC_NOCOLLAPSE;
    // On a palette display the twenty static colours are the system's.
    HDC screen = ::GetDC(nullptr);
    if (screen) {
        if (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) {
            // The first ten go to entries 0 to 9 and the last ten to 246 to 255, the end of the
            // array.
            GetSystemPaletteEntries(screen, 0, 10, entries_);
            GetSystemPaletteEntries(screen, 246, 10, entries_ + 246);
        }
        ReleaseDC(nullptr, screen);
    }
}

namespace {

// The bytes a row of width pixels of the depth fills, or -1 for a depth the page cannot hold.
s32 RowBytes(int width, int depth) {
    // Depths below 8 round up to whole bytes: 10 pixels of 1 bit take 2 bytes, 5 pixels of 4 bits
    // take 3.
    switch (depth) {
    case 1: return (width + 7) / 8;
    case 4: return (width + 1) / 2;
    case 8: return width;
    case 15: case 16: return 2 * width;
    case 24: return 3 * width;
    case 32: return 4 * width;
    default: return -1;
    }
}

} // namespace

bool CWinGPage::SetFormat(int width_, int height_, int depth_) {
    const s32 bytes = RowBytes(width_, depth_);
    // An unsupported depth leaves the page's fields as they were.
    if (bytes < 0) return false;
    width = width_;
    height = height_;
    depth = depth_;
    // GDI bitmap rows are a multiple of 4 bytes long: 5 pixels of 24 bits fill 15 bytes and get a
    // pitch of 16.
    pitch = (bytes + 3) & ~3;
    clipLeft = clipTop = 0;
    // The clip's right and bottom edges are inclusive.
    clipRight = width_ - 1;
    clipBottom = height_ - 1;
    originX = originY = 0;
    return true;
}

bool CWinGPage::Create(HWND window, int width_, int height_, int depth_) {
    Free();
    // Only when neither side is positive does the page become 1 by 1; a size of 0 by 10 is refused
    // below.
    if (width_ <= 0 && height_ <= 0) width_ = height_ = 1;
    if (width_ <= 0 || height_ <= 0 || !SetFormat(width_, height_, depth_)) {
        Log("CWinGPage::Create Unsupported Bit Depth %d.", depth_);
        return false;
    }
    HDC screen = ::GetDC(window);
    dc_ = CreateCompatibleDC(screen);
    if (screen) ReleaseDC(window, screen);
    if (!dc_) return false;

    const int colours = depth_ <= 8 ? 1 << depth_ : 0;
    // BITMAPINFO declares a single colour, so the buffer is made large enough for a table of 256.
    std::vector<u8> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * 256, 0);
    BITMAPINFO* bitmapInfo = reinterpret_cast<BITMAPINFO*>(info.data());
    bitmapInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bitmapInfo->bmiHeader.biWidth = width_;
    bitmapInfo->bmiHeader.biHeight = -height_; // top-down
    bitmapInfo->bmiHeader.biPlanes = 1;
    // A BI_RGB bitmap has no bit count of 15; its 16-bit pixels are 5-5-5 already.
    bitmapInfo->bmiHeader.biBitCount = static_cast<WORD>(depth_ == 15 ? 16 : depth_);
    bitmapInfo->bmiHeader.biCompression = BI_RGB;
    bitmapInfo->bmiHeader.biClrUsed = static_cast<DWORD>(colours);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) {
        Free();
        return false;
    }
    // The context's previous bitmap is kept, because Free must select it back before ours can be
    // deleted.
    replaced_ = SelectObject(dc_, bitmap_);
    pixels = static_cast<u8*>(bits);
    if (colours) {
        std::vector<u8> logical(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * colours);
        LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(logical.data());
        palette->palVersion = 0x300;
        palette->palNumEntries = static_cast<WORD>(colours);
        std::memcpy(palette->palPalEntry, entries_, sizeof(PALETTEENTRY) * colours);
        palette_ = CreatePalette(palette);
    }
    // A 16-bit BI_RGB bitmap holds 5-5-5 pixels.
    if (depth == 16) depth = 15;
    for (int y = 0; y < height; ++y) HLine(0, width - 1, y, 0, true);
    return true;
}

u8* CWinGPage::GetBits() {
    GdiFlush();
    return pixels;
}

void CWinGPage::Free() {
    // GDI does not delete a bitmap that is still selected into a context, so this comes first.
    if (dc_ && replaced_) SelectObject(dc_, replaced_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    if (palette_) DeleteObject(palette_);
    // Cleared handles let Free run again, as it does when Create is followed by the destructor.
    dc_ = nullptr;
    bitmap_ = nullptr;
    replaced_ = nullptr;
    palette_ = nullptr;
    pixels = nullptr;
}

void CWinGPage::PutPixel(int x, int y, u32 colour, bool absolute) {
    if (!absolute) {
        x += originX;
        y += originY;
    }
    // Tested after the origin is added, so the clip is in page coordinates. It is the only bound
    // on the write below and must lie within the bitmap.
    if (!pixels || x < clipLeft || x > clipRight || y < clipTop || y > clipBottom) return;
    u8* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    switch (depth) {
    case 1: {
        // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1.
        const u8 bit = static_cast<u8>(0x80 >> (x & 7));
        row[x >> 3] = static_cast<u8>((colour & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4: {
        // An even x takes the high half of the byte: x = 4 is the high half of byte 2, x = 5 the
        // low half.
        u8& byte = row[x >> 1];
        byte = (x & 1) ? static_cast<u8>((byte & 0xF0) | (colour & 0x0F))
                       : static_cast<u8>((byte & 0x0F) | ((colour & 0x0F) << 4));
        break;
    }
    case 8: row[x] = static_cast<u8>(colour); break;
    case 15:
    case 16:
        row[2 * x] = static_cast<u8>(colour);
        row[2 * x + 1] = static_cast<u8>(colour >> 8);
        break;
    case 24:
        // Lowest byte first: 0x112233 is stored as 33 22 11.
        for (int i = 0; i < 3; ++i) row[3 * x + i] = static_cast<u8>(colour >> (8 * i));
        break;
    case 32:
        for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<u8>(colour >> (8 * i));
        break;
    default: Log("CGfxPage::PutPixel unsupported depth %d\n", depth); break;
    }
}

void CWinGPage::HLine(int x1, int x2, int y, u32 colour, bool absolute) {
    if (x1 > x2) std::swap(x1, x2);
    if (!absolute) {
        x1 += originX;
        x2 += originX;
        y += originY;
    }
    if (y < clipTop || y > clipBottom) return;
    // A width of 0 gives 0 bytes for a known depth, so only the depth is tested here.
    if (RowBytes(0, depth) < 0) {
        // One line for the line, not one per pixel from PutPixel.
        Log("CGfxPage::HLine unsupported depth %d\n", depth);
        return;
    }
    // Trimmed first, so a long line costs only its visible pixels; a line wholly beside the clip
    // leaves the loop empty.
    if (x1 < clipLeft) x1 = clipLeft;
    if (x2 > clipRight) x2 = clipRight;
    for (int x = x1; x <= x2; ++x) PutPixel(x, y, colour, true);
}
