/*
 * Checks the intersection helpers: planes, a 2D between test, line against circle, and ray against
 * triangle and quad. Lines and rays are given by two points that fix a direction, and hits may lie
 * outside the stretch between them. Many cases therefore place both points well away from the
 * target. Output vectors are often preset to marker values, to show which parts a call leaves
 * alone.
 */
#include "GeometryExpect.h"
#include "quellax/graphics/Intersection.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Catches NaN and infinity, which a division by a zero length or a zero slope would leave in a
// result.
bool IsFinite(const CVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(Plane, FromTriangleHasAUnitNormalAndSignedValues) {
    CPlane plane;
    // The corners run counter-clockwise seen from above, so the normal is +z. With d = -2, a point
    // at z = 5 has the value 5 - 2 = 3, and the origin, on the other side, has -2.
    plane.FromTriangle(CVector3(0, 0, 2), CVector3(4, 0, 2), CVector3(0, 4, 2));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 1), CVector3(plane.a, plane.b, plane.c)));
    EXPECT_FLOAT_EQ(-2, plane.d);
    EXPECT_FLOAT_EQ(3, plane.Value(CVector3(7, -1, 5)));
    EXPECT_FLOAT_EQ(-2, plane.Value(CVector3(0, 0, 0)));
}

TEST(Plane, IntersectLineReachesBeyondTheSegmentButNotAlongThePlane) {
    CPlane plane;
    plane.FromTriangle(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 1, 0));
    CVector3 out(9, 9, 9);
    // The segment spans z = 3 to 4 and the plane is z = 0, so the hit lies behind the first point.
    ASSERT_TRUE(plane.IntersectLine(CVector3(1, 2, 3), CVector3(1, 2, 4), out));
    EXPECT_TRUE(VectorNear(CVector3(1, 2, 0), out));
    out = CVector3(9, 9, 9);
    EXPECT_FALSE(plane.IntersectLine(CVector3(0, 0, 1), CVector3(5, 5, 1), out));
    EXPECT_FALSE(plane.IntersectLine(CVector3(3, 3, 3), CVector3(3, 3, 3), out));
    // The tolerance of 0 demands that both misses, the parallel line and the zero-length one, left
    // out exactly as it was.
    EXPECT_TRUE(VectorNear(CVector3(9, 9, 9), out, 0));
}

