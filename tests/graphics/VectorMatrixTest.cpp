/*
 * Pins down the results and conventions of CVector3 and matrix4 against values worked out by hand.
 * Points are multiplied as row vectors, so a translation sits in elements 12 to 14 and in a x b
 * the left matrix acts first. Projected depth runs from 0 to 1, and most matrix functions write
 * into an output argument that may also be an input. Degenerate input, such as a zero vector or a
 * singular matrix, has a defined outcome that callers can count on.
 */
#include "GeometryExpect.h"
#include "quellax/graphics/Matrix4.h"
#include "quellax/graphics/Vector3.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(Vector3, ZeroVectorsStayZeroWhereUnitVectorsAreAsked) {
    CVector3 zero;
    zero.Normalize();
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), zero));
    CVector3 out(9, 9, 9);
    zero.Normalized(out);
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), out));
    // Three points on one line span no area, so there is no direction to report.
    TriangleNormal(CVector3(1, 1, 1), CVector3(2, 2, 2), CVector3(3, 3, 3), out);
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), out));
    // (2, 0, 0) x (0, 3, 0) is (0, 0, 6), scaled to length 1. Swapping the last two corners would
    // turn the normal round.
    TriangleNormal(CVector3(0, 0, 0), CVector3(2, 0, 0), CVector3(0, 3, 0), out);
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 1), out));
}

TEST(Vector3, RotatedZTurnsFromTheXAxisTowardsPlusY) {
    const struct {
        CVector3 from;
        f64 degrees;
        CVector3 to;
    } cases[] = {
        {{1, 0, 5}, 90, {0, 1, 5}},
        {{1, 0, 0}, -90, {0, -1, 0}},
        {{0, 2, 0}, 90, {-2, 0, 0}},
        {{1, 0, 0}, 45, {0.70710678f, 0.70710678f, 0}},
        {{3, 4, 0}, 360, {3, 4, 0}},
    };
    for (const auto& c : cases) {
        CVector3 out;
        c.from.RotatedZ(out, c.degrees);
        EXPECT_TRUE(VectorNear(c.to, out)) << c.from << " by " << c.degrees;
    }
}

TEST(Vector3, AngleToClampsItsCosine) {
    // The last row has no real angle: a zero vector gives a dot product of 0, whose arc cosine is
    // 90 degrees.
    const struct {
        CVector3 a, b;
        f32 degrees;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{1, 0, 0}, {-3, 0, 0}, 180},
        {{2, 2, 0}, {1, 0, 0}, 45},
        // Unit copies whose rounded dot product lands just above 1 must still give 0.
        {{0.1f, 0.7f, 0.3f}, {0.1f, 0.7f, 0.3f}, 0},
        {{1e-3f, 3e-3f, 7e-3f}, {1e-3f, 3e-3f, 7e-3f}, 0},
        {{0, 0, 0}, {1, 0, 0}, 90},
    };
    for (const auto& c : cases) {
        const f32 angle = c.a.AngleTo(c.b);
        EXPECT_FALSE(std::isnan(angle)) << c.a << " " << c.b;
        // The tolerance is wide because the arc cosine is steep near 1: a cosine one float step
        // below 1 is already about 0.02 degrees.
        EXPECT_NEAR(c.degrees, angle, 0.05f) << c.a << " " << c.b;
    }
    // Every vector of a sweep against itself: none may produce NaN.
    for (int i = 1; i < 2000; ++i) {
        const CVector3 v(i * 0.37f, i * -1.3f + 0.1f, 1.0f / i);
        EXPECT_FALSE(std::isnan(v.AngleTo(v))) << v;
    }
}

TEST(Matrix4, PerspectiveOfFortyFiveDegrees) {
    matrix4 p;
    p.setPerspective(45, 4.0f / 3.0f, 1, 100);
    matrix4 expected;
    // A new matrix4 is the identity, so its diagonal has to be cleared first.
    for (f32& e : expected.m) e = 0;
    expected.m[0] = 1.81066f;
    // The cotangent of half the angle, 22.5 degrees; element 0 is this divided by the aspect ratio
    // 4/3. Element 11 copies z into w, and elements 10 and 14 are far / (far - near) and -near *
    // far / (far - near).
    expected.m[5] = 2.41421f;
    expected.m[10] = 100.0f / 99.0f;
    expected.m[11] = 1;
    expected.m[14] = -100.0f / 99.0f;
    EXPECT_TRUE(MatrixNear(expected, p, 1e-4f));
    // A point on the near plane lands at depth 0, one on the far plane at depth 1.
    EXPECT_NEAR(0, Transformed(p, CVector3(0, 0, 1)).z, 1e-5f);
    EXPECT_NEAR(1, Transformed(p, CVector3(0, 0, 100)).z, 1e-5f);
}

