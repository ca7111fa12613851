// Textures, immediate drawing, fonts and screenshots of the renderer on a real Direct3D 9
// device (under Wine, its software OpenGL), read back from the render target.
#include "DeviceRenderer.h"

#include "FontFileBuilder.h"
#include "support/ImageLoaderStub.h"
#include "quellax/graphics/ImageSection.h"
#include "quellax/lumagon/BasicFont.h"
#include "quellax/lumagon/Primitives.h"
#include "quellax/lumagon/win32/DX9Texture.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>

namespace {

// Colours carry no alpha, to match what Pixel is compared with. Draw and clear colours in the
// tests have a leading 0xFF where alpha is given.
const u32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
const u32 kMagenta = 0xFF00FF;


// A 24-bit picture of one colour.
CImageData& Fill(CImageData& image, u32 rgb) {
    for (s32 y = 0; y < image.GetHeight(); ++y)
        for (s32 x = 0; x < image.GetWidth(); ++x) PutRgb(image, x, y, rgb);
    // Returning the image lets a test fill a picture as it adds it and then change single pixels
    // through the same reference.
    return image;
}

// GoogleTest builds a new fixture for each test, so each has its own device, an empty set of
// images and no textures left over from another.
class RendererDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests need no check of
        // their own for a missing device.
        ASSERT_TRUE(renderer.Opened()) << "no Direct3D 9 device";
        renderer.UseEnvironment(&images.environment);
        // Depth test, culling and lighting are off so that a pixel depends on the drawn colours
        // alone: neither an earlier draw, the winding of a quad nor a missing light can hide it.
        renderer.SetState(kStateDepthTest, kValueOff, 0);
        renderer.SetState(kStateCullMode, kValueCullNone, 0);
        renderer.SetState(kStateLighting, kValueOff, 0);
        PointFilters();
    }

    // Point filtering gives exact texel colours, which the comparisons for equality need. Linear
    // filtering would mix neighbours at texel edges and between mip levels. Separate from SetUp
    // because a device reset returns Direct3D states to their defaults.
    void PointFilters() {
        renderer.SetState(kStateMinificationFilter, kValuePointFilter, 0);
        renderer.SetState(kStateMagnificationFilter, kValuePointFilter, 0);
        renderer.SetState(kStateMipFilter, kValuePointFilter, 0);
    }

    void ClearTo(u32 colour) {
        // Clear takes no colour itself, so the state has to be set first.
        renderer.SetState(kStateClearColour, colour, 0);
        renderer.Clear(true, false);
    }

    // The texture drawn over the whole target at size side x side.
    void DrawTexture(ITexture* texture, int side) {
        renderer.SetBlendPreset(kBlendOpaqueTextured);
        renderer.SetTexture(0, texture);
        renderer.Begin();
        // The texture coordinates span 0 to 1, so side alone sets the scale: a 64-texel texture at
        // side 32 is halved. White leaves the texels unchanged.
        renderer.DrawQuad2D(0, 0, side, side, 0, 0, 1, 0, 0, 1, 1, 1, 0xFFFFFFFF, 0, 0, 0, 0.5f);
        renderer.End();
    }

    // The renderer looks its environment up until it is destroyed.
    ImageLoaderStub images;
    // Members are destroyed in reverse order, so standing after images makes the renderer go
    // first, while the environment it uses still exists.
    DeviceRenderer renderer;
};

