// Each object's own drawing on the recording renderer, in its own frame.
#include "Bonus.h"
#include "Explosion.h"
#include "Hulk.h"
#include "LaserShot.h"
#include "LootBot.h"
#include "Saucer.h"
#include "support/FakeWorldHost.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Calls;

// An intact hulk uses its model's name for both the texture and the vertex buffer, and it sets no
// render state.
TEST(ObjectRender, StandingHulkDrawsItsModel) {
    FakeWorldHost host;
    CHulk hulk;
    hulk.model = kHulk4;
    hulk.Render(&host.renderer);
    EXPECT_EQ((Calls{"SetTexture 0 Hulk.4", "RenderVertexBuffer Hulk.4 0 0"}), host.renderer.drawn);
}

TEST(ObjectRender, ShatteredHulkDrawsOneRayPerPieceFromItsMiddle) {
    FakeWorldHost host;
    CHulk hulk;
    // The two corners span a box whose middle is (0, 0, 15). That point is the tip shared by the
    // rays, so 15 is added to each height expected below.
    hulk.localBounds.Extend(CVector3(-10, -10, 0));
    hulk.localBounds.Extend(CVector3(10, 10, 30));
    hulk.shattered = true;
    DebrisPiece straight;
    straight.distance = 40.0f;
    DebrisPiece turned; // up the z axis turned down along -y, then along +x
    turned.a = 90.0f;
    turned.c = 90.0f;
    turned.distance = 10.0f;
    hulk.debris = {straight, turned};
    hulk.Render(&host.renderer);
    // The whole log is compared so that the clean-up counts too. After the two triangles the blend
    // preset returns to 1, states 1 and 2 to 0 and state 13 to 7; without that, whatever is drawn
    // next would inherit the settings of the rays.
    EXPECT_EQ((Calls{"SetTexture 0 Rotofoil", "RenderVertexBuffer Rotofoil 0 0", "SetState 1 1 0", "SetState 2 1 0",
                     "SetState 13 6 0", "SetBlendPreset 4", "SetTexture 0 Deko", "DrawTriangle3D 00FFFF00 FFFFFF00 00FFFF00",
                     "DrawTriangle3D 00FFFF00 FFFFFF00 00FFFF00", "SetBlendPreset 1", "SetState 1 0 0",
                     "SetState 2 0 0", "SetState 13 7 0"}),
              host.renderer.drawn);
    const auto& rays = host.renderer.triangles3D;
    ASSERT_EQ(2u, rays.size());
    // The turned ray goes through float sines and cosines of 90 degrees, which are not exactly 0
    // and 1, so the corners are compared within 1e-4 instead of exactly.
    auto nearly = [](const CVector3& expected, const CVector3& actual) {
        return std::fabs(expected.x - actual.x) < 1e-4f && std::fabs(expected.y - actual.y) < 1e-4f &&
               std::fabs(expected.z - actual.z) < 1e-4f;
    };
    // A ray is a triangle with its tip at the middle and its far edge at the piece's distance, 2
    // units to either side: 15 + 40 gives 55 for both outer corners.
    EXPECT_TRUE(nearly(CVector3(-2, 0, 55), rays[0].corners[0]));
    EXPECT_TRUE(nearly(CVector3(0, 0, 15), rays[0].corners[1]));
    EXPECT_TRUE(nearly(CVector3(2, 0, 55), rays[0].corners[2]));
    // (2, 0, 10): about x by 90 to (2, -10, 0), about z by 90 to (10, 2, 0).
    EXPECT_TRUE(nearly(CVector3(10, 2, 15), rays[1].corners[2]));
}

TEST(ObjectRender, TheRaysOfAHulkWithoutItsModelsMeshStartFromItsOrigin) {
    FakeWorldHost host;
    CHulk hulk; // no mesh for its model: an empty box
    // This guards the premise: if the host had a mesh for the default model, the box would have a
    // middle and the heights below would test the other case.
    ASSERT_TRUE(hulk.localBounds.IsEmpty());
    hulk.shattered = true;
    DebrisPiece straight;
    straight.distance = 40.0f;
    hulk.debris = {straight};
    hulk.Render(&host.renderer);
    const auto& rays = host.renderer.triangles3D;
    ASSERT_EQ(1u, rays.size());
    // With no box there is nothing to add to the heights, so the tip stays at 0 and the outer
    // corners at the distance itself, 40.
    EXPECT_FLOAT_EQ(40.0f, rays[0].corners[0].z);
    EXPECT_FLOAT_EQ(0.0f, rays[0].corners[1].z);
    EXPECT_FLOAT_EQ(40.0f, rays[0].corners[2].z);
}

