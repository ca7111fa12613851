#pragma once
// A drawing page on a GDI device-independent bitmap: a memory device context with a
// top-down bitmap selected into it, whose pixels the page describes. The renderer draws
// its default font's letters into one with GDI and reads them back.
#include "Direct3D.h"
#include "quellax/graphics/GfxPage.h"

class CWinGPage : public CGfxPage {
public:
    CWinGPage();
    CWinGPage(const CWinGPage&) = delete;
    CWinGPage& operator=(const CWinGPage&) = delete;
    virtual ~CWinGPage() { Free(); }

    virtual HDC GetDC() { return dc_; }
    virtual void Unused() {}
    // The pixels, once GDI has finished drawing into them.
    virtual u8* GetBits();

    // A cleared page of depth 1, 4, 8, 15, 16 (kept as 15: 5-5-5), 24 or 32 bits compatible
    // with window's screen; a size of 0 by 0 becomes 1 by 1.
    bool Create(HWND window, int width, int height, int depth);
    // Size, depth, row pitch (rounded up to 4 bytes), full clip and origin 0.
    bool SetFormat(int width, int height, int depth);
    void Free();
    // Raw pixel values; positions move by the origin unless absolute, outside the clip
    // nothing is written.
    void PutPixel(int x, int y, u32 colour, bool absolute);
    void HLine(int x1, int x2, int y, u32 colour, bool absolute);

private:
    HDC dc_ = nullptr;
    HPALETTE palette_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ replaced_ = nullptr;
    PALETTEENTRY entries_[256];
};