TEST(Matrix4, RotationsTurnTheWayOfTheGamesFrame) {
    matrix4 x, y, z;
    x.setRotationX(90);
    y.setRotationY(90);
    z.setRotationZ(90);
    const struct {
        const matrix4* rotation;
        CVector3 from, to;
    } cases[] = {
        {&z, {1, 0, 0}, {0, 1, 0}}, // headings run from x towards +y
        {&z, {0, 1, 0}, {-1, 0, 0}},
        {&x, {0, 1, 0}, {0, 0, 1}},
        {&x, {0, 0, 1}, {0, -1, 0}},
        {&y, {0, 0, 1}, {1, 0, 0}},
        {&y, {1, 0, 0}, {0, 0, -1}},
    };
    // Positive angles follow the cycle x to y to z to x. Two vectors per axis are checked, so a
    // transposed matrix, which turns the other way, fails.
    for (const auto& c : cases) EXPECT_TRUE(VectorNear(c.to, Transformed(*c.rotation, c.from))) << c.from;
}

TEST(Matrix4, AnglesApplyTheYRotationFirst) {
    matrix4 combined;
    // The order shows in the first check below: with x first, +z would go to -y and the y rotation
    // would leave it there.
    combined.setRotationFromAngles(90, 90, 0);
    // y by 90 takes +z to +x, then x by 90 leaves it there.
    EXPECT_TRUE(VectorNear(CVector3(1, 0, 0), Transformed(combined, CVector3(0, 0, 1))));
    // y by 90 leaves +y, then x by 90 takes it to +z.
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 1), Transformed(combined, CVector3(0, 1, 0))));
    combined.setRotationFromAngles(0, 0, 90);
    matrix4 z;
    z.setRotationZ(90);
    EXPECT_TRUE(MatrixNear(z, combined));
}

TEST(Matrix4, AxisRotationAgreesWithTheAxisBuilders) {
    // MatrixRotationAxis takes radians, the builders take degrees.
    const f32 quarter = 90 * kDegreesToRadians;
    const struct {
        CVector3 axis;
        void (matrix4::*builder)(f32);
    } cases[] = {
        {{1, 0, 0}, &matrix4::setRotationX},
        {{0, 1, 0}, &matrix4::setRotationY},
        {{0, 0, 1}, &matrix4::setRotationZ},
    };
    for (const auto& c : cases) {
        matrix4 axis, builder;
        MatrixRotationAxis(axis, c.axis, quarter);
        (builder.*c.builder)(90);
        EXPECT_TRUE(MatrixNear(builder, axis)) << c.axis;
    }
}

TEST(Matrix4, ProductsFillEveryElement) {
    const matrix4 a = MatrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const matrix4 b = MatrixOf({2, 0, 1, 3, 0, 1, 4, 1, 5, 2, 0, 2, 1, 1, 1, 0});
    matrix4 product;
    MatrixMultiply(a, product, b);
    const matrix4 expected =
        MatrixOf({21, 12, 13, 11, 53, 28, 37, 35, 85, 44, 61, 59, 117, 60, 85, 83});
    EXPECT_TRUE(MatrixNear(expected, product));
    // In place, as this = this x b.
    matrix4 inPlace = a;
    inPlace.multiply(b);
    EXPECT_TRUE(MatrixNear(expected, inPlace));
    // Output and right operand are one object holding b. Element 0 is 1*2 + 2*0 + 3*5 + 4*1 = 21
    // and needs b's whole first column, as do the other rows, so an early overwrite would spoil
    // them.
    MatrixMultiply(a, inPlace = b, inPlace);
    EXPECT_TRUE(MatrixNear(expected, inPlace));
}

TEST(Matrix4, InverseUndoesTheMatrix) {
    matrix4 rotation, translation, perspective, mixed;
    rotation.setRotationFromAngles(30, -45, 110);
    translation.m[12] = 5;
    translation.m[13] = -7;
    translation.m[14] = 2.5f;
    perspective.setPerspective(60, 1.5f, 0.5f, 500);
    // Not a pure rotation or translation: element 7 feeds y into w, so a shortcut for such
    // matrices would not invert it.
    mixed = MatrixOf({2, 0, 1, 0, 1, 3, 0, 0.5f, 0, 1, 4, 0, 3, -2, 1, 1});
    MatrixMultiply(rotation, mixed, mixed);
    for (const matrix4* m : {&rotation, &translation, &perspective, &mixed}) {
        matrix4 inverse, product;
        ASSERT_TRUE(m->getInverse(inverse));
        MatrixMultiply(*m, product, inverse);
        EXPECT_TRUE(MatrixNear(matrix4(), product, 1e-4f));
    }
}

