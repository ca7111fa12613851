// Tiled images on a renderer without a device: the cells, their textures and texture
// coordinates, drawing, refilling on a resize, and a texture that cannot be made.
#include "quellax/graphics/ContextDescriptor.h"
#include "quellax/graphics/TiledImage.h"
#include "support/ImageLoaderStub.h"
#include "support/TextureFakeRenderer.h"
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fake renderer and two known pictures, served through the real image
// loader. The images are locals of the test bodies, so they are destroyed before the renderer they
// point to.
class TiledImageTest : public testing::Test {
protected:
    TiledImageTest() : format(Format()) {
        // The format outlives the single test, so pictures and the load count left by an earlier
        // one are cleared before new pictures go in.
        format.pictures.clear();
        format.loads = 0;
        Picture("splash.bmp", 640, 480);
        Picture("wide.bmp", 512, 256);
    }
    // One format in the process's loader for every test, which lives as long as the loader.
    static PictureFormat& Format() {
        // The initialiser runs once in the process, however many fixtures are built, so the format
        // is registered a single time.
        static PictureFormat* format = [] {
            static PictureFormat instance;
            GetImageLoader()->RegisterImageFormat(instance.GetName(), &instance);
            return &instance;
        }();
        return *format;
    }

    // A 24-bit picture whose pixel (x, y) is (x & 0xFF, y & 0xFF, x >> 8 | (y >> 8) << 4).
    void Picture(const std::string& name, s32 width, s32 height) {
        CImageData* image = new CImageData;
        image->CreateData(width, height, PF_R8G8B8);
        for (s32 y = 0; y < height; ++y)
            for (s32 x = 0; x < width; ++x) PutRgb(*image, x, y, Colour(x, y));
        format.pictures[name].reset(image);
    }
    // Cells of 256 start where the low bytes of x and y are both 0, so red and green alone would
    // look alike at each cell's corner. Blue tells them apart: (512, 256) gives 2 | 1 << 4 = 0x12.
    static u32 Colour(s32 x, s32 y) { return u32(x & 0xFF) << 16 | u32(y & 0xFF) << 8 | u32(x >> 8 | (y >> 8) << 4); }

    PictureFormat& format;
    TextureFakeRenderer renderer;
};

TEST_F(TiledImageTest, A640By480PictureIn256CellsGivesThreeColumnsOfTwoRows) {
    CTiledImage image(&renderer);
    ASSERT_TRUE(image.LoadFromFile("splash.bmp", 256, 256));
    EXPECT_EQ(3, image.Columns());
    EXPECT_EQ(2, image.Rows());
    ASSERT_EQ(6u, image.Tiles().size());
    EXPECT_EQ(6u, renderer.live.size());
    // Tiles are stored column by column, so the index is column * 2 + row. The width splits as 256
    // + 256 + 128 and the height as 256 + 224.
    const s32 widths[] = {256, 256, 256, 256, 128, 128}, heights[] = {256, 224, 256, 224, 256, 224};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(widths[i], image.Tiles()[i].width) << i;
        EXPECT_EQ(heights[i], image.Tiles()[i].height) << i;
    }
    // Column 2, row 1: 128 x 224 in a 128 x 256 texture.
    const CImageSection& last = image.Tiles()[5];
    EXPECT_EQ(128u, last.texture->width);
    EXPECT_EQ(256u, last.texture->height);
    EXPECT_FLOAT_EQ(1.0f, last.rightU);
    // The height of 224 is rounded up to a texture of 256, so the picture ends at 0.875 of it. The
    // width of 128 needs no rounding and uses the full range.
    EXPECT_FLOAT_EQ(224.0f / 256.0f, last.bottomV);
    EXPECT_EQ(0.0f, last.leftU);
    EXPECT_EQ(0u, last.flags);
    // Its texture holds the picture's cell from (512, 256) at its corner.
    const CImageData* pixels = static_cast<TextureFakeRenderer::Texture*>(last.texture)->level0.get();
    ASSERT_NE(nullptr, pixels);
    EXPECT_EQ(0xFF000000u | Colour(512, 256), pixels->GetPixel(0, 0));
    EXPECT_EQ(0xFF000000u | Colour(639, 479), pixels->GetPixel(127, 223));
}

TEST_F(TiledImageTest, APictureOfWholeCellsHasNoPartialOnes) {
    CTiledImage image(&renderer);
    ASSERT_TRUE(image.LoadFromFile("wide.bmp", 256, 256));
    EXPECT_EQ(2, image.Columns());
    EXPECT_EQ(1, image.Rows());
}