TEST(ObjectRender, LootBotHangsItsModuleThreeUnitsBelow) {
    FakeWorldHost host;
    CLootBot robot;
    robot.Render(&host.renderer);
    EXPECT_EQ((Calls{"SetTexture 0 Karvex", "RenderVertexBuffer LootBot 0 0"}), host.renderer.drawn);

    // The recorder appends to its log, so the first drawing has to be dropped before the second
    // can be compared as a whole.
    host.renderer.drawn.clear();
    // Elements 12 and 14 hold the x and z translation of the world matrix. Values other than zero
    // show that the module's offset is added to the robot's place and does not replace it.
    host.renderer.transforms[kTransformWorld][12] = 100.0f;
    host.renderer.transforms[kTransformWorld][14] = 50.0f;
    robot.module.type = kModuleShield;
    robot.Render(&host.renderer);
    EXPECT_EQ((Calls{"SetTexture 0 Karvex", "RenderVertexBuffer LootBot 0 0", "GetTransform 0", "SetTransform 0",
                     "RenderVertexBuffer Module 0 0"}),
              host.renderer.drawn);
    // Render sets the world matrix once and does not put it back, as the log above shows, so the
    // module's matrix can still be read here: x is unchanged and z is 50 - 3 = 47.
    EXPECT_FLOAT_EQ(100.0f, host.renderer.transforms[kTransformWorld][12]);
    EXPECT_FLOAT_EQ(47.0f, host.renderer.transforms[kTransformWorld][14]);
}

// The monolith picks its texture each time it is drawn: Hulk.5 while the music is silent and
// Hulk.3 while it plays. Its mesh stays the same.
TEST(ObjectRender, BonusAndMonolith) {
    FakeWorldHost host;
    CBonus bonus;
    bonus.Render(&host.renderer);
    CMonolith monolith;
    monolith.Render(&host.renderer);
    host.music.playing = true;
    monolith.Render(&host.renderer);
    EXPECT_EQ((Calls{"SetTexture 0 Bonus", "RenderVertexBuffer Bonus 0 0", "SetTexture 0 Hulk.5",
                     "RenderVertexBuffer Monolith 0 0", "SetTexture 0 Hulk.3", "RenderVertexBuffer Monolith 0 0"}),
              host.renderer.drawn);
}

// The colour selects the material and an index outside the table gives grey. Freezing scales the
// material by a factor that depends on freezeTime, 1.2 at 0 and 0.4 at pi. From a full channel of
// C5 (197) that gives 236.4, cut to EC, and 78.8, cut to 4E. The last call resets the material so
// that the tint does not reach the next object.
TEST(ObjectRender, SaucerTakesItsColourAsMaterialAndPulsesWhileFrozen) {
    struct Case {
        s32 colour;
        bool frozen;
        f32 freezeTime;
        const char* material;
    };
    const Case cases[] = {
        {kColourBlue, false, 0.0f, "FF0000C5"},
        {kColourRed, true, 0.0f, "FFEC0000"},          // 120 %
        {kColourRed, true, 3.14159265f, "FF4E0000"},   // 40 %
        {9, false, 0.0f, "FF808080"},
    };
    for (const Case& c : cases) {
        FakeWorldHost host;
        CSaucer saucer;
        saucer.colour = c.colour;
        saucer.frozen = c.frozen;
        saucer.freezeTime = c.freezeTime;
        saucer.Render(&host.renderer);
        EXPECT_EQ((Calls{std::string("SetMaterial ") + c.material + " " + c.material, "SetBlendPreset 1",
                         "SetTexture 0 Saucer.1", "RenderVertexBuffer Saucer.1 0 0", "SetMaterial 00000000 FF808080"}),
                  host.renderer.drawn);
    }
}

