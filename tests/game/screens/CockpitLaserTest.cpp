// Firing the laser into the view: the gates, the energy it needs and takes, the shot it
// makes along the picked ray, and the Aim module's choice of saucer. The fake renderer's
// projections are the test's own, so every pixel and point is known.
#include "support/CockpitBench.h"
#include "game/world/Dranth.h"
#include "game/world/LaserShot.h"
#include "game/world/Saucer.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

const u32 kLeftButton = 216;

CModule ActiveModule(u32 type, u32 power, u32 efficiency) {
    CModule module;
    module.type = type;
    module.colour = kColourBlue;
    module.power = power;
    module.efficiency = efficiency;
    module.active = true;
    return module;
}

class CockpitLaserTest : public ::testing::Test {
public: // the cases of a table reach in too
    void SetUp() override {
        bench.EnterCockpit();
        rover().Set(CVector3(0, 0, 0), CVector3(10, 0, 0), CVector3(0, 0, 1));
        rover().slots[0] = ActiveModule(kModuleLaser, 2, 10);
        rover().ApplyModules();
        rover().energy = 50.0f;
        // Screen (x, y) at depth z lies at world (z * 100, x, y): the far point of a pixel
        // is 100 units ahead of its near point.
        bench.app.renderer.unproject = [this](CVector3& p) {
            unprojected.push_back(p);
            p = CVector3(p.z * 100.0f, p.x, p.y);
        };
        // Looking along +x: a world point (x, y, z) shows at (320 + y, 200 - z).
        bench.app.renderer.project = [](CVector3& p) { p = CVector3(320.0f + p.y, 200.0f - p.z, 0.5f); };
    }
    CRover& rover() { return *bench.rover; }
    // A press into the view at (x, y), as the GUI hands it to the cockpit.
    void Click(s32 x, s32 y) {
        bench.app.input.mouse = {x, y};
        bench.app.input.pendingPresses.insert(kLeftButton);
        bench.cockpit->OnViewClick(GUINotify());
        bench.app.input.pendingPresses.clear();
    }
    std::vector<CLaserShot*> Shots() const {
        std::vector<CLaserShot*> shots;
        for (CGameObject* object : bench.game.currentDranth->objects)
            if (object->Is(kKindLaserShot)) shots.push_back(static_cast<CLaserShot*>(object));
        return shots;
    }
    CSaucer* AddSaucer(const CVector3& at) {
        CSaucer* saucer = new CSaucer;
        saucer->SetPosition(at);
        // The fake assets have no saucer mesh: a box of its own, 10 units across.
        saucer->localBounds.Reset();
        saucer->localBounds.Extend(CVector3(-5, -5, -5));
        saucer->localBounds.Extend(CVector3(5, 5, 5));
        bench.game.currentDranth->objects.push_back(saucer);
        return saucer;
    }

    CockpitBench bench;
    std::vector<CVector3> unprojected;
};

TEST_F(CockpitLaserTest, AShotFliesFromBehindTheRoverAlongThePickedRay) {
    Click(330, 150);
    const std::vector<CLaserShot*> shots = Shots();
    ASSERT_EQ(1u, shots.size());
    CLaserShot& shot = *shots[0];
    ASSERT_EQ(2u, unprojected.size());
    EXPECT_FLOAT_EQ(0.0f, unprojected[0].z);
    EXPECT_FLOAT_EQ(1.0f, unprojected[1].z);
    // far (100, 330, 150) + (far - near) x 500 = (50100, 330, 150), from the rover moved back 10.
    CVector3 position, target, forward;
    shot.GetPosition(position);
    shot.GetForward(forward);
    const CVector3 expectedDirection = Normalized(CVector3(50100.0f, 330.0f, 150.0f));
    EXPECT_NEAR(expectedDirection.x, forward.x, 1e-5f);
    EXPECT_NEAR(expectedDirection.y, forward.y, 1e-5f);
    EXPECT_NEAR(expectedDirection.z, forward.z, 1e-5f);
    EXPECT_NEAR(-10.0f * expectedDirection.x, position.x, 1e-3f);
    EXPECT_NEAR(position.x, shot.previousPosition.x, 1e-6f);
    EXPECT_EQ(rover().laserColour, shot.colour);
    EXPECT_FLOAT_EQ(static_cast<f32>(rover().laserPower), shot.strength);
    EXPECT_FALSE(shot.hostile);
    EXPECT_FLOAT_EQ(49.0f, rover().energy); // E 10 x P 2 x 0.05
}

