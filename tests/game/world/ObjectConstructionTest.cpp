// What every kind of world object is when it is made: its kind, its drawing pass and the
// bounds it takes from its mesh asset.
#include "Bonus.h"
#include "CockpitScreens.h"
#include "Explosion.h"
#include "support/FakeWorldHost.h"
#include "graphics/GeometryExpect.h"
#include "Hulk.h"
#include "LaserShot.h"
#include "LootBot.h"
#include "Rover.h"
#include "Saucer.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Constructs world objects and checks the state they begin with. The fixture registers box meshes
// with the fake host before a test makes an object, because constructors look up their mesh by
// name and take their bounds from it. The sizes differ from mesh to mesh, so the bounds tell which
// one an object took. Further tests cover the order in which saucers draw random numbers, the
// speed by difficulty and the rover's first set of screens.
class ObjectConstructionTest : public ::testing::Test {
protected:
    ObjectConstructionTest() {
        host.AddBoxMesh("Rotofoil", CVector3(-10, -10, 0), CVector3(10, 10, 8));
        host.AddBoxMesh("Hulk.3", CVector3(-30, -20, 0), CVector3(30, 20, 16));
        host.AddBoxMesh("LootBot", CVector3(-2, -2, -1), CVector3(2, 2, 1));
        host.AddBoxMesh("Saucer.1", CVector3(-12, -12, -3), CVector3(12, 12, 3));
        host.AddBoxMesh("Saucer.2", CVector3(-15, -15, -4), CVector3(15, 15, 4));
        host.AddBoxMesh("Bonus", CVector3(-4, -4, 0), CVector3(4, 4, 10));
        host.AddBoxMesh("Monolith", CVector3(-20, -5, 0), CVector3(20, 5, 150));
    }
    FakeWorldHost host;
};

// Holds a function that makes the object and not the object itself, so each one is constructed in
// its own round, with the meshes already registered.
struct Expected {
    const char* name;
    std::function<CGameObject*()> make;
    u32 kind;
    u32 translucent;
    f32 lifetime;
    CVector3 min, max;
};

TEST_F(ObjectConstructionTest, KindPassLifetimeAndBoundsOfEveryKind) {
    // A new hulk has the bounds of the Rotofoil mesh until SetModel changes them, and the third
    // saucer shares the mesh of the first. The rover and the laser shot have bounds that belong to
    // no mesh registered here. The bonus grows in every direction: 4 + 2.5 = 6.5 sideways, 0 - 2.5
    // = -2.5 below and 10 + 2.5 = 12.5 above.
    const Expected cases[] = {
        {"hulk", [] { return new CHulk; }, kKindHulk, 0, 0, {-10, -10, 0}, {10, 10, 8}},
        {"loot robot", [] { return new CLootBot; }, kKindLootBot, 0, 0, {-2, -2, -1}, {2, 2, 1}},
        {"rover", [] { return new CRover; }, kKindRover, 0, 0, {-5, -5, -10}, {5, 5, 10}},
        {"laser shot", [] { return new CLaserShot; }, kKindLaserShot, 1, 10, {-1, -1, -1}, {1, 1, 1}},
        {"saucer", [] { return new CSaucer; }, kKindSaucer, 0, 0, {-12, -12, -3}, {12, 12, 3}},
        {"saucer 2", [] { return new CSaucer2; }, kKindSaucer, 0, 0, {-15, -15, -4}, {15, 15, 4}},
        {"saucer 3", [] { return new CSaucer3; }, kKindSaucer, 0, 0, {-12, -12, -3}, {12, 12, 3}},
        {"bonus item, grown by 2.5 a side", [] { return new CBonus; }, kKindBonus, 0, 0, {-6.5f, -6.5f, -2.5f},
         {6.5f, 6.5f, 12.5f}},
        {"monolith", [] { return new CMonolith; }, kKindMonolith, 0, 0, {-20, -5, 0}, {20, 5, 150}},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.name);
        std::unique_ptr<CGameObject> object(expected.make());
        EXPECT_EQ(object->kind, expected.kind);
        EXPECT_EQ(object->translucent, expected.translucent);
        EXPECT_FLOAT_EQ(object->lifetime, expected.lifetime);
        EXPECT_FALSE(object->dead);
        EXPECT_TRUE(VectorNear(expected.min, object->localBounds.min));
        EXPECT_TRUE(VectorNear(expected.max, object->localBounds.max));
    }
}