// Each side is rounded up on its own, 100 to 128 and 60 to 64. Asking for 0 mip levels gives a
// single level, and a side of zero or less gives null.
TEST_F(RendererDeviceTest, CreateTextureRoundsToPowersOfTwoAndSubstitutesFormats) {
    ITexture* texture = renderer.CreateTexture(100, 60, PF_A8R8G8B8, 0);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(128u, texture->width);
    EXPECT_EQ(64u, texture->height);
    EXPECT_EQ(1u, static_cast<CDX9Texture*>(texture)->texture->GetLevelCount());
    EXPECT_EQ(nullptr, renderer.CreateTexture(0, 8, PF_A8R8G8B8, 0));
    EXPECT_EQ(nullptr, renderer.CreateTexture(8, -1, PF_A8R8G8B8, 0));

    ITexture* rgb = renderer.CreateTexture(8, 8, PF_R8G8B8, 0);
    ASSERT_NE(nullptr, rgb);
    // Devices may lack a 24-bit texture format, so the expected value follows the device: the
    // format itself where supported, else the 32-bit one without alpha.
    EXPECT_EQ(renderer.IsTextureFormatSupported(PF_R8G8B8) ? u32(PF_R8G8B8) : u32(PF_X8R8G8B8), rgb->format);
    EXPECT_EQ(3u, renderer.Textures().size() + 1); // the two made, and the refused ones not listed
}

TEST_F(RendererDeviceTest, CopyDataToTextureChecksLevelAndSize) {
    // Three levels of a 64 x 64 texture measure 64, 32 and 16, so level 2 takes the small image
    // and the large one would fit only level 1.
    ITexture* texture = renderer.CreateTexture(64, 64, PF_A8R8G8B8, 3);
    ASSERT_NE(nullptr, texture);
    CImageData small, large;
    small.CreateData(16, 16, PF_R8G8B8);
    large.CreateData(32, 32, PF_R8G8B8);
    CaptureMonitor monitor;
    EXPECT_TRUE(renderer.CopyDataToTexture(texture, &small, 0, 2));
    EXPECT_FALSE(renderer.CopyDataToTexture(texture, &large, 0, 2));
    EXPECT_TRUE(monitor.HasLineContaining("[Error]CopyDataToTexture: Sizes mismatching 32x32 != 16x16"));
    // Level 3 is the first one out of range. The small image matches level 2, so only the level
    // number can be the reason for the refusal.
    EXPECT_FALSE(renderer.CopyDataToTexture(texture, &small, 0, 3));
    EXPECT_TRUE(monitor.HasLineContaining("[Error]CopyDataToTexture: MipMapLevel out of bounds 3 >= 3"));
    EXPECT_FALSE(renderer.CopyDataToTexture(nullptr, &small, 0, 0));
    EXPECT_TRUE(monitor.HasLineContaining("[Error]CopyDataToTexture: Texture was NULL"));
}

TEST_F(RendererDeviceTest, ATextureWithoutItsDeviceTextureRefusesCopiesAndBindsNothing) {
    // As after a reset whose rebuild failed.
    ITexture* texture = renderer.CreateTexture(16, 16, PF_A8R8G8B8, 0);
    ASSERT_NE(nullptr, texture);
    // The ITexture object stays valid and listed by the test's pointer; what goes is the Direct3D
    // texture behind it, so the copy has nothing to lock.
    texture->Invalidate();
    CImageData image;
    image.CreateData(16, 16, PF_R8G8B8);
    CaptureMonitor monitor;
    EXPECT_FALSE(renderer.CopyDataToTexture(texture, &image, 0, 0));
    EXPECT_TRUE(monitor.HasLineContaining("CopyDataToTexture LockRect failed"));
    // Binding such a texture is no error, so drawing can go on without it.
    EXPECT_EQ(D3D_OK, renderer.SetTexture(0, texture));
}

