// The cockpit's decisions on their own: the view's hit test, the laser's energy, the
// guardians' wait, the world's steps, the buttons a rover may use, the entry message and
// the lit screens.
#include "game/screens/CockpitRules.h"
#include "game/world/Hulk.h"
#include "game/world/LootBot.h"
#include "game/world/Rover.h"
#include "game/world/WorldStep.h"
#include "quellax/graphics/ContextDescriptor.h"
#include "quellax/graphics/ImageFormat.h"
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The table walks down column 100. Row 97 lies above the view, row 98 is its first and row 373 the
// last before the panel. From row 374 on the panel's own pixel decides, so (100, 374) is in the
// view while its neighbour (101, 374) is not. The case at x = -5 shows that the band accepts a
// column left of the screen.
TEST(CockpitRulesTest, TheViewIsTheBandAndThePanelsSeeThroughPixels) {
    CContextDescriptor panel;
    // The panel is 106 rows high and begins at screen row 374, so its last row is 479. The case at
    // row 480 asks just below it, where there is no panel pixel to look up, and must get false.
    ASSERT_TRUE(panel.CreateData(640, 106, PF_R8G8B8));
    panel.PutPixelClipped(100, 0, 0xFF00FF);  // screen (100, 374)
    panel.PutPixelClipped(100, 10, 0xFE00FF); // almost, but not the see-through colour
    const struct {
        s32 x, y;
        bool inView;
    } cases[] = {
        {100, 97, false}, {100, 98, true}, {100, 373, true}, {100, 374, true}, {101, 374, false},
        {100, 384, false}, {100, 479, false}, {100, 480, false}, {-5, 200, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        EXPECT_EQ(row.inView, IsInCockpitView(row.x, row.y, panel));
    }
}

// Two zones share the rows 370 to 386: one covers columns 260 to 307, the other 332 to 379. Left
// and top edges belong to a zone, right and bottom ones do not, so 307 is near and 308 is not, and
// row 387 is already outside. Column 320 lies in the gap between the two.
TEST(CockpitRulesTest, TheZonesAroundTheSmallButtonsEndBeforeTheirRightAndBottomEdges) {
    const struct {
        s32 x, y;
        bool near;
    } cases[] = {
        {262, 372, true}, {260, 370, true}, {307, 386, true}, {308, 380, false}, {280, 387, false},
        {259, 380, false}, {320, 380, false}, {332, 370, true}, {379, 386, true}, {380, 380, false},
        {290, 369, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        EXPECT_EQ(row.near, IsNearDecorationButtons(row.x, row.y));
    }
}

// The rows fit needed = power * (100 - efficiency) / 100 and cost = power * efficiency / 20. Power
// 10 at efficiency 50 gives 10 * 50 / 100 = 5 needed and 10 * 50 / 20 = 25 taken; power 0 gives
// zero for both.
TEST(CockpitRulesTest, ALaserNeedsLessThanItTakes) {
    const struct {
        u32 power, efficiency;
        f32 needed, cost;
    } cases[] = {
        {2, 10, 1.8f, 1.0f},
        {100, 100, 0.0f, 500.0f},
        {10, 50, 5.0f, 25.0f},
        {0, 30, 0.0f, 0.0f},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "P " << row.power << " E " << row.efficiency);
        EXPECT_FLOAT_EQ(row.needed, LaserEnergyNeeded(row.power, row.efficiency));
        EXPECT_FLOAT_EQ(row.cost, LaserEnergyCost(row.power, row.efficiency));
    }
}

// The rows fit 60 seconds less the Dranth number times a factor that falls with difficulty: 2,
// 1.5, 1, 0.5 and 0 for difficulties 0 to 4. Difficulty 1 in Dranth 10 gives 60 - 15 = 45. The
// result stops at zero, as for difficulty 0 in Dranth 51, where 60 - 102 would be negative. A
// difficulty of -1 gets the full 60, and the arena rows get no wait.
TEST(CockpitRulesTest, TheGuardiansWaitByDifficultyAndDranth) {
    const struct {
        s32 difficulty;
        u32 dranth;
        bool arena;
        f32 timer;
    } cases[] = {
        {2, 12, false, 48.0f}, {0, 20, false, 20.0f}, {1, 10, false, 45.0f}, {3, 20, false, 50.0f},
        {4, 1, false, 60.0f},  {4, 70, false, 60.0f}, {-1, 5, false, 60.0f}, {0, 51, false, 0.0f},
        {0, 30, false, 0.0f},  {2, 12, true, 0.0f},   {4, 3, true, 0.0f},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << row.difficulty << " Dranth " << row.dranth);
        EXPECT_FLOAT_EQ(row.timer, GuardianTimerAfterAttack(row.difficulty, row.dranth, row.arena));
    }
}

