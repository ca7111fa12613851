// "Font.Text": the game's one font, white letters with anti-aliased alpha, in the font
// file the renderer's bitmap font reads. The renderer sets letters side by side with a
// fixed gap of its own and their tops on one line, so every letter is an image of the
// full line height with its ink on the common baseline, as wide as its advance less the
// gap.
#include "content/Generators.h"
#include "content/font/TrueTypeFace.h"
#include "content/images/Canvas.h"
#include "content/images/ImageFiles.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/lumagon/FontFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char kFontFile[] = "fonts\\text.fnt";
// 13 pixels an em: a line of 17 pixels, which sits in the 20-pixel rows and the
// 30-pixel buttons with room above and below.
const int kPixelsPerEm = 13;
// The renderer's gap between letters (VBasicFont::kLetterSpacing).
const int kRendererGap = 2;

// Printable ASCII and the printable half of Latin-1: the German letters, accents and
// signs a name or a text may hold.
bool IsFontLetter(int code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }

struct Letter {
    int code;
    Canvas canvas;
};

std::vector<Letter> RasteriseLetters(const TrueTypeFace& face) {
    const int lineHeight = face.Ascender() + face.Descender();
    std::vector<Letter> letters;
    for (int code = 0; code < 256; ++code) {
        if (!IsFontLetter(code)) continue;
        const unsigned char latin1 = static_cast<unsigned char>(code);
        if (code != ' ' && code != 160 && !face.HasLetter(latin1)) continue;
        const RasterGlyph glyph = face.Render(latin1);
        // The left bearing beyond one pixel is dropped: the renderer's gap stands in for it.
        const int inkX = std::max(0, glyph.left - 1);
        const int width = std::max({1, glyph.advance - kRendererGap, inkX + glyph.width});
        // Transparent white, so that filtering at the ink's edge never darkens it.
        Canvas canvas(width, lineHeight, 0x00FFFFFF);
        for (int gy = 0; gy < glyph.height; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx) {
                const int coverage = glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx];
                const int x = inkX + gx, y = face.Ascender() - glyph.top + gy;
                if (coverage && canvas.Inside(x, y)) canvas.Set(x, y, Argb(coverage, 255, 255, 255));
            }
        letters.push_back({code, std::move(canvas)});
    }
    return letters;
}

// Text set as the renderer sets it, for the contact sheet.
ContentSet::Picture Sample(const std::vector<Letter>& letters) {
    const char* const lines[] = {"MORVANE DRANTH  Neues Spiel  Spiel laden  Optionen", "Die Gr\xFC\xDF" "e: \xC4\xD6\xDC \xE4\xF6\xFC \xDF  0123456789 +-*/%()",
                                 "The quick brown fox jumps over the lazy dog.", "Credits: 1250  Schild 75%  Energie 100%"};
    const int lineHeight = letters.empty() ? 0 : letters[0].canvas.Height();
    Canvas sample(420, 4 * (lineHeight + 4) + 8, Rgb(24, 30, 40));
    int y = 4;
    for (const char* line : lines) {
        int x = 6;
        for (const char* c = line; *c; ++c) {
            for (const Letter& letter : letters)
                if (letter.code == static_cast<unsigned char>(*c)) {
                    sample.Draw(letter.canvas, x, y);
                    x += letter.canvas.Width() + kRendererGap;
                }
        }
        y += lineHeight + 4;
    }
    return {"Font.Text", sample.Width(), sample.Height(), sample.Pixels()};
}

} // namespace

bool GenerateFont(ContentSet& set) {
    TrueTypeFace face;
    if (!face.Open(TrueTypeFace::kSans, kPixelsPerEm)) return false;
    const std::vector<Letter> letters = RasteriseLetters(face);

    std::vector<std::unique_ptr<CImageData>> images;
    std::vector<CFontFile::LetterToWrite> toWrite;
    for (const Letter& letter : letters) {
        images.emplace_back(new CImageData);
        CanvasToImage(letter.canvas, *images.back());
        // Text looks letters up by the signed value of their byte.
        toWrite.push_back({static_cast<s32>(static_cast<signed char>(letter.code)), images.back().get()});
    }
    CMemoryStream stream;
    if (!stream.Open(2) || !CFontFile::Write(stream, PF_A8R8G8B8, toWrite)) {
        std::fprintf(stderr, "content: cannot encode the font\n");
        return false;
    }
    CByteBuffer bytes = stream.GetContents();
    if (!set.WriteFile(kFontFile, std::vector<unsigned char>(bytes.GetData(), bytes.GetData() + bytes.GetSize())))
        return false;
    set.AddAsset({"fonts", "Font", "Font.Text", {{"File", kFontFile}, {"ColorKey", "0"}, {"LoadFlags", "0"}}});
    set.AddPicture(Sample(letters));
    return true;
}