TEST_F(RendererDeviceTest, TheColourKeyBecomesTransparent) {
    CImageData& picture = Fill(images.Add("keyed.bmp", 4, 4, PF_R8G8B8), kRed);
    // Two opposite corners get the key colour, so the key is tested at both ends of the picture.
    PutRgb(picture, 0, 0, kMagenta);
    PutRgb(picture, 3, 3, kMagenta);
    ITexture* texture = renderer.LoadTexture("keyed.bmp", PF_Unknown, kMagenta, 0);
    ASSERT_NE(nullptr, texture);
    // The picture has no alpha channel, but the key needs one, so the texture gets a format with
    // alpha.
    EXPECT_EQ(u32(PF_A8R8G8B8), texture->format);
    EXPECT_EQ("keyed.bmp", texture->fileName);
    // A blue background tells a transparent texel from a red one and from a key that was drawn as
    // magenta.
    ClearTo(0xFF0000FF);
    renderer.SetBlendPreset(kBlendAlphaTested);
    renderer.SetTexture(0, texture);
    renderer.Begin();
    renderer.DrawQuad2D(0, 0, 64, 64, 0, 0, 1, 0, 0, 1, 1, 1, 0xFFFFFFFF, 0, 0, 0, 0.5f);
    renderer.End();
    // Four texels over 64 pixels make blocks of 16: (8, 8) and (56, 56) lie in the keyed texels
    // (0, 0) and (3, 3), and (24, 8) in texel (1, 0), which is red.
    EXPECT_EQ(kBlue, renderer.Pixel(8, 8));
    EXPECT_EQ(kBlue, renderer.Pixel(56, 56));
    EXPECT_EQ(kRed, renderer.Pixel(24, 8));
}

TEST_F(RendererDeviceTest, AFileTextureShowsItsPixelsAgainAfterAReset) {
    Fill(images.Add("red.bmp", 8, 8, PF_R8G8B8), kRed);
    ITexture* texture = renderer.LoadTexture("red.bmp", PF_Unknown, 0, 0);
    ASSERT_NE(nullptr, texture);
    // This texture has no file to load from again, so after the reset only its existence can be
    // asked for.
    ITexture* made = renderer.CreateTexture(8, 8, PF_A8R8G8B8, 0);
    ASSERT_TRUE(renderer.Reset());
    EXPECT_NE(nullptr, static_cast<CDX9Texture*>(made)->texture); // exists again, content undefined
    DrawTexture(texture, 64);
    EXPECT_EQ(kRed, renderer.Pixel(32, 32));
}

TEST_F(RendererDeviceTest, AMipMappedImageDrawnAtHalfSizeShowsLevelOneAlsoAfterAReset) {
    Fill(images.Add("level0.bmp", 64, 64, PF_R8G8B8), kRed);
    Fill(images.Add("level1.bmp", 32, 32, PF_R8G8B8), kGreen);
    ITexture* texture = renderer.LoadTexture("level0.bmp", PF_Unknown, 0, 2);
    ASSERT_NE(nullptr, texture);
    CImageData* level1 = renderer.LoadImage("level1.bmp", PF_Unknown, 0);
    ASSERT_NE(nullptr, level1);
    EXPECT_TRUE(renderer.CopyDataToTexture(texture, level1, 0, 1));
    // LoadImage hands the image to the caller. The copy is complete, so it can go.
    delete level1;
    // The copied pixels do not outlast a reset by themselves. The list names the file for level 1,
    // the first level after the base, from which the reset fills it again.
    static_cast<CDX9Texture*>(texture)->mipFiles.push_back("level1.bmp");

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before the reset" : "after the reset");
        PointFilters();
        ClearTo(0);
        // At side 32 two texels fall on each pixel, which selects level 1, the green one. At side
        // 64 the ratio is one to one and selects level 0. Different colours per level show which
        // one was sampled.
        DrawTexture(texture, 32);
        EXPECT_EQ(kGreen, renderer.Pixel(16, 16));
        ClearTo(0);
        DrawTexture(texture, 64);
        EXPECT_EQ(kRed, renderer.Pixel(32, 32));
        // Turns the second pass into the test after a reset. The reset that ends the second pass
        // is checked for success only.
        ASSERT_TRUE(renderer.Reset());
    }
}