// A frame is cut into full steps and one shorter remainder: 12 ms becomes 5, 5 and 2. A frame of
// exactly one step must not be followed by an empty one, and a zero or negative frame calls the
// function not at all.
TEST(CockpitRulesTest, AFrameReachesTheWorldInFiveMillisecondSteps) {
    const struct {
        f32 seconds;
        std::vector<f32> steps;
    } cases[] = {
        {0.012f, {0.005f, 0.005f, 0.002f}},
        {0.004f, {0.004f}},
        {0.005f, {0.005f}},
        {0.0f, {}},
        {-0.01f, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.seconds);
        std::vector<f32> steps;
        ForEachWorldStep(row.seconds, [&steps](f32 step) { steps.push_back(step); });
        // The sizes are asserted first because the loop below reads both lists with the same
        // index.
        ASSERT_EQ(row.steps.size(), steps.size());
        // The remainder is worked out in floats, so it is compared with a tolerance.
        for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(row.steps[i], steps[i], 1e-6f);
    }
}

// 0.25 s holds 50 steps of 5 ms, but rounding in the running remainder may leave a sliver for one
// more, so 51 is accepted too. The steps must still add up to the whole frame, and a step of zero
// length fails the test.
TEST(CockpitRulesTest, EveryStepOfALongFrameIsAtMostFiveMilliseconds) {
    f32 total = 0.0f;
    int count = 0;
    ForEachWorldStep(0.25f, [&](f32 step) {
        EXPECT_LE(step, kWorldStep);
        EXPECT_GT(step, 0.0f);
        total += step;
        ++count;
    });
    EXPECT_NEAR(0.25f, total, 1e-4f);
    EXPECT_GE(count, 50);
    EXPECT_LE(count, 51);
}

// A rover that may do everything, and a hulk straight ahead in range.
class CockpitButtonsTest : public ::testing::Test {
protected:
    // The rover stands at the origin and faces along the x axis, and the hulk lies on that axis,
    // so the angle between them starts at zero. The table test calls this again before each row to
    // undo a changed heading or target.
    void SetUp() override {
        rover.Set(CVector3(0, 0, 0), CVector3(10, 0, 0), CVector3(0, 0, 1));
        hulk.SetPosition(CVector3(100, 0, 0));
        rover.target = &hulk;
        rover.targetInRange = true;
    }
    CRover rover;
    CHulk hulk;
    CLootBot robot;
};

