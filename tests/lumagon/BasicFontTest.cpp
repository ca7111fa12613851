// Bitmap fonts on a renderer without a device: font files packed into pages, grid fonts,
// text measurement and the quads text is drawn with, and reloading after a reset.
#include "FontFileBuilder.h"
#include "support/ImageLoaderStub.h"
#include "quellax/lumagon/BasicFont.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include "support/TextureFakeRenderer.h"
#include <gtest/gtest.h>

namespace {

// No letter pixel built below can equal the key by accident, because the red byte is the letter's
// code and the codes used are far below 0xFF.
const u32 kKey = 0xFF00FF;


// A 24-bit letter of width x height whose pixel (x, y) is (code << 16) | (y << 8) | x,
// and whose first column is the key, so that transparency shows.
std::vector<u32> LetterPixels(u32 code, u32 width, u32 height) {
    std::vector<u32> pixels;
    for (u32 y = 0; y < height; ++y) {
        // For 'A' (0x41) the pixel at x = 2, y = 3 is 0x410302, so a letter copied to the wrong
        // place or with swapped rows and columns shows up in the value itself.
        for (u32 x = 0; x < width; ++x) pixels.push_back(x == 0 ? kKey : ((code & 0xFF) << 16) | (y << 8) | x);
    }
    return pixels;
}

// The font gets no environment, since a font file is read without an image loader. It is declared
// after the renderer it points to and so is destroyed before it.
class FontFileFont : public testing::Test {
protected:
    FontFileFont() : folder("font_tests"), font(&renderer, nullptr) {}

    std::string Write(const std::string& name, const FontFileBuilder& builder) {
        folder.WriteFile(name, builder.Bytes());
        return folder.Path(name);
    }

    // The font of A (5 x 9), B (3 x 7) and y (4 x 11).
    std::string WriteSmallFont() {
        // The second argument is the letter count written to the file and has to match the number
        // of Letter calls; the damaged-file test breaks this on purpose.
        FontFileBuilder builder(PF_R8G8B8, 3);
        builder.Block(1)
            .Letter('A', 5, 9, 3, LetterPixels('A', 5, 9))
            .Letter('B', 3, 7, 3, LetterPixels('B', 3, 7))
            .Letter('y', 4, 11, 3, LetterPixels('y', 4, 11));
        return Write("small.fnt", builder);
    }