TEST_F(ObjectConstructionTest, ExplosionIsTranslucentWithoutLifetimeOrBounds) {
    CExplosion explosion;
    EXPECT_EQ(explosion.kind, kKindExplosion);
    EXPECT_EQ(explosion.translucent, 1u);
    EXPECT_EQ(explosion.lifetime, 0.0f);
    ASSERT_EQ(explosion.particleSystems.size(), 1u);
    // The list holds a pointer to the same system as debris, not a second one, so whoever walks
    // the list reaches the debris too.
    EXPECT_EQ(explosion.particleSystems.front(), explosion.debris);
}

TEST_F(ObjectConstructionTest, HulkTakesTheBoundsAndCollisionMeshOfItsModel) {
    CHulk hulk;
    EXPECT_EQ(hulk.GetCollisionMesh(), host.FindMesh("Rotofoil"));
    // Changing the model replaces the bounds and the collision mesh together.
    hulk.SetModel(kHulk3);
    EXPECT_TRUE(VectorNear(CVector3(30, 20, 16), hulk.localBounds.max));
    EXPECT_EQ(hulk.GetCollisionMesh(), host.FindMesh("Hulk.3"));
    // A model without a mesh asset has no collision mesh rather than another model's.
    hulk.SetModel(kHulkBase);
    EXPECT_EQ(hulk.GetCollisionMesh(), nullptr);
}

// The saucer constructors draw in a fixed order: the fire timer, the colour, and for the
// swinging saucer then its turn sense.
TEST_F(ObjectConstructionTest, SaucersDrawFireTimerThenColourThenTurnSense) {
    // The scripted numbers must be in place before the constructor runs, as that is where all
    // three are drawn.
    ScriptedRand rand({15, 10, 3});
    // The difficulty is also read during construction: level 4 gives the speed of 10 checked
    // below.
    host.settings.SetInt("Difficulty", 4);
    CSaucer2 saucer;
    EXPECT_EQ(rand.Calls(), 3u);
    // 15 % 8 + 2 = 9, and for the colour 10 % 6 = 4. The modulus of 6 keeps Brown, colour 6, from
    // being drawn.
    EXPECT_FLOAT_EQ(saucer.fireTimer, 15 % 8 + 2);
    EXPECT_EQ(saucer.colour, 10 % 6);
    EXPECT_TRUE(saucer.turnSense);
    EXPECT_FLOAT_EQ(saucer.speed, 10.0f);
    EXPECT_EQ(saucer.meshName, "Saucer.2");
}

TEST(Saucer2SpeedTest, ByDifficultyAndOutsideTheLevels) {
    // Higher levels are slower. A level outside 0 to 4 is not moved to the nearest one but gives
    // 260, on either side.
    const std::pair<s32, f32> cases[] = {{0, 80}, {1, 60}, {2, 40}, {3, 20}, {4, 10}, {-1, 260}, {5, 260}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Saucer2Speed(c.first), c.second) << c.first;
}

TEST_F(ObjectConstructionTest, RoverStartsWithItsSixStandardScreens) {
    CRover rover;
    const s32 kinds[] = {kScreenHulkRadar, kScreenBlank, kScreenMovement, kScreenPower, kScreenBlank, kScreenShield};
    for (u32 i = 0; i < CRover::kSlots; ++i) {
        // Stops the test on a null screen, since the next line reads through the pointer.
        ASSERT_NE(rover.screens[i], nullptr);
        EXPECT_EQ(rover.screens[i]->kind, kinds[i]) << i;
        EXPECT_TRUE(rover.slots[i].IsEmpty());
        // -1 means that no screen belongs to the slot, which fits slots that are still empty.
        EXPECT_EQ(rover.screenOfSlot[i], -1);
    }
    EXPECT_FLOAT_EQ(rover.heading, -90.0f);
    EXPECT_FLOAT_EQ(rover.guardianTimer, 60.0f);
    EXPECT_FLOAT_EQ(rover.maximumEnergy, 6.0f);
    EXPECT_TRUE(rover.robotAboard);
    // The descent and both rolls are started, the climb is not.
    EXPECT_FLOAT_EQ(rover.descent.Value(), 100.0f);
    EXPECT_FLOAT_EQ(rover.startupRoll.Value(), 320.0f);
    EXPECT_FLOAT_EQ(rover.shutdownRoll.to, 320.0f);
    // 1 is the end value an interpolator has before its first Start, so it shows that the climb
    // was left alone.
    EXPECT_FLOAT_EQ(rover.climb.to, 1.0f);
}

} // namespace