TEST_F(RendererDeviceTest, AMipFileThatNoLongerLoadsIsLoggedAtTheReset) {
    Fill(images.Add("base.bmp", 16, 16, PF_R8G8B8), kRed);
    ITexture* texture = renderer.LoadTexture("base.bmp", PF_Unknown, 0, 2);
    ASSERT_NE(nullptr, texture);
    // No image of this name was added, so loading it fails. The reset still succeeds: a missing
    // mip level costs a log line and not the device.
    static_cast<CDX9Texture*>(texture)->mipFiles.push_back("gone.bmp");
    CaptureMonitor monitor;
    ASSERT_TRUE(renderer.Reset());
    EXPECT_TRUE(monitor.HasLineContaining("[Error]Lumavex:: RestoreAllTextures failed to load MipMap (gone.bmp)"));
}

TEST_F(RendererDeviceTest, AFlatQuadColoursExactlyItsPixels) {
    const struct {
        // The first quad lies inside the target. The second starts left of it and leaves columns 0
        // to 2, and the third runs over the right and bottom edges and leaves 60 to 63.
        int x, y, w, h;
    } quads[] = {{10, 20, 5, 3}, {-3, 2, 6, 2}, {60, 60, 10, 10}};
    renderer.SetBlendPreset(kBlendOpaqueVertexColour);
    for (const auto& q : quads) {
        ClearTo(0);
        renderer.Begin();
        renderer.DrawQuad2DFlat(q.x, q.y, q.w, q.h, 0xFFFFFFFF, 0, 0, 0, 0.5f);
        renderer.End();
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The far edges are exclusive: x 10 with width 5 covers columns 10 to 14. Since
                // all 64 x 64 pixels are compared, a shift of one pixel or a missing row fails.
                const bool inside = x >= q.x && x < q.x + q.w && y >= q.y && y < q.y + q.h;
                ASSERT_EQ(inside ? 0xFFFFFFu : 0u, renderer.Pixel(x, y)) << x << "," << y << " of " << q.x;
            }
        }
    }
}

TEST_F(RendererDeviceTest, ImageSectionFlagsTurnAndMirrorTheTexture) {
    // Top-left red, top-right green, bottom-left blue, bottom-right white.
    CImageData& picture = images.Add("quad.bmp", 2, 2, PF_R8G8B8);
    // Four different corners make each turn and mirroring tell itself apart from the others.
    PutRgb(picture, 0, 0, kRed);
    PutRgb(picture, 1, 0, kGreen);
    PutRgb(picture, 0, 1, kBlue);
    PutRgb(picture, 1, 1, 0xFFFFFF);
    ITexture* texture = renderer.LoadTexture("quad.bmp", PF_Unknown, 0, 0);
    ASSERT_NE(nullptr, texture);
    const CImageSection section(texture, -1, -1, 0, 0);
    const struct {
        // Flags 1, 2 and 3 turn the picture by that many quarter turns counter-clockwise: with 1
        // the green top-right corner moves to the top left. 4 swaps left and right, 8 swaps top
        // and bottom.
        int flags;
        u32 topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {0, kRed, kGreen, kBlue, 0xFFFFFF},  {1, kGreen, 0xFFFFFF, kRed, kBlue},
        {2, 0xFFFFFF, kBlue, kGreen, kRed},  {3, kBlue, kRed, 0xFFFFFF, kGreen},
        {4, kGreen, kRed, 0xFFFFFF, kBlue},  {8, kBlue, 0xFFFFFF, kRed, kGreen},
    };
    renderer.SetBlendPreset(kBlendOpaqueTextured);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        ClearTo(0);
        renderer.Begin();
        renderer.DrawImageSection(16, 16, &section, 0xFFFFFFFF, 32, 32, c.flags, 0.5f);
        renderer.End();
        // The section covers pixels 16 to 47 both ways. The four samples lie well inside its
        // quarters, away from texel edges, and 15 and 48 are the first pixels outside.
        EXPECT_EQ(c.topLeft, renderer.Pixel(20, 20));
        EXPECT_EQ(c.topRight, renderer.Pixel(44, 20));
        EXPECT_EQ(c.bottomLeft, renderer.Pixel(20, 44));
        EXPECT_EQ(c.bottomRight, renderer.Pixel(44, 44));
        EXPECT_EQ(0u, renderer.Pixel(15, 15));
        EXPECT_EQ(0u, renderer.Pixel(48, 48));
    }
}