    ScratchFolder folder;
    TextureFakeRenderer renderer;
    VBasicFont font;
};

TEST_F(FontFileFont, EveryLetterLandsInItsPageWithItsPixelsAndTheKeyTransparent) {
    ASSERT_TRUE(font.Load(WriteSmallFont().c_str(), 0, kKey));
    // The three letters are small enough to share one page, so exactly one texture is made.
    ASSERT_EQ(1u, renderer.live.size());
    TextureFakeRenderer::Texture* page = renderer.live[0];
    ASSERT_TRUE(page->level0);
    EXPECT_EQ(u32(PF_A8R8G8B8), page->level0->GetFormat());
    for (char code : {'A', 'B', 'y'}) {
        SCOPED_TRACE(code);
        const FontLetter* letter = font.FindLetter(code);
        ASSERT_NE(nullptr, letter);
        EXPECT_EQ(page, letter->texture);
        // Pages are 256 texels wide and high, and the texture coordinates span exactly the letter,
        // without its border.
        EXPECT_FLOAT_EQ(letter->texelX / 256.0f, letter->u0);
        EXPECT_FLOAT_EQ((letter->texelX + letter->width) / 256.0f, letter->u1);
        EXPECT_FLOAT_EQ((letter->texelY + letter->height) / 256.0f, letter->v1);
        for (s32 y = 0; y < letter->height; ++y) {
            for (s32 x = 0; x < letter->width; ++x) {
                // The 24-bit source becomes 32-bit in the page: key pixels get alpha 0 and all
                // others alpha 0xFF, so 0x410302 is stored as 0xFF410302.
                const u32 pixel = page->level0->GetPixel(letter->texelX + x, letter->texelY + y);
                if (x == 0)
                    EXPECT_EQ(0u, pixel >> 24) << "key pixel at " << x << "," << y;
                else
                    EXPECT_EQ(0xFF000000u | (u32(code) << 16) | (y << 8) | x, pixel);
            }
        }
        // The border around the letter is the key, transparent.
        EXPECT_EQ(0u, page->level0->GetPixel(letter->texelX - 1, letter->texelY) >> 24);
    }
    // Packed in code order: A first, at the page's corner inside its border.
    EXPECT_EQ(1, font.FindLetter('A')->texelX);
    EXPECT_EQ(1, font.FindLetter('A')->texelY);
}

TEST_F(FontFileFont, MeasuresTextWithTwoPixelsBetweenLetters) {
    ASSERT_TRUE(font.Load(WriteSmallFont().c_str(), 0, kKey));
    // The spacing counts only between letters that exist: "AB" is 5 + 2 + 3 = 10, with nothing
    // after the last. A missing letter adds nothing here although drawing advances past it, so
    // "A?B" measures 10 but is drawn 12 wide.
    const struct {
        const char* text;
        int width;
    } widths[] = {{"", 0}, {"A", 5}, {"AB", 10}, {"A?B", 10}, {"??", 0}};
    for (const auto& c : widths) EXPECT_EQ(c.width, font.GetTextWidth(c.text)) << c.text;
    // An empty string gives the height of the tallest letter in the font, the 11 of 'y', while
    // other text gives its own tallest letter, or 0 if none of its letters exist.
    EXPECT_EQ(11, font.GetTextHeight(""));
    EXPECT_EQ(9, font.GetTextHeight("AB"));
    EXPECT_EQ(0, font.GetTextHeight("?"));
    EXPECT_EQ(2, font.GetLetterSpacing());
}

TEST_F(FontFileFont, DrawsEachLetterAsAQuadAndAMissingLetterAdvancesTwoPixels) {
    ASSERT_TRUE(font.Load(WriteSmallFont().c_str(), 0, kKey));
    font.DrawText(10, 10, "A?B", 0xFF00FF00, 0.0f);
    ASSERT_EQ(2u, renderer.quads.size());
    EXPECT_EQ(10.0f, renderer.quads[0].x);
    EXPECT_EQ(5.0f, renderer.quads[0].width);
    EXPECT_EQ(19.0f, renderer.quads[1].x); // 10 + 5 + 2, then + 2 for "?"
    EXPECT_EQ(3.0f, renderer.quads[1].width);
    EXPECT_EQ(0xFF00FF00u, renderer.quads[1].colour);
    const FontLetter* b = font.FindLetter('B');
    EXPECT_EQ(b->texture, renderer.quads[1].texture);
    EXPECT_FLOAT_EQ(b->u0, renderer.quads[1].u0);
    EXPECT_FLOAT_EQ(b->v1, renderer.quads[1].v1);

    // The fake renderer collects quads over several calls, so the earlier ones have to go before
    // counting again.
    renderer.quads.clear();
    // The horizontal scale applies to the gap as well as to the letter. With an unscaled gap B
    // would start at 12.
    EXPECT_EQ(2, font.DrawTextScaled(0, 0, "AB", 2.0f, 1.0f, 1, 2, 3, 4, 0.0f));
    ASSERT_EQ(2u, renderer.quads.size());
    EXPECT_EQ(10.0f, renderer.quads[0].width);
    EXPECT_EQ(14.0f, renderer.quads[1].x); // 10 + 2 x 2
}

TEST_F(FontFileFont, AFileThatIsNoFontOrDamagedLoadsNothing) {
    CaptureMonitor monitor;
    EXPECT_FALSE(font.Load(folder.Path("missing.fnt").c_str(), 0, kKey));
    EXPECT_FALSE(font.Load(Write("v2.fnt", FontFileBuilder(PF_R8G8B8, 0, 2)).c_str(), 0, kKey));
    // The header promises a million letters but only one follows. The load must fail as a whole,
    // without keeping the one letter that could be read.
    FontFileBuilder cut(PF_R8G8B8, 1000000);
    cut.Block(1).Letter('A', 2, 2, 3, 0);
    EXPECT_FALSE(font.Load(Write("cut.fnt", cut).c_str(), 0, kKey));
    EXPECT_TRUE(font.Letters().empty());
    EXPECT_TRUE(renderer.live.empty());
}

TEST_F(FontFileFont, ALetterOf254PixelsFillsAPageOfItsOwn) {
    FontFileBuilder builder(PF_R8G8B8, 2);
    // With a one-pixel border on each side, 254 + 2 = 256 takes up the whole page, so even a 1 x 1
    // letter needs a second one.
    builder.Block(1).Letter('A', 254, 254, 3, 0x010203).Letter('B', 1, 1, 3, 0x040506);
    ASSERT_TRUE(font.Load(Write("big.fnt", builder).c_str(), 0, kKey));
    EXPECT_EQ(2u, renderer.live.size());
    EXPECT_NE(font.FindLetter('A')->texture, font.FindLetter('B')->texture);
}

TEST_F(FontFileFont, AFailedPageTextureLeavesNoLetterPointingAtAFreedTexture) {
    FontFileBuilder builder(PF_R8G8B8, 2);
    builder.Block(1).Letter('A', 254, 254, 3, 0).Letter('B', 254, 254, 3, 0);
    // Each letter needs its own page, so the second creation fails when the first page already
    // exists. That page must be destroyed again, which is the single destruction counted below.
    renderer.failCreateAt = 2;
    EXPECT_FALSE(font.Load(Write("two.fnt", builder).c_str(), 0, kKey));
    EXPECT_TRUE(font.Letters().empty());
    EXPECT_TRUE(renderer.live.empty());
    EXPECT_EQ(1, renderer.destroyed);
}

TEST_F(FontFileFont, ReloadingReplacesThePagesInsteadOfAddingToThem) {
    const std::string file = WriteSmallFont();
    ASSERT_TRUE(font.Load(file.c_str(), 0, kKey));
    for (int reset = 0; reset < 3; ++reset) {
        // Reload takes no path: the font remembers the file it was loaded from.
        ASSERT_TRUE(font.Reload());
        EXPECT_EQ(1u, renderer.live.size());
        // The letters must be rebuilt along with the page, or they would point at the texture just
        // destroyed.
        EXPECT_EQ(renderer.live[0], font.FindLetter('A')->texture);
    }
    EXPECT_EQ(3, renderer.destroyed);
}

TEST_F(FontFileFont, AnEmptyFontReloadsOnceWhenDrawnAndSaysSo) {
    CaptureMonitor monitor;
    // Nothing was ever loaded, so the reload has no source and the font stays empty; the call must
    // end without drawing.
    font.DrawText(0, 0, "A", 1, 0.0f);
    EXPECT_TRUE(monitor.HasLineContaining("CBasicFont::DrawText no letters"));
    EXPECT_TRUE(renderer.quads.empty());
}

// A 256 x 256 24-bit grid of 16 x 16 cells on the key colour: "I" (code 73, row 2 of the
// 8-row layout) has ink in columns 6 to 8 of its cell, "W" (87) in columns 1 to 14.
class GridFont : public testing::Test {
protected:
    // The picture must be known to the stub before a test loads it. This font does get the
    // environment, because it finds the image loader through it.
    GridFont() : font(&renderer, &images.environment) {
        CImageData& grid = images.Add("grid.bmp", 256, 256, PF_R8G8B8);
        for (s32 y = 0; y < 256; ++y)
            for (s32 x = 0; x < 256; ++x) PutRgb(grid, x, y, kKey);
        Ink(grid, 'I', 6, 8);
        Ink(grid, 'W', 1, 14);
    }
    static void Ink(CImageData& grid, int code, s32 from, s32 to) {
        // The layout starts at code 32, hence the 2 rows taken off. 'I' is 73: column 73 % 16 = 9
        // gives x = 144, and row 73 / 16 - 2 = 2 gives y = 32. Codes below 32 would give a
        // negative row.
        const s32 cellX = (code % 16) * 16, cellY = (code / 16 - 2) * 16;
        // One line of ink is enough, because a letter's width is measured over its whole cell. The
        // key colour around it counts as blank.
        for (s32 x = from; x <= to; ++x) PutRgb(grid, cellX + x, cellY + 5, 0xFFFFFF);
    }

