// The vertices of the immediate drawing operations and the projection maths, without a
// device.
#include "quellax/graphics/ImageSection.h"
#include "quellax/lumagon/Primitives.h"
#include <gtest/gtest.h>

namespace {

// Zero texture coordinates, for a test that checks positions, depth and colour only.
const TexCoord kNoUv[4] = {};

TEST(Primitives, Quad2DMovesItsCornersHalfAPixelUpAndLeft) {
    const u32 colours[4] = {0xFF102030, 0, 0, 0};
    ScreenVertex v[4];
    Primitives::Quad2D(v, 10, 20, 4, 4, kNoUv, colours, 0.25f);
    const f32 expected[4][2] = {{9.5f, 19.5f}, {13.5f, 19.5f}, {9.5f, 23.5f}, {13.5f, 23.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i][0], v[i].x);
        EXPECT_EQ(expected[i][1], v[i].y);
        EXPECT_EQ(0.25f, v[i].z);
        EXPECT_FLOAT_EQ(0.9f, v[i].rhw);
        EXPECT_EQ(0xFF102030u, v[i].colour); // colours 2 to 4 of 0 take colour 1
    }
}

// The first colour is copied only when the rest are all zero. One non-zero colour among them, as
// in {1, 0, 0, 4}, makes the zeros count as real colours and they stay.
TEST(Primitives, ColourDefaultsApplyOnlyWhenAllTheOtherColoursAreZero) {
    const struct {
        u32 in[4];
        u32 out[4];
    } quads[] = {
        {{1, 0, 0, 0}, {1, 1, 1, 1}},
        {{1, 2, 0, 0}, {1, 2, 0, 0}},
        {{1, 0, 0, 4}, {1, 0, 0, 4}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : quads) {
        // QuadColours fills in the defaults in place, so it gets a copy and the table row stays
        // const.
        u32 colours[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        Primitives::QuadColours(colours);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.out[i], colours[i]);
    }
    u32 triangle[3] = {5, 0, 0};
    Primitives::TriangleColours(triangle);
    EXPECT_EQ(5u, triangle[2]);
    u32 triangleKept[3] = {5, 0, 6};
    Primitives::TriangleColours(triangleKept);
    EXPECT_EQ(0u, triangleKept[1]);
}

// The shift is the opposite of Quad2D's: 0 becomes 0.5 and 5 becomes 5.5. The second colour is 0
// and takes the first.
TEST(Primitives, Line2DMovesBothEndsHalfAPixelDownAndRight) {
    ScreenLineVertex v[2];
    Primitives::Line2D(v, POINT{0, 0}, POINT{5, 0}, 0xFFAA0000, 0, 0.0f);
    EXPECT_EQ(0.5f, v[0].x);
    EXPECT_EQ(0.5f, v[0].y);
    EXPECT_EQ(5.5f, v[1].x);
    EXPECT_EQ(0.5f, v[1].y);
    EXPECT_EQ(1.0f, v[1].rhw);
    EXPECT_EQ(0xFFAA0000u, v[1].colour);
}

// The normal is the cross product of the edges b - a and c - a. Here (2, 0, 0) x (0, 3, 0) gives
// (0, 0, 6), whose length is twice the triangle's area, and the unit version scales that to 1.
TEST(Primitives, FaceNormalsFollowTheFirstThreeCorners) {
    const CVector3 a(0, 0, 0), b(2, 0, 0), c(0, 3, 0);
    const CVector3 n = Primitives::FaceNormal(a, b, c);
    EXPECT_EQ(6.0f, n.z);
    EXPECT_EQ(1.0f, Primitives::UnitFaceNormal(a, b, c).z);
    // A degenerate triangle keeps its zero normal.
    EXPECT_EQ(0.0f, Primitives::UnitFaceNormal(a, a, c).Length());
}

// The four texture edges all differ, so a swapped or mirrored edge cannot pass unnoticed.
CImageSection Section(s32 width, s32 height, u32 flags) {
    CImageSection section;
    section.width = width;
    section.height = height;
    section.leftU = 0.25f;
    section.rightU = 0.5f;
    section.topV = 0.0f;
    section.bottomV = 0.75f;
    section.flags = flags;
    return section;
}

// A width, height or flags of -1 takes the section's own value. The quarter turn swaps the sides
// before anything is aligned: with 0x11 the 32 x 16 section becomes 16 x 32, and centring in x
// gives 100 - 16 / 2 = 92. Flag 0x30 centres both ways, 100 - 32 / 2 = 84 and 100 - 16 / 2 = 92.
// Right alignment keeps the given pixel as the last column, 100 + 1 - 32 = 69. In the last row the
// missing height becomes 16, and 8 x 16 is then turned to 16 x 8.
TEST(Primitives, ImageSectionFlagsTurnCentreAndAlignTheQuad) {
    const struct {
        int x, y, width, height, flags;
        u32 sectionFlags;
        int qx, qy, qw, qh;
    } cases[] = {
        {100, 100, -1, -1, -1, 0, 100, 100, 32, 16},
        {100, 100, -1, -1, 1, 0, 100, 100, 16, 32},   // a quarter turn exchanges the sides
        {100, 100, -1, -1, 3, 0, 100, 100, 16, 32},
        {100, 100, -1, -1, 2, 0, 100, 100, 32, 16},
        {100, 100, -1, -1, 0x30, 0, 84, 92, 32, 16},  // centred
        {100, 100, -1, -1, 0x80, 0, 69, 100, 32, 16}, // right-aligned: 1 - width
        {100, 100, -1, -1, 0x40, 0, 100, 85, 32, 16}, // bottom-aligned
        {100, 100, -1, -1, -1, 0x11, 92, 100, 16, 32}, // the section's own flags
        {0, 0, 8, 4, 0, 0, 0, 0, 8, 4},               // a size given
        {0, 0, 8, -1, 1, 0, 0, 0, 16, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const Primitives::SectionQuad quad =
            Primitives::PlaceSection(c.x, c.y, Section(32, 16, c.sectionFlags), c.width, c.height, c.flags);
        EXPECT_EQ(c.qx, quad.x);
        EXPECT_EQ(c.qy, quad.y);
        EXPECT_EQ(c.qw, quad.width);
        EXPECT_EQ(c.qh, quad.height);
    }
}

// The low two bits choose the rotation, 4 swaps left and right, and 8 swaps top and bottom. With
// 12 | 1 both pairs of edges are swapped first, so the first corner of rotation 1, {R, T}, becomes
// {L, B}. Two mirrors equal a half turn, which is why that row matches rotation 3.
TEST(Primitives, ImageSectionTexCoordsFollowTheRotationTableAfterMirroring) {
    const f32 L = 0.25f, R = 0.5f, T = 0.0f, B = 0.75f;
    const struct {
        u32 flags;
        TexCoord uv[4];
    } cases[] = {
        {0, {{L, T}, {R, T}, {L, B}, {R, B}}},
        {1, {{R, T}, {R, B}, {L, T}, {L, B}}},
        {2, {{R, B}, {L, B}, {R, T}, {L, T}}},
        {3, {{L, B}, {L, T}, {R, B}, {R, T}}},
        {4, {{R, T}, {L, T}, {R, B}, {L, B}}},
        {8, {{L, B}, {R, B}, {L, T}, {R, T}}},
        {12 | 1, {{L, B}, {L, T}, {R, B}, {R, T}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        TexCoord uv[4];
        Primitives::SectionTexCoords(Section(32, 16, 0), c.flags, uv);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(c.uv[i].u, uv[i].u) << "corner " << i;
            EXPECT_EQ(c.uv[i].v, uv[i].v) << "corner " << i;
        }
    }
}

// Shares one camera, one turned world matrix and their combined matrix between the tests. The
// viewport starts away from 0, 0, so that maths which forgets its offset fails.
class Projection : public testing::Test {
protected:
    Projection() {
        projection.setPerspective(45.0f, 4.0f / 3.0f, 1.0f, 100.0f);
        MatrixLookAt(view, CVector3(3, 4, -20), CVector3(0, 0, 0), CVector3(0, 1, 0));
        world.setRotationY(30.0f);
        viewport.x = 10;
        viewport.y = 20;
        viewport.width = 640;
        viewport.height = 480;
        combined = Primitives::Combine(world, view, projection);
    }
    matrix4 projection, view, world, combined;
    RenderViewport viewport;
};

// The tolerance covers the float rounding of the divide by w and of the inverse matrix, so the
// points come back close but not bit for bit.
TEST_F(Projection, WorldToScreenAndBackReturnsThePoint) {
    const CVector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 1, 5}, {2, -3, -6}, {0.5f, 0.5f, 40}};
    for (const CVector3& point : points) {
        const CVector3 screen = Primitives::Project(point, viewport, combined);
        const CVector3 back = Primitives::Unproject(screen, viewport, combined);
        EXPECT_NEAR(point.x, back.x, 1e-3f);
        EXPECT_NEAR(point.y, back.y, 1e-3f);
        EXPECT_NEAR(point.z, back.z, 1e-3f);
    }
}

// The centre is 10 + 640 / 2 = 330 and 20 + 480 / 2 = 260. A y of 1 moves up by half the height,
// 260 - 240 = 20, since screen y grows downwards. A depth of 0 comes out as 0.5, the middle of the
// range and not its near end.
TEST_F(Projection, APointMappedToTheOriginLandsOnTheViewportCentreAtHalfDepth) {
    matrix4 identity;
    const CVector3 screen = Primitives::Project(CVector3(0, 0, 0), viewport, identity);
    EXPECT_FLOAT_EQ(330.0f, screen.x);
    EXPECT_FLOAT_EQ(260.0f, screen.y);
    EXPECT_FLOAT_EQ(0.5f, screen.z);
    // Up in clip space is up on the screen.
    EXPECT_FLOAT_EQ(20.0f, Primitives::Project(CVector3(0, 1, 0), viewport, identity).y);
}

TEST_F(Projection, AViewportOfNoSizeDividesByNothing) {
    // Undoing the viewport scaling means dividing by its width and height, both zero here.
    // Unguarded, that leads to infinities and then NaN, the one value that is unequal to itself.
    RenderViewport empty;
    const CVector3 back = Primitives::Unproject(CVector3(5, 5, 0.5f), empty, combined);
    EXPECT_TRUE(back.x == back.x); // not NaN
}

} // namespace
