// A laser shot's flight: 800 units a second along its forward direction, the segment of
// its last move kept for the hit test, and death after ten seconds.
#include "LaserShot.h"
#include "graphics/GeometryExpect.h"
#include "support/FakeWorldHost.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

TEST(LaserShotTest, FliesStraightAndDiesAfterTenSeconds8000UnitsOut) {
    FakeWorldHost host;
    CLaserShot shot;
    shot.Set(CVector3(10, 20, 30), CVector3(10, 21, 30), CVector3(0, 0, 1));
    shot.previousPosition = CVector3(10, 20, 30);
    shot.Update(nullptr, 0.25f);
    EXPECT_NEAR(shot.previousPosition.y, 20, 1e-4);
    EXPECT_NEAR(PositionOf(shot).y, 220, 1e-3);
    shot.Update(nullptr, 0.25f);
    EXPECT_NEAR(shot.previousPosition.y, 220, 1e-3);
    EXPECT_NEAR(PositionOf(shot).y, 420, 1e-3);
    for (int i = 0; i < 37; ++i) shot.Update(nullptr, 0.25f);
    EXPECT_FALSE(shot.dead);
    shot.Update(nullptr, 0.25f); // 10 s
    EXPECT_TRUE(shot.dead);
    EXPECT_NEAR(PositionOf(shot).y, 8020, 0.05f);
    EXPECT_NEAR(PositionOf(shot).x, 10, 1e-3);
    EXPECT_NEAR(PositionOf(shot).z, 30, 1e-3);
}

TEST(LaserShotTest, AStepOfNoTimeNeitherMovesNorAges) {
    FakeWorldHost host;
    CLaserShot shot;
    shot.Set(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 0, 1));
    shot.previousPosition = CVector3(-5, 0, 0);
    shot.Update(nullptr, 0);
    EXPECT_FLOAT_EQ(shot.lifetime, 10);
    EXPECT_FLOAT_EQ(PositionOf(shot).x, 0);
    EXPECT_FLOAT_EQ(shot.previousPosition.x, 0); // an empty segment to test
}

TEST(LaserShotTest, HostileAimErrorSumsFiveDrawsAndNeverDividesByZero) {
    struct Case {
        s32 modulus;
        std::vector<int> draws;
        f32 error;
    } cases[] = {{8, {7, 7, 7, 7, 7}, 7},
                 {8, {9, 1, 2, 3, 4}, 2.2f},
                 {1, {5, 6, 7, 8, 9}, 0},
                 {0, {5}, 0},
                 {-3, {5}, 0},
                 // The largest modulus a saucer aims with, and draws as large as rand() gives.
                 {1 << 30, {0x7FFFFFFF}, 0.2f * 5.0f * 1073741823.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modulus);
        ScriptedRand rand(c.draws);
        EXPECT_NEAR(HostileAimError(c.modulus), c.error, 1e-5 * std::max(1.0f, c.error));
        EXPECT_EQ(rand.Calls(), 5u);
    }
}

} // namespace
