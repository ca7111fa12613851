/*
 * Checks how an image section turns a pixel rectangle into texture coordinates: each edge is
 * divided by the texture's side. The constructor settles the size and computes the coordinates;
 * code that changes the texture afterwards has to call ComputeTexCoords itself.
 */
#include "quellax/graphics/ImageSection.h"
#include <gtest/gtest.h>

namespace {

struct FakeTexture : ITexture {
    FakeTexture(u32 w, u32 h) {
        width = w;
        height = h;
    }
    bool Invalidate() override { return true; }
};

// For the first case leftU is 64 / 256 = 0.25 and rightU is (64 + 32) / 256 = 0.375.
struct SectionCase {
    u32 textureWidth, textureHeight;
    s32 x, y, width, height;
    f32 leftU, rightU, topV, bottomV;
};

TEST(ImageSection, TextureCoordinatesFollowTheRectangle) {
    const SectionCase cases[] = {
        {256, 128, 64, 32, 32, 16, 0.25f, 0.375f, 0.25f, 0.375f},
        {128, 256, 0, 0, 128, 224, 0.0f, 1.0f, 0.0f, 0.875f},
        {64, 64, 0, 0, 64, 64, 0.0f, 1.0f, 0.0f, 1.0f},
        {3, 3, 1, 0, 1, 3, 1.0f / 3, 2.0f / 3, 0.0f, 1.0f},
    };
    for (const SectionCase& c : cases) {
        FakeTexture texture(c.textureWidth, c.textureHeight);
        // The constructor takes the size before the position, the reverse of the order in
        // SectionCase.
        CImageSection section(&texture, c.width, c.height, c.x, c.y);
        EXPECT_FLOAT_EQ(c.leftU, section.leftU);
        EXPECT_FLOAT_EQ(c.rightU, section.rightU);
        EXPECT_FLOAT_EQ(c.topV, section.topV);
        EXPECT_FLOAT_EQ(c.bottomV, section.bottomV);
        EXPECT_EQ(0u, section.flags);
    }
}

TEST(ImageSection, MinusOneTakesTheTexturesSize) {
    FakeTexture texture(256, 64);
    CImageSection whole(&texture, -1, -1, 0, 0);
    EXPECT_EQ(256, whole.width);
    EXPECT_EQ(64, whole.height);
    EXPECT_FLOAT_EQ(1.0f, whole.rightU);
    EXPECT_FLOAT_EQ(1.0f, whole.bottomV);

    // A lone -1 does not take the texture's side: the width ends as 0, not 256.
    CImageSection half(&texture, -1, 10, 0, 0);
    EXPECT_EQ(0, half.width);
    EXPECT_EQ(10, half.height);

    // With no texture there is no size to take, so both sides become 0.
    CImageSection none(nullptr, -1, -1, 5, 6);
    EXPECT_EQ(0, none.width);
    EXPECT_EQ(0, none.height);
}

TEST(ImageSection, WithoutATextureTheCoordinatesAreZero) {
    FakeTexture texture(256, 128);
    CImageSection section(&texture, 32, 16, 64, 32);
    // The constructor has already filled in coordinates, so zeros below must come from the second
    // computation; the rectangle itself stays.
    section.texture = nullptr;
    section.ComputeTexCoords();
    EXPECT_EQ(0.0f, section.leftU);
    EXPECT_EQ(0.0f, section.rightU);
    EXPECT_EQ(0.0f, section.topV);
    EXPECT_EQ(0.0f, section.bottomV);
    EXPECT_EQ(32, section.width);
    EXPECT_EQ(64, section.x);

    CImageSection empty;
    EXPECT_EQ(nullptr, empty.texture);
    EXPECT_EQ(0, empty.width);
    EXPECT_EQ(0.0f, empty.bottomV);
}

} // namespace