TEST_F(RendererDeviceTest, ATrianglesPixelAtItsProjectedCentroidHasItsColour) {
    matrix4 projection, view, world;
    projection.setPerspective(45.0f, 1.0f, 1.0f, 100.0f);
    MatrixLookAt(view, CVector3(0, 0, -10), CVector3(0, 0, 0), CVector3(0, 1, 0));
    renderer.SetTransform(kTransformProjection, &projection);
    renderer.SetTransform(kTransformView, &view);
    renderer.SetTransform(kTransformWorld, &world);
    renderer.SetBlendPreset(kBlendOpaqueVertexColour);
    ClearTo(0);
    // The triangle lies off the centre of the view, so if drawing and projecting disagreed about
    // an axis, the projected point would miss it.
    const CVector3 a(1, 1, 0), b(2.5f, 1.2f, 0), c(1.5f, 2.5f, 0);
    renderer.Begin();
    renderer.DrawTriangle3D(&a, &b, &c, 0, 0, 0, 0, 0, 0, 0xFF00FF00, 0, 0);
    renderer.End();
    // ProjectPointWith replaces the world point, about (1.67, 1.57, 0), by its screen position.
    // That is why the same centroid is computed again below for ProjectPoint.
    CVector3 centroid((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, 0);
    RenderViewport viewport;
    renderer.GetViewport(&viewport);
    renderer.ProjectPointWith(&centroid, &viewport, &projection, &view, &world);
    EXPECT_EQ(kGreen, renderer.Pixel(static_cast<u32>(centroid.x), static_cast<u32>(centroid.y)));
    EXPECT_EQ(0u, renderer.Pixel(2, 62));
    // The stored transforms give the same screen point.
    CVector3 stored((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, 0);
    renderer.ProjectPoint(&stored);
    EXPECT_NEAR(centroid.x, stored.x, 1e-4f);
}

// The font of A (5 x 9) and B (3 x 7) whose pixels are all distinct, with a key border.
class FontDeviceTest : public RendererDeviceTest {
protected:
    FontDeviceTest() : folder("font_device_tests") {}

    // Column 0 is the key border. Elsewhere red names the letter, green the row and blue the
    // column: A at (2, 3) is 0x40, 60, 110, or 0x403C6E. The largest values, 160 for green and 190
    // for blue, fit a byte, so no channel spills into the next.
    static u32 LetterPixel(char code, u32 x, u32 y) {
        return x == 0 ? kMagenta : 0x400000u * (code == 'A' ? 1 : 2) | (y * 20) << 8 | (x * 40 + 30);
    }
    std::string WriteFont() {
        FontFileBuilder builder(PF_R8G8B8, 2);
        builder.Block(1);
        for (char code : {'A', 'B'}) {
            const u32 w = code == 'A' ? 5 : 3, h = code == 'A' ? 9 : 7;
            std::vector<u32> pixels;
            // Pixels go in row by row from the top, the order in which the tests read them back.
            for (u32 y = 0; y < h; ++y)
                for (u32 x = 0; x < w; ++x) pixels.push_back(LetterPixel(code, x, y));
            builder.Letter(static_cast<u8>(code), w, h, 3, pixels);
        }
        folder.WriteFile("small.fnt", builder.Bytes());
        return folder.Path("small.fnt");
    }

    ScratchFolder folder;
};

TEST_F(FontDeviceTest, EachLetterDrawnOneToOneMatchesItsSourcePixels) {
    IFont* font = renderer.LoadFont(WriteFont().c_str(), kMagenta);
    ASSERT_NE(nullptr, font);
    ClearTo(0xFF0000FF);
    renderer.SetBlendPreset(kBlendAlphaTested);
    renderer.Begin();
    renderer.DrawText(font, 10, 10, "AB", 0xFFFFFFFF, 0.5f);
    renderer.End();
    for (u32 y = 0; y < 9; ++y) {
        for (u32 x = 0; x < 5; ++x) {
            // The key column was cut out, so the blue background shows there.
            const u32 expected = x == 0 ? kBlue : LetterPixel('A', x, y);
            ASSERT_EQ(expected, renderer.Pixel(10 + x, 10 + y)) << "A " << x << "," << y;
        }
    }
    for (u32 y = 0; y < 7; ++y) {
        for (u32 x = 0; x < 3; ++x) {
            const u32 expected = x == 0 ? kBlue : LetterPixel('B', x, y);
            // B starts at 17: the origin 10, the 5 columns of A and a gap of 2.
            ASSERT_EQ(expected, renderer.Pixel(17 + x, 10 + y)) << "B " << x << "," << y;
        }
    }
    // Columns 15 and 16 are the gap and stay background. The width is 5 + 2 + 3 = 10, so no gap
    // follows the last letter.
    EXPECT_EQ(kBlue, renderer.Pixel(15, 10));
    EXPECT_EQ(kBlue, renderer.Pixel(16, 10));
    EXPECT_EQ(10, font->GetTextWidth("AB"));
}

TEST_F(FontDeviceTest, TheColourModulatesTheLetters) {
    IFont* font = renderer.LoadFont(WriteFont().c_str(), kMagenta);
    ASSERT_NE(nullptr, font);
    ClearTo(0);
    renderer.SetBlendPreset(kBlendAlphaTested);
    renderer.Begin();
    renderer.DrawText(font, 10, 10, "A", 0xFF00FF00, 0.5f);
    renderer.End();
    // Green alone passes the modulation: 0x403C6E becomes 0x003C00. The background is black, so a
    // letter that was not drawn fails too.
    EXPECT_EQ(LetterPixel('A', 2, 3) & 0x00FF00, renderer.Pixel(12, 13));
}

TEST_F(FontDeviceTest, ResetsReloadTheFontsWithoutAddingTextures) {
    IFont* font = renderer.LoadFont(WriteFont().c_str(), kMagenta);
    ASSERT_NE(nullptr, font);
    ASSERT_NE(nullptr, renderer.CreateDefaultFont());
    // Counted once both fonts exist. Three resets in a row would make a texture added per reset
    // show up in the comparison.
    const std::size_t textures = renderer.Textures().size();
    for (int reset = 0; reset < 3; ++reset) ASSERT_TRUE(renderer.Reset());
    EXPECT_EQ(textures, renderer.Textures().size());
    ClearTo(0xFF0000FF);
    renderer.SetBlendPreset(kBlendAlphaTested);
    renderer.Begin();
    renderer.DrawText(font, 10, 10, "A", 0xFFFFFFFF, 0.5f);
    renderer.End();
    // An equal count does not prove that the textures were filled again, so one letter pixel,
    // 0x401446, is checked as well.
    EXPECT_EQ(LetterPixel('A', 1, 1), renderer.Pixel(11, 11));
}

TEST_F(FontDeviceTest, TheDefaultFontMeasuresAndDrawsWhiteLetters) {
    IFont* font = renderer.CreateDefaultFont();
    ASSERT_NE(nullptr, font);
    // Loose: a glyph that reaches into the cell on its left (the "j" of some fonts)
    // widens that cell's letter.
    for (const char* text : {"W", "i", "X"}) {
        // The glyphs come from a font of the system, so the test gives bounds and no exact widths.
        EXPECT_GT(font->GetTextWidth(text), 0) << text;
        EXPECT_LE(font->GetTextWidth(text), 16) << text;
    }
    EXPECT_GT(font->GetTextWidth("WW"), font->GetTextWidth("W"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before a reset" : "after a reset");
        ClearTo(0);
        renderer.SetBlendPreset(kBlendAlphaTested);
        renderer.Begin();
        renderer.DrawText(font, 4, 4, "X", 0xFFFFFFFF, 0.5f);
        renderer.End();
        int white = 0;
        // Each comparison adds 0 or 1. The 24 x 24 area holds the letter drawn at (4, 4), and more
        // than three pure white pixels is a low bar that does not depend on the glyph's exact
        // shape.
        for (u32 y = 0; y < 24; ++y)
            for (u32 x = 0; x < 24; ++x) white += renderer.Pixel(x, y) == 0xFFFFFF;
        EXPECT_GT(white, 3);
        ASSERT_TRUE(renderer.Reset());
    }
}

// An uncompressed 24-bit TGA read on its own.
struct Tga {
    std::string header;
    int width = 0, height = 0;
    std::vector<u32> pixels; // 0xRRGGBB from the first stored row on
};

// Keeps the 18 header bytes for the test to compare and does not check the image type itself. The
// exact size test keeps the three-byte reads inside the string.
bool ReadTga(const std::string& bytes, Tga& out) {
    if (bytes.size() < 18) return false;
    out.header = bytes.substr(0, 18);
    out.width = u8(bytes[12]) | u8(bytes[13]) << 8;
    out.height = u8(bytes[14]) | u8(bytes[15]) << 8;
    if (bytes.size() != 18 + std::size_t(3) * out.width * out.height) return false;
    for (std::size_t at = 18; at < bytes.size(); at += 3)
        out.pixels.push_back(u8(bytes[at]) | u8(bytes[at + 1]) << 8 | u32(u8(bytes[at + 2])) << 16);
    return true;
}

TEST_F(RendererDeviceTest, TheScreenshotHoldsTheBackBufferBottomRowFirst) {
    ScratchFolder folder("screenshot_device_tests");
    ClearTo(0);
    renderer.SetBlendPreset(kBlendOpaqueVertexColour);
    renderer.Begin();
    // The upper half is red and the lower half blue, so the order of the rows can be read from the
    // first and last stored pixel.
    renderer.DrawQuad2DFlat(0, 0, 64, 32, 0xFFFF0000, 0, 0, 0, 0.5f);
    renderer.DrawQuad2DFlat(0, 32, 64, 32, 0xFF0000FF, 0, 0, 0, 0.5f);
    renderer.End();
    EXPECT_FALSE(renderer.SaveScreenshot(nullptr));
    // A request only notes the name, and the file is written by Present. The second request
    // replaces the first, so first.tga must not appear.
    EXPECT_TRUE(renderer.SaveScreenshot(folder.Path("first.tga").c_str()));
    EXPECT_TRUE(renderer.SaveScreenshot(folder.Path("shot1.tga").c_str()));
    renderer.Present(nullptr, nullptr);
    EXPECT_FALSE(folder.Exists("first.tga"));
    Tga tga;
    ASSERT_TRUE(ReadTga(folder.ReadFile("shot1.tga"), tga));
    const char header[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 64, 0, 64, 0, 64, 0, 24, 0};
    // 64 stands for the vertical origin, the width and the height, and 24 for the bits per pixel.
    // The length is given because the header begins with a zero byte.
    EXPECT_EQ(std::string(header, 18), tga.header);
    EXPECT_EQ(kBlue, tga.pixels.front());
    EXPECT_EQ(kRed, tga.pixels.back());
    // The next Present writes nothing.
    folder.WriteFile("shot1.tga", "");
    // The file was emptied just before, so a request that was still pending would fill it again
    // and be seen.
    renderer.Present(nullptr, nullptr);
    EXPECT_EQ("", folder.ReadFile("shot1.tga"));
}

} // namespace