// Each row alters the calm state and names the buttons that remain. Looting needs a target in
// range and ahead, a robot aboard and an empty cargo. The two slanted headings put its angle limit
// between 34 and 36 degrees, since 6.745 / 10 and 7.265 / 10 are the tangents of those angles.
// Freezing needs saucers, a freezer in sight and an active freezer module all at once, and a
// reached goal turns off even that.
TEST_F(CockpitButtonsTest, EachConditionTurnsItsButtonsOff) {
    CModule freezer;
    freezer.type = kModuleFreezer;
    freezer.active = true;
    freezer.power = 50;
    // The row that sends the robot out copies this pointer into its lambda. The freezer is
    // captured by reference instead, which works because it lives as long as the table.
    CLootBot* someRobot = &robot;
    const struct {
        const char* name;
        std::function<void(CRover&)> change;
        bool goal, freezerSeen;
        CockpitButtonStates expected; // loot, install, call, freeze
    } cases[] = {
        {"calm", [](CRover&) {}, false, false, {true, false, true, false}},
        {"no hulk in range", [](CRover& r) { r.targetInRange = false; }, false, false, {false, false, true, false}},
        {"no target", [](CRover& r) { r.target = nullptr; }, false, false, {false, false, true, false}},
        {"saucers", [](CRover& r) { r.saucersPresent = true; }, false, false, {false, false, false, false}},
        {"lifting off", [](CRover& r) { r.liftingOff = true; }, false, false, {false, false, false, false}},
        {"landing", [](CRover& r) { r.landing = true; }, false, false, {false, false, false, false}},
        {"goal", [](CRover&) {}, true, false, {false, false, false, false}},
        {"robot lost", [](CRover& r) { r.robotAboard = false; }, false, false, {false, false, true, false}},
        {"robot out", [=](CRover& r) { r.robotOut = someRobot; }, false, false, {false, false, false, false}},
        {"cargo", [](CRover& r) { r.cargo.type = kModuleLaser; }, false, false, {false, true, true, false}},
        {"hulk 34 degrees off", [](CRover& r) { r.Set(CVector3(0, 0, 0), CVector3(10, 6.745f, 0), CVector3(0, 0, 1)); },
         false, false, {true, false, true, false}},
        {"hulk 36 degrees off", [](CRover& r) { r.Set(CVector3(0, 0, 0), CVector3(10, 7.265f, 0), CVector3(0, 0, 1)); },
         false, false, {false, false, true, false}},
        {"hulk behind", [](CRover& r) { r.Set(CVector3(0, 0, 0), CVector3(-10, 0, 0), CVector3(0, 0, 1)); }, false,
         false, {false, false, true, false}},
        {"saucers, freezer seen and ready", [&](CRover& r) { r.saucersPresent = true; r.slots[0] = freezer; }, false,
         true, {false, false, false, true}},
        {"saucers, freezer ready but not seen", [&](CRover& r) { r.saucersPresent = true; r.slots[0] = freezer; },
         false, false, {false, false, false, false}},
        {"saucers, freezer seen but none active", [](CRover& r) { r.saucersPresent = true; }, false, true,
         {false, false, false, false}},
        {"freezer seen, no saucers", [&](CRover& r) { r.slots[0] = freezer; }, false, true, {true, false, true, false}},
        {"freezer seen, saucers, goal", [&](CRover& r) { r.saucersPresent = true; r.slots[0] = freezer; }, true, true,
         {false, false, false, false}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // One rover serves all rows, so each must start from the same state. SetUp restores
        // heading and target, and the lines after it restore what else a row can change; a field
        // missing here would leak into the following rows.
        SetUp();
        rover.saucersPresent = rover.liftingOff = rover.landing = false;
        rover.robotAboard = true;
        rover.robotOut = nullptr;
        rover.cargo = CModule();
        rover.energy = 100.0f; // enough for the freezer
        rover.slots[0] = CModule();
        row.change(rover);
        const CockpitButtonStates states = DecideCockpitButtons(rover, row.goal, row.freezerSeen);
        EXPECT_EQ(row.expected.lootHulk, states.lootHulk);
        EXPECT_EQ(row.expected.installModule, states.installModule);
        EXPECT_EQ(row.expected.callShip, states.callShip);
        EXPECT_EQ(row.expected.freezeSaucer, states.freezeSaucer);
    }
    // The rover is declared before the robot and is therefore destroyed after it. It must not be
    // left holding a pointer to the robot, whatever the last row did.
    rover.robotOut = nullptr;
}

// In the second-Dranth modes 50 is taken off the number, so 57 reads as 7 and 70 as 20. Number 3
// stays as it is, because 3 - 50 in an unsigned type would give a huge value. The arena's message
// has no number at all.
TEST(CockpitRulesTest, TheEntryMessageNamesTheDranthAsThePlayerCountsThem) {
    const struct {
        u32 mode, dranth;
        const char* text;
    } cases[] = {
        {kModeClassic, 7, "ENTERING DRANTH 7"},
        {kModeClassicBoosted, 21, "ENTERING DRANTH 21"},
        {kModeBonusHunt, 1, "ENTERING DRANTH 1"},
        {kModeSecondDranth, 57, "ENTERING DRANTH 7"},
        {kModeSecondDranthBoosted, 70, "ENTERING DRANTH 20"},
        // A second-Dranth game standing in the first Dranths never shows a wrapped number.
        {kModeSecondDranth, 3, "ENTERING DRANTH 3"},
        {kModeSaucerArena, 0, "ENTERING SAUCER ARENA"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.text, EntryMessage(row.mode, row.dranth));
    }
}

// Both limits belong to the later state: a lift timer of exactly 3.0 is already dark, and a roll
// timer of exactly 2.5 is already lit again. With the startup flag set the screens are lit even at
// roll time 0, where an ordinary restart would be dark.
TEST(CockpitRulesTest, TheScreensGoDarkLateInALiftOffAndEarlyInARestart) {
    const struct {
        const char* name;
        bool liftingOff;
        f32 liftTimer;
        bool rolling;
        f32 rollTimer;
        bool freshStart;
        bool on;
    } cases[] = {
        {"driving", false, 0.0f, false, 0.0f, false, true},
        {"lift-off begins", true, 2.9f, false, 0.0f, false, true},
        {"lift-off at 3 s", true, 3.0f, false, 0.0f, false, false},
        {"restart early", false, 0.0f, true, 2.4f, false, false},
        {"restart at 2.5 s", false, 0.0f, true, 2.5f, false, true},
        {"first start shows in full", false, 0.0f, true, 0.0f, true, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new rover for each row keeps the timers and flags of one case out of the next.
        CRover rover;
        rover.liftingOff = row.liftingOff;
        rover.liftTimer = row.liftTimer;
        rover.startupRolling = row.rolling;
        rover.rollTimer = row.rollTimer;
        rover.startupFlag = row.freshStart;
        EXPECT_EQ(row.on, CockpitScreensOn(rover));
    }
}

} // namespace