TEST(Matrix4, SingularMatrixLogsOnceAndLeavesTheOutputAlone) {
    // The row of zeros makes the determinant 0.
    const matrix4 singular = MatrixOf({1, 2, 3, 4, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16});
    const matrix4 sentinel = MatrixOf({7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    CaptureMonitor monitor;
    matrix4 out = sentinel;
    EXPECT_FALSE(singular.getInverse(out));
    EXPECT_TRUE(MatrixNear(sentinel, out, 0));
    // Compared before getInverseOrCopy runs, so this counts the first call alone.
    EXPECT_EQ(std::vector<std::string>{"matrix4::getInverse failed\n"}, monitor.Texts());
    singular.getInverseOrCopy(out);
    EXPECT_TRUE(MatrixNear(singular, out, 0));
}

TEST(Matrix4, LookAtMovesTheEyeToTheOriginLookingDownZ) {
    const CVector3 eye(10, 20, 5), at(10, 30, 5), up(0, 0, 1);
    matrix4 view;
    MatrixLookAt(view, eye, at, up);
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), Transformed(view, eye)));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 10), Transformed(view, at)));
    EXPECT_TRUE(VectorNear(CVector3(0, 3, 0), Transformed(view, CVector3(10, 20, 8))));
    // Left-handed: with +z ahead and +y up, +x is to the right, which is -x in the world here.
    EXPECT_TRUE(VectorNear(CVector3(2, 0, 0), Transformed(view, CVector3(8, 20, 5))));

    // The view form keeps the same axes, flipped about z, in transposed storage.
    matrix4 flipped;
    MatrixLookAtView(flipped, eye, at, up);
    // Each group of four is one output axis with its offset last. The eye gives 10 - 10, 5 - 5 and
    // -20 + 20, so it still lands on the origin, while the target comes out at z = -10.
    const matrix4 expected = MatrixOf({1, 0, 0, -10, 0, 0, 1, -5, 0, -1, 0, 20, 0, 0, 0, 1});
    EXPECT_TRUE(MatrixNear(expected, flipped));
}

TEST(Matrix4, LookAtWithoutADirectionKeepsFiniteElements) {
    matrix4 view;
    // Eye and target coincide, so there is no direction at all. In the second call the direction
    // is parallel to up, so their cross product is zero.
    MatrixLookAt(view, CVector3(1, 1, 1), CVector3(1, 1, 1), CVector3(0, 1, 0));
    for (f32 e : view.m) EXPECT_FALSE(std::isnan(e));
    MatrixLookAt(view, CVector3(0, 0, 0), CVector3(0, 1, 0), CVector3(0, 1, 0));
    for (f32 e : view.m) EXPECT_FALSE(std::isnan(e));
}

TEST(Matrix4, BillboardFrameIsTheTransposedViewAtAPosition) {
    const matrix4 source = MatrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    matrix4 billboard;
    billboard.setTransposedWithTranslation(source, CVector3(-1, -2, -3));
    // The upper 3 x 3 part is transposed, which for a rotation is its inverse. The position fills
    // the last row, the last column is cleared, and element 15 keeps the source's 16.
    EXPECT_TRUE(MatrixNear(MatrixOf({1, 5, 9, 0, 2, 6, 10, 0, 3, 7, 11, 0, -1, -2, -3, 16}), billboard, 0));
}

TEST(Matrix4, TransformPointDividesByW) {
    const matrix4 m = MatrixOf({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2});
    CVector3 point(1, 2, 3), out;
    m.transformPoint(out, point);
    EXPECT_TRUE(VectorNear(CVector3(1, 2, 3), out));
    EXPECT_TRUE(VectorNear(out, point));
    const matrix4 shift = MatrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 4, 0, 0, 0});
    point = CVector3(0, 2, 2);
    shift.transformPoint(out, point);
    // The result is written back to the second argument as well as to the first. (0, 2, 2) becomes
    // (4, 2, 2) with w = z = 2, and the division gives (2, 1, 1).
    EXPECT_TRUE(VectorNear(CVector3(2, 1, 1), point));
}

} // namespace