TEST(IsBetween2D, TestsXUnlessTheEndsShareIt) {
    const struct {
        CVector3 p, a, b;
        bool between;
    } cases[] = {
        {{1, 100, 0}, {0, 0, 0}, {2, 0, 0}, true},  // y plays no part
        {{2, 0, 0}, {2, 5, 0}, {0, 0, 0}, true},    // borders, either order
        {{3, 0, 0}, {0, 0, 0}, {2, 0, 0}, false},
        {{100, 1, 0}, {5, 0, 0}, {5, 2, 0}, true},  // equal x: only y
        {{5, 3, 0}, {5, 0, 0}, {5, 2, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.between, IsBetween2D(c.p, c.a, c.b)) << c.p << c.a << c.b;
}

TEST(IntersectLineCircle, CountsAndOrdersThePoints) {
    const CVector3 centre(1, 1, 0);
    CVector3 out1(0, 0, 7), out2(0, 0, 7);
    // A secant through the centre: out1 is the point nearer p1 when p1 lies beyond the circle.
    ASSERT_EQ(2, IntersectLineCircle(CVector3(-5, 1, 0), CVector3(5, 1, 0), centre, 2, out1, out2));
    // The line y = 1 cuts the circle of radius 2 about (1, 1) at x = 3 and x = -1. The 7 shows
    // that z keeps the caller's value.
    EXPECT_TRUE(VectorNear(CVector3(3, 1, 7), out1));
    EXPECT_TRUE(VectorNear(CVector3(-1, 1, 7), out2));
    // A tangent touches once; a line outside misses; neither is clipped to the segment.
    ASSERT_EQ(1, IntersectLineCircle(CVector3(10, 3, 0), CVector3(11, 3, 0), centre, 2, out1, out2));
    // The line y = 3 is exactly one radius from the centre and touches at x = 1, far from the
    // segment's x = 10 to 11.
    EXPECT_TRUE(VectorNear(CVector3(1, 3, 7), out1));
    EXPECT_EQ(0, IntersectLineCircle(CVector3(-5, 4, 0), CVector3(5, 4, 0), centre, 2, out1, out2));
}

TEST(IntersectLineCircle, ALineOfZeroLengthMeetsNothing) {
    CVector3 out1(9, 9, 9), out2(9, 9, 9);
    // Inside, on and outside the circle: a single point gives no direction to meet it along.
    for (const CVector3& p : {CVector3(1, 1, 0), CVector3(3, 1, 0), CVector3(9, 9, 0)})
        EXPECT_EQ(0, IntersectLineCircle(p, p, CVector3(1, 1, 0), 2, out1, out2)) << p;
    EXPECT_TRUE(VectorNear(CVector3(9, 9, 9), out1, 0));
    EXPECT_TRUE(VectorNear(CVector3(9, 9, 9), out2, 0));
}

// The ray starts at p0 and heads through p1; point has meaning only where hit is true, and what
// names the case in failure messages.
struct RayTriangleCase {
    const char* what;
    CVector3 p0, p1;
    bool hit;
    CVector3 point;
};

TEST(IntersectRayTriangle, HitsOnlyTheFrontOnTheWholeLine) {
    // Counter-clockwise seen from +z, so the front faces up and a ray has to come down to hit it.
    const CVector3 a(-1, -1, 0), b(1, -1, 0), c(0, 1, 0);
    const RayTriangleCase cases[] = {
        {"straight down", {0, 0, 1}, {0, 0, -1}, true, {0, 0, 0}},
        {"before the segment reaches it", {0.5f, -0.5f, 3}, {0.5f, -0.5f, 2}, true, {0.5f, -0.5f, 0}},
        {"slanted", {-1, 0, 2}, {0, 0, 0}, true, {0, 0, 0}},
        {"edge a-b", {0, -1, 1}, {0, -1, -1}, true, {0, -1, 0}},
        {"corner c", {0, 1, 1}, {0, 1, -1}, true, {0, 1, 0}},
        {"start on the plane", {0, 0, 0}, {0, 0, -1}, true, {0, 0, 0}},
        {"outside edge b-c", {0.9f, 0.5f, 1}, {0.9f, 0.5f, -1}, false, {}},
        {"outside edge c-a", {-0.9f, 0.5f, 1}, {-0.9f, 0.5f, -1}, false, {}},
        {"below edge a-b", {0, -1.01f, 1}, {0, -1.01f, -1}, false, {}},
        {"start behind", {0, 0, -1}, {0, 0, 1}, false, {}},
        {"parallel", {0, 0, 1}, {1, 0, 1}, false, {}},
        {"zero-length segment", {0, 0, 1}, {0, 0, 1}, false, {}},
    };
    for (const RayTriangleCase& t : cases) {
        CVector3 hit;
        ASSERT_EQ(t.hit, IntersectRayTriangle(t.p0, t.p1, a, b, c, hit)) << t.what;
        if (t.hit) {
            EXPECT_TRUE(VectorNear(t.point, hit)) << t.what;
        }
        // The same triangle wound the other way faces down: from above it is never hit.
        if (t.p0.z > 0) {
            EXPECT_FALSE(IntersectRayTriangle(t.p0, t.p1, a, c, b, hit)) << t.what;
        }
        // Misses are checked as well: the parallel and zero-length cases are where a division by
        // zero could leak into hit.
        EXPECT_TRUE(IsFinite(hit)) << t.what;
    }
}

// Three equal points and three points on one line both span no area, so they have no normal to
// face the ray. The ray does pass through (0, 0, 0), a corner of the second triangle.
TEST(IntersectRayTriangle, DegenerateTrianglesAreNeverHit) {
    CVector3 hit;
    const CVector3 p(1, 1, 1);
    EXPECT_FALSE(IntersectRayTriangle(CVector3(0, 0, 1), CVector3(0, 0, -1), p, p, p, hit));
    EXPECT_FALSE(IntersectRayTriangle(CVector3(0, 0, 1), CVector3(0, 0, -1), CVector3(0, 0, 0), CVector3(1, 0, 0),
                                      CVector3(2, 0, 0), hit));
}

TEST(IntersectRayQuad, SplitsTheCellAlongItsBCDiagonal) {
    // Corners (0, 0), (1, 0), (0, 1), (1, 1) of a cell, the (1, 1) corner raised.
    const CVector3 a(0, 0, 0), b(4, 0, 0), c(0, 4, 0), d(4, 4, 4);
    const struct {
        CVector3 p0;
        bool hit;
        CVector3 point, normal;
    } cases[] = {
        {{1, 1, 10}, true, {1, 1, 0}, {0, 0, 1}},
        {{3, 3, 10}, true, {3, 3, 2}, {-0.57735f, -0.57735f, 0.57735f}},
        {{5, 1, 10}, false, {}, {}},
    };
    for (const auto& t : cases) {
        CVector3 hit, normal(7, 7, 7);
        // The second point is one unit straight below p0, so the ray points down and meets the
        // cell well beyond that unit.
        ASSERT_EQ(t.hit, IntersectRayQuad(t.p0, t.p0 - CVector3(0, 0, 1), a, b, c, d, hit, &normal)) << t.p0;
        if (!t.hit) continue;
        EXPECT_TRUE(VectorNear(t.point, hit)) << t.p0;
        EXPECT_TRUE(VectorNear(t.normal, normal)) << t.p0;
        // The normal is optional: a null pointer must not change the result.
        EXPECT_TRUE(IntersectRayQuad(t.p0, t.p0 - CVector3(0, 0, 1), a, b, c, d, hit, nullptr));
    }
}

} // namespace