TEST(ObjectRender, LaserStreakIsTwentyQuadsTrailingBehind) {
    FakeWorldHost host;
    CLaserShot shot;
    shot.Set(CVector3(100, 0, 10), CVector3(101, 0, 10), CVector3(0, 0, 1));
    shot.Render(&host.renderer);
    const Calls& drawn = host.renderer.drawn;
    // The slice below takes four entries from the start of the log, so a shorter log has to stop
    // the test here.
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ((Calls{"SetState 2 1 0", "SetState 1 1 0", "SetBlendPreset 7", "GetTransform 2"}),
              Calls(drawn.begin(), drawn.begin() + 4));
    EXPECT_EQ("SetState 1 0 0", drawn.back());
    const auto& quads = host.renderer.quads3D;
    ASSERT_EQ(20u, quads.size());
    // The gap grows by 0.3 with each quad, so the quads lie 0, 0.3, 0.9, 1.8 and so on behind the
    // shot. It flies along +x, hence the distance is taken off x.
    f32 behind = 0.0f;
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ("Laser.Glow", quads[n].name);
        EXPECT_EQ(0xFFC58000u, quads[n].colour); // the default Brown
        EXPECT_NEAR(100.0f - behind, quads[n].at.x, 1e-3f) << n;
        EXPECT_FLOAT_EQ(-1.0f, quads[n].corners[0].x);
        EXPECT_FLOAT_EQ(1.0f, quads[n].corners[0].y);
        behind += 0.3f * (n + 1);
    }
    // The same sum in closed form, as a check on the loop: 0.3 x (1 + 2 + ... + 19) = 0.3 x 190 =
    // 57, and 100 - 57 = 43.
    EXPECT_NEAR(43.0f, quads[19].at.x, 1e-3f); // 57 units behind
}

TEST(ObjectRender, LaserColourOutsideTheTableIsGrey) {
    FakeWorldHost host;
    CLaserShot shot;
    shot.colour = 7;
    shot.Set(CVector3(0, 0, 0), CVector3(0, 1, 0), CVector3(0, 0, 1));
    shot.Render(&host.renderer);
    EXPECT_EQ(0xFF808080u, host.renderer.quads3D.front().colour);
}

TEST(ObjectRender, ExplosionFlashRunsSixteenFramesInTheFirstHalfSecond) {
    struct Case {
        f32 lifetime;
        const char* frame; // null: no flash
    };
    const Case cases[] = {{5.0f, "Explosion.1"}, {4.52f, "Explosion.16"}, {4.8f, "Explosion.7"},
                          {4.5f, nullptr},       {0.0f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetime);
        FakeWorldHost host;
        CExplosion explosion;
        explosion.SetPosition(CVector3(7, 8, 9));
        explosion.lifetime = c.lifetime;
        explosion.Render(&host.renderer);
        const Calls& drawn = host.renderer.drawn;
        // State 2 is switched on and off again around the drawing whether or not there is a flash,
        // so this pair is checked before the cases split.
        EXPECT_EQ("SetState 2 1 0", drawn.front());
        EXPECT_EQ("SetState 2 0 0", drawn.back());
        const auto& quads = host.renderer.quads3D;
        if (!c.frame) {
            EXPECT_TRUE(quads.empty());
            continue;
        }
        ASSERT_EQ(1u, quads.size());
        EXPECT_EQ(c.frame, quads[0].name);
        // The flash reaches 20 units from its centre to each side, which makes it 40 across.
        EXPECT_FLOAT_EQ(20.0f, quads[0].corners[1].x);
        EXPECT_FLOAT_EQ(-20.0f, quads[0].corners[3].y);
        EXPECT_FLOAT_EQ(9.0f, quads[0].at.z);
    }
}

TEST(ObjectRender, DebrisParticlesShrinkAsTheyAge) {
    FakeWorldHost host;
    CExplosion explosion;
    explosion.debris->centre = CVector3(100, 0, 0);
    // The quads come out in the order the particles were added: quad 0 is the fresh particle, quad
    // 1 the one at life 0.
    for (f32 life : {5.97f, 0.0f}) {
        CParticle* particle = new CParticle;
        particle->life = life;
        particle->position = CVector3(0, 10, 0);
        particle->colour = 0xFF102030;
        explosion.debris->AddParticle(particle);
    }
    explosion.Render(&host.renderer);
    const auto& quads = host.renderer.quads3D;
    ASSERT_EQ(2u, quads.size());
    EXPECT_EQ("Deco.Debris", quads[0].name);
    EXPECT_EQ(0xFF102030u, quads[0].colour);
    // The side is 0.5 plus half the remaining life: 0.5 + 5.97 / 2 = 3.485, and 0.5 at life 0, so
    // a particle does not shrink to nothing. The y of corner 0 is this whole side, not half of it.
    EXPECT_FLOAT_EQ(3.485f, quads[0].corners[1].x - quads[0].corners[0].x);
    EXPECT_FLOAT_EQ(3.485f, quads[0].corners[0].y);
    EXPECT_FLOAT_EQ(0.5f, quads[1].corners[1].x - quads[1].corners[0].x);
    // Particle positions are relative to the centre of the debris: (100, 0, 0) + (0, 10, 0).
    EXPECT_FLOAT_EQ(100.0f, quads[1].at.x);
    EXPECT_FLOAT_EQ(10.0f, quads[1].at.y);
}

} // namespace