    ImageLoaderStub images;
    TextureFakeRenderer renderer;
    VBasicFont font;
};

TEST_F(GridFont, LettersSpanTheirInkAndEmptyCellsTakeHalfACell) {
    ASSERT_TRUE(font.LoadFontSquare("grid.bmp", 0, kKey));
    // The caller passed 0; the grid flag is added by the load itself.
    EXPECT_EQ(u32(VBasicFont::kGridFont), font.LoadFlags());
    EXPECT_EQ(16, font.CellWidth());
    const FontLetter* i = font.FindLetter('I');
    ASSERT_NE(nullptr, i);
    // Ink in columns 6 to 8 gives 8 - 6 + 1 = 3. The offset keeps the 6 blank columns before it,
    // and texelX points at the ink, not at the cell.
    EXPECT_EQ(3, i->width);
    EXPECT_EQ(6, i->xOffset);
    EXPECT_EQ(9 * 16 + 6, i->texelX);
    EXPECT_EQ(16 * 2, i->texelY);
    EXPECT_EQ(16, i->height);
    EXPECT_EQ(14, font.FindLetter('W')->width);
    EXPECT_EQ(3, font.FindLetter(' ')->width); // as wide as "I"
    EXPECT_EQ(8, font.FindLetter('a')->width); // empty: (16 - 1) / 2 + 1
    // Without the 16-row flag: codes 32 to 159 only.
    EXPECT_EQ(nullptr, font.FindLetter('\x1F'));
    // 8 rows of 16 cells make 128 letters, blank cells included, so 0xA0 (160) is the first code
    // past the end.
    EXPECT_EQ(128u, font.Letters().size());
    EXPECT_EQ(nullptr, font.FindLetter(static_cast<char>(0xA0)));
}

TEST_F(GridFont, SixteenRowsHoldEveryCode) {
    ASSERT_TRUE(font.LoadFontSquare("grid.bmp", VBasicFont::kSixteenRows, kKey));
    EXPECT_EQ(256u, font.Letters().size());
}

TEST_F(GridFont, DrawingScaledMovesEachLetterLeftByItsBlankColumns) {
    ASSERT_TRUE(font.LoadFontSquare("grid.bmp", 0, kKey));
    // 'I' has 6 blank columns before its ink, so the quad starts at 100 - 6 = 94.
    font.DrawTextScaled(100, 0, "I", 1.0f, 1.0f, 1, 1, 1, 1, 0.0f);
    ASSERT_EQ(1u, renderer.quads.size());
    EXPECT_EQ(94.0f, renderer.quads[0].x);
}

TEST_F(GridFont, AMissingPictureIsLoggedAndLeavesTheFontEmpty) {
    CaptureMonitor monitor;
    EXPECT_FALSE(font.LoadFontSquare("none.bmp", 0, kKey));
    EXPECT_TRUE(monitor.HasLine("VBasicFont::LoadFontSquare File none.bmp not found"));
    // Without an environment there is no image loader to ask, so even a picture that exists cannot
    // be loaded.
    VBasicFont noLoader(&renderer, nullptr);
    EXPECT_FALSE(noLoader.LoadFontSquare("grid.bmp", 0, kKey));
}

TEST_F(GridFont, ReloadingRereadsThePictureAndKeepsOneTexture) {
    ASSERT_TRUE(font.LoadFontSquare("grid.bmp", 0, kKey));
    const size_t textures = renderer.live.size();
    for (int reset = 0; reset < 3; ++reset) ASSERT_TRUE(font.Reload());
    EXPECT_EQ(textures, renderer.live.size());
    // One load at the start and one for each of the three reloads: the picture is read again every
    // time, not kept in memory.
    EXPECT_EQ(4, images.format.loads);
}

} // namespace