TEST_F(TiledImageTest, DrawPutsEachCellAtItsOffset) {
    CTiledImage image(&renderer);
    ASSERT_TRUE(image.LoadFromFile("splash.bmp", 256, 256));
    image.Draw(&renderer, 10, 20);
    ASSERT_EQ(6u, renderer.sections.size());
    // Tile 3 is one cell right and one down: 10 + 256 and 20 + 256.
    EXPECT_EQ(266, renderer.sections[3].x); // column 1, row 1
    EXPECT_EQ(276, renderer.sections[3].y);
    EXPECT_EQ(image.Tiles()[3].texture, renderer.sections[3].section.texture);
}

TEST_F(TiledImageTest, ATextureThatCannotBeMadeLeavesTheImageEmpty) {
    CTiledImage image(&renderer);
    // The third texture of six fails, so two exist by then. Both must be given back, and the image
    // must not stay half loaded.
    renderer.failCreateAt = 3;
    EXPECT_FALSE(image.LoadFromFile("splash.bmp", 256, 256));
    EXPECT_TRUE(renderer.live.empty());
    EXPECT_EQ(2, renderer.destroyed);
    EXPECT_TRUE(image.Tiles().empty());
    EXPECT_EQ(0, image.Columns());
    EXPECT_EQ(0, image.Rows());
    image.Draw(&renderer, 0, 0);
    EXPECT_TRUE(renderer.sections.empty());
    // A resize must not bring a failed load back to life.
    image.OnEvent(AppEvent(kAppWindowResized));
    EXPECT_TRUE(renderer.live.empty());
}

TEST_F(TiledImageTest, CellSizesBelowOneAndMissingPicturesLoadNothing) {
    CTiledImage image(&renderer);
    EXPECT_FALSE(image.LoadFromFile("splash.bmp", 0, 256));
    EXPECT_FALSE(image.LoadFromFile("splash.bmp", 256, -1));
    EXPECT_FALSE(image.LoadFromFile("missing.bmp", 256, 256));
    CTiledImage withoutRenderer;
    EXPECT_FALSE(withoutRenderer.LoadFromFile("splash.bmp", 256, 256));
    // The refusals come before the renderer is asked for a texture.
    EXPECT_EQ(0, renderer.createCalls);
}

TEST_F(TiledImageTest, LoadingAgainReplacesTheTiles) {
    CTiledImage image(&renderer);
    ASSERT_TRUE(image.LoadFromFile("splash.bmp", 256, 256));
    ASSERT_TRUE(image.LoadFromFile("wide.bmp", 256, 256));
    EXPECT_EQ(2u, image.Tiles().size());
    // The six textures of the first picture were released, leaving those of the second.
    EXPECT_EQ(2u, renderer.live.size());
}

TEST_F(TiledImageTest, AResizeRefillsTheTexturesAndOtherEventsAreNotHandled) {
    CTiledImage::ListenerList listeners;
    {
        CTiledImage image(&renderer, &listeners);
        EXPECT_TRUE(listeners.Contains(&image));
        ASSERT_TRUE(image.LoadFromFile("wide.bmp", 256, 256));
        const int loads = format.loads;
        EXPECT_FALSE(image.OnEvent(AppEvent(kAppConsoleCommand)));
        EXPECT_EQ(loads, format.loads);
        // Emptying the textures stands for contents lost on a resize. The refill must put pixels
        // back into these same texture objects and read the file once, not once per tile.
        for (TextureFakeRenderer::Texture* texture : renderer.live) texture->level0.reset();
        EXPECT_TRUE(listeners.Dispatch(AppEvent(kAppWindowResized)));
        EXPECT_EQ(loads + 1, format.loads);
        for (TextureFakeRenderer::Texture* texture : renderer.live) EXPECT_TRUE(texture->level0);
        // A picture that is gone leaves the textures as they are.
        format.pictures.erase("wide.bmp");
        // False here means the reload failed. The textures are kept so that the image still has
        // something to draw with.
        EXPECT_FALSE(image.OnEvent(AppEvent(kAppWindowResized)));
        EXPECT_EQ(2u, renderer.live.size());
    }
    // Destroying the image releases its textures.
    EXPECT_TRUE(renderer.live.empty());
    EXPECT_FALSE(listeners.Contains(nullptr));
}

TEST_F(TiledImageTest, ACopyStartsWithoutTilesAndOutsideTheList) {
    CTiledImage::ListenerList listeners;
    CTiledImage image(&renderer, &listeners);
    ASSERT_TRUE(image.LoadFromFile("wide.bmp", 256, 256));
    {
        CTiledImage copy(image);
        EXPECT_TRUE(copy.Tiles().empty());
        EXPECT_FALSE(listeners.Contains(&copy));
        EXPECT_EQ("wide.bmp", copy.FileName());
    }
    // The copy has been destroyed by now. Had it shared the tiles, the original's two textures
    // would have gone with it.
    EXPECT_EQ(2u, renderer.live.size());
}

} // namespace
