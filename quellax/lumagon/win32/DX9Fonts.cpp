// The Direct3D 9 renderer's fonts: the two font sources loaded through VBasicFont, the
// default font drawn with GDI, and text drawn through the font.
#include "DX9RenderClass.h"
#include "WinGPage.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/lumagon/BasicFont.h"
#include <new>

namespace {

const int kPageSide = 256;
const int kCellSide = 16;

// The system's default GUI font, white on black, one character a 16 x 16 cell, as an
// A1R5G5B5 image whose black is transparent.
bool DrawDefaultFontPage(HWND window, CImageData& out) {
    CWinGPage page;
    if (!page.Create(window, kPageSide, kPageSide, 16)) return false;
    HDC dc = page.GetDC();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, 0xFFFFFF);
    SetBkMode(dc, TRANSPARENT);
    for (int code = 0; code < 256; ++code) {
        const char character = static_cast<char>(code);
        TextOutA(dc, kCellSide * (code % 16), kCellSide * (code / 16), &character, 1);
    }
    CImageData drawn;
    drawn.AttachData(kPageSide, kPageSide, page.pitch, PF_X1R5G5B5, page.GetBits());
    if (!out.CreateData(kPageSide, kPageSide, PF_A1R5G5B5)) return false;
    return drawn.ConvertInto(&out, true, 0xFF000000);
}

// The default font has no file to reload from: after a reset it draws its page again
// into its texture, which the reset rebuilt without content.
class CDefaultFont : public VBasicFont {
public:
    CDefaultFont(IRenderer* owner, HWND window, ITexture* texture)
        : VBasicFont(owner, nullptr), window_(window), texture_(texture) {}

    bool Reload() override {
        CImageData page;
        return owner_ && texture_ && DrawDefaultFontPage(window_, page) &&
               owner_->CopyDataToTexture(texture_, &page, 0, 0);
    }

private:
    HWND window_;
    ITexture* texture_;
};

VBasicFont* OwnFont(IFont* font) { return dynamic_cast<VBasicFont*>(font); }

} // namespace

IFont* CDX9RenderClass::LoadFontSquare(const char* file, u32 loadFlags, u32 colourKey) {
    VBasicFont* font = new (std::nothrow) VBasicFont(this, environment_);
    if (!font) return nullptr;
    // A failed load still answers the font, without letters.
    font->LoadFontSquare(file, loadFlags, colourKey);
    RegisterFont(font);
    return font;
}

IFont* CDX9RenderClass::LoadFont(const char* file, u32 colourKey) {
    VBasicFont* font = new (std::nothrow) VBasicFont(this, environment_);
    if (!font) return nullptr;
    if (!font->Load(file, 0, colourKey)) {
        delete font;
        return nullptr;
    }
    RegisterFont(font);
    return font;
}

IFont* CDX9RenderClass::CreateDefaultFont() {
    ITexture* texture = CreateTexture(kPageSide, kPageSide, PF_A1R5G5B5, 0);
    if (!texture) return nullptr;
    CImageData page;
    CDefaultFont* font = new (std::nothrow) CDefaultFont(this, window_, texture);
    if (!font || !DrawDefaultFontPage(window_, page)) {
        delete font;
        DestroyTexture(texture);
        return nullptr;
    }
    CopyDataToTexture(texture, &page, 0, 0);
    font->BuildLetters(VBasicFont::kSixteenRows | VBasicFont::kPreferA1R5G5B5, texture, &page);
    RegisterFont(font);
    return font;
}

void CDX9RenderClass::DrawTextScaled(IFont* font, int x, int y, const std::string& text, f32 scaleX, f32 scaleY,
                                     u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) {
    if (VBasicFont* own = OwnFont(font)) own->DrawTextScaled(x, y, text, scaleX, scaleY, colour1, colour2, colour3, colour4, z);
}

void CDX9RenderClass::DrawText(IFont* font, int x, int y, const std::string& text, u32 colour, f32 z) {
    if (VBasicFont* own = OwnFont(font)) own->DrawText(x, y, text, colour, z);
}

void CDX9RenderClass::DrawText3D(IFont* font, const CVector3* position, const std::string& text, const f32 scale[2],
                                 u32 colour) {
    if (VBasicFont* own = OwnFont(font)) own->DrawText3D(position, text, scale, colour);
}
