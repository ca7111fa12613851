// The headless cockpit frame the scenario tests run on: how it splits a frame, and that
// the world, the screens and the clock each move once per frame.
#include "support/WorldStepper.h"
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

TEST(WorldStepperTest, AFrameSplitsIntoFiveMillisecondStepsWithTheRestLast) {
    const struct {
        f32 frame;
        std::vector<f32> steps;
    } cases[] = {
        {0.012f, {0.005f, 0.005f, 0.002f}},
        {0.004f, {0.004f}},
        {0.005f, {0.005f}},
        {0.0f, {}},
        {-0.01f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const std::vector<f32> steps = WorldStepper::SubSteps(c.frame);
        ASSERT_EQ(c.steps.size(), steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(c.steps[i], steps[i], 1e-6f);
    }
}

// Above 2^17 s, taking a 5 ms step off the float that is left changes nothing. Far more
// steps than a guarded loop takes give up with an exception, so that a loop that never
// ends fails instead of hanging.
TEST(WorldStepperTest, AFrameTooLongToCountDownStillEnds) {
    const int giveUp = 100000;
    for (f32 frame : {200000.0f, 1073741824.0f, std::numeric_limits<f32>::infinity()}) {
        SCOPED_TRACE(frame);
        int steps = 0;
        EXPECT_NO_THROW(ForEachWorldStep(frame, [&](f32 step) {
            EXPECT_EQ(WorldStepper::kSubStep, step);
            if (++steps > giveUp) throw std::runtime_error("the frame never ends");
        }));
        EXPECT_GE(steps, 1);
    }
    int steps = 0;
    ForEachWorldStep(std::numeric_limits<f32>::quiet_NaN(), [&](f32) { ++steps; });
    EXPECT_EQ(0, steps);
}

TEST(WorldStepperTest, FramesStepTheCurrentDranthAndAdvanceTheClockOnce) {
    FakeWorldHost host;
    host.game.currentDranth = &host.game.Dranth(4);
    WorldStepper stepper(host);
    f32 stepped = 0;
    int steps = 0;
    stepper.subStep = [&](CDranth& dranth, f32 seconds) {
        EXPECT_EQ(&host.game.Dranth(4), &dranth);
        EXPECT_LE(seconds, WorldStepper::kSubStep);
        stepped += seconds;
        ++steps;
    };
    std::vector<f32> frameTimes;
    stepper.Run(0.05f, 0.02f, [&](f32 elapsed) { frameTimes.push_back(elapsed); });
    // Ten steps of 0.005, and whatever the float subtraction leaves over.
    EXPECT_GE(steps, 10);
    EXPECT_NEAR(0.05f, stepped, 1e-6f);
    ASSERT_EQ(3u, frameTimes.size());
    EXPECT_NEAR(0.04f, frameTimes[2], 1e-6f);
    EXPECT_NEAR(0.05f, host.game.elapsedTime, 1e-6f);
    EXPECT_NEAR(0.05f, stepper.Elapsed(), 1e-6f);
}

TEST(WorldStepperTest, HeldBindingsAreDownOnTheInput) {
    FakeWorldHost host;
    host.settings.SetInt("Key.Left", 30);
    WorldStepper stepper(host);
    stepper.Hold("Key.Left");
    stepper.Hold("Key.Forward");
    EXPECT_TRUE(host.input.IsKeyDown(30));
    EXPECT_TRUE(host.input.IsKeyDown(200));
    stepper.Release("Key.Left");
    EXPECT_FALSE(host.input.IsKeyDown(30));
}

} // namespace