TEST_F(CockpitLaserTest, OnlyAClickIntoTheViewWithAnArmedLaserFires) {
    bench.app.panelSurface.PutPixelClipped(100, 0, 0xFF00FF);
    const struct {
        const char* name;
        s32 x, y;
        std::function<void(CockpitLaserTest&)> prepare;
        bool fires;
    } cases[] = {
        {"the view", 320, 200, [](CockpitLaserTest&) {}, true},
        {"the top of the view", 320, 98, [](CockpitLaserTest&) {}, true},
        {"above the view", 320, 97, [](CockpitLaserTest&) {}, false},
        {"the bottom of the band", 320, 373, [](CockpitLaserTest&) {}, true},
        {"the panel", 320, 374, [](CockpitLaserTest&) {}, false},
        {"the panel's window", 100, 374, [](CockpitLaserTest&) {}, true},
        {"beside a small button", 262, 372, [](CockpitLaserTest&) {}, false},
        {"no button press", 320, 200, [](CockpitLaserTest& t) { t.bench.app.input.pendingPresses.clear(); }, false},
        {"landing", 320, 200, [](CockpitLaserTest& t) { t.rover().landing = true; }, false},
        {"lifting off", 320, 200, [](CockpitLaserTest& t) { t.rover().liftingOff = true; }, false},
        {"no laser applied", 320, 200, [](CockpitLaserTest& t) { t.rover().laserColour = kColourNone; }, false},
        {"the laser switched off", 320, 200, [](CockpitLaserTest& t) { t.rover().slots[0].active = false; }, false},
        {"energy exactly the need", 320, 200, [](CockpitLaserTest& t) { t.rover().energy = 1.8f; }, true},
        {"energy below the need", 320, 200, [](CockpitLaserTest& t) { t.rover().energy = 1.0f; }, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        for (CLaserShot* shot : Shots()) {
            bench.game.currentDranth->objects.remove(shot);
            delete shot;
        }
        rover().landing = rover().liftingOff = false;
        rover().slots[0].active = true;
        rover().ApplyModules();
        rover().energy = 50.0f;
        bench.app.input.mouse = {row.x, row.y};
        bench.app.input.pendingPresses.insert(kLeftButton);
        row.prepare(*this);
        const f32 energy = rover().energy;
        const size_t sounds = bench.app.sound.calls.size();
        bench.cockpit->OnViewClick(GUINotify());
        bench.app.input.pendingPresses.clear();
        EXPECT_EQ(row.fires ? 1u : 0u, Shots().size());
        if (!row.fires) {
            EXPECT_FLOAT_EQ(energy, rover().energy);
            EXPECT_EQ(sounds, bench.app.sound.calls.size());
        }
    }
}

TEST_F(CockpitLaserTest, AStrongLaserLeavesAnEnergyDebt) {
    rover().slots[0] = ActiveModule(kModuleLaser, 100, 100);
    rover().ApplyModules();
    rover().energy = 0.0f;
    Click(320, 200);
    EXPECT_EQ(1u, Shots().size());
    EXPECT_FLOAT_EQ(-500.0f, rover().energy);
    Click(320, 200);
    EXPECT_EQ(1u, Shots().size());
}

TEST_F(CockpitLaserTest, TheAimModuleSnapsToTheFirstSaucerAheadNearTheClick) {
    AddSaucer(CVector3(100, 150, 0));  // ahead but 150 px off
    AddSaucer(CVector3(-100, 0, 0));   // shows right at the click, but behind
    AddSaucer(CVector3(100, 30, 0));   // ahead, 30 px off: first in the list
    AddSaucer(CVector3(100, 10, 0));   // nearer, but later
    rover().slots[1] = ActiveModule(kModuleAim, 10, 10);
    Click(320, 200);
    ASSERT_EQ(2u, unprojected.size());
    EXPECT_FLOAT_EQ(350.0f, unprojected[0].x);
    EXPECT_FLOAT_EQ(200.0f, unprojected[0].y);
}

TEST_F(CockpitLaserTest, WithoutAnAimModuleOrASaucerNearTheClickTheShotGoesWhereClicked) {
    AddSaucer(CVector3(100, 30, 0));
    Click(320, 200); // no Aim module
    rover().slots[1] = ActiveModule(kModuleAim, 10, 10);
    Click(200, 300); // 150 px and more from the saucer
    ASSERT_EQ(4u, unprojected.size());
    EXPECT_FLOAT_EQ(320.0f, unprojected[0].x);
    EXPECT_FLOAT_EQ(200.0f, unprojected[2].x);
    EXPECT_FLOAT_EQ(300.0f, unprojected[2].y);
}

} // namespace
