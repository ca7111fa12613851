// Eased values: against the quarter-sine formulas at the start, the middle, the end and
// past it, for both variants.
#include "Interpolator.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks two eased interpolators, one that starts fast and one that starts slowly. A test calls
// Start with two end values and a duration, then writes the time directly or moves it with
// Advance, and compares what Value and IsDone make of that time. Times before zero must hold the
// start value and times past the duration the end value.
struct Sample {
    f32 time;
    f32 value;
};

TEST(InterpolatorTest, EaseOutAndEaseInAlongTheirRuns) {
    // 0.78539816 is a quarter of pi, the angle at half the run, where the sine is 0.7071: 320 -
    // 226.3 leaves 93.7.
    const f32 kMiddleOut = 320.0f - 320.0f * std::sin(0.78539816f); // about 93.7
    const f32 kMiddleIn = 2.0f * (1.0f - std::cos(0.78539816f));   // about 0.586
    CInterpolator out;
    out.Start(320, 0, 1);
    CEaseInInterpolator in;
    in.Start(0, 2, 5);
    const Sample outSamples[] = {{-0.5f, 320}, {0, 320}, {0.5f, kMiddleOut}, {1, 0}, {3, 0}};
    const Sample inSamples[] = {{-1, 0}, {0, 0}, {2.5f, kMiddleIn}, {5, 2}, {60, 2}};
    for (const Sample& s : outSamples) {
        out.time = s.time;
        EXPECT_NEAR(out.Value(), s.value, 1e-3f) << "ease out at " << s.time;
        EXPECT_EQ(out.IsDone(), s.time >= 1);
    }
    for (const Sample& s : inSamples) {
        in.time = s.time;
        EXPECT_NEAR(in.Value(), s.value, 1e-4f) << "ease in at " << s.time;
        EXPECT_EQ(in.IsDone(), s.time >= 5);
    }
    EXPECT_NEAR(kMiddleOut, 93.7f, 0.05f);
    EXPECT_NEAR(kMiddleIn, 0.586f, 0.001f);
}

TEST(InterpolatorTest, AdvanceAccumulatesAndMovesBackOnNegativeSteps) {
    CInterpolator run;
    run.Start(0, 10, 2);
    EXPECT_FLOAT_EQ(run.Advance(0.5f), 10 * std::sin(0.25f * 1.5707963f));
    EXPECT_FLOAT_EQ(run.Advance(0.5f), 10 * std::sin(0.5f * 1.5707963f));
    // The time is now 0.5 + 0.5 - 0.75 = 0.25 of 2, an eighth of the quarter wave.
    EXPECT_FLOAT_EQ(run.Advance(-0.75f), 10 * std::sin(0.125f * 1.5707963f));
    EXPECT_FLOAT_EQ(run.Advance(5), 10);
    EXPECT_TRUE(run.IsDone());
}

TEST(InterpolatorTest, EqualEndsAreDoneAtOnce) {
    CEaseInInterpolator flat;
    flat.Start(7, 7, 3);
    EXPECT_TRUE(flat.IsDone());
    EXPECT_EQ(flat.Value(), 7.0f);
    // With nothing to ease, Start puts the time at the duration, which is what makes IsDone true
    // without an Advance.
    EXPECT_EQ(flat.time, 3.0f);
}

TEST(InterpolatorTest, ResetAfterAFinishedRunGivesTheStartAgain) {
    CInterpolator run;
    run.Start(100, 0, 5);
    run.Advance(9);
    ASSERT_TRUE(run.IsDone());
    EXPECT_EQ(run.Reset(), 100.0f);
    EXPECT_FALSE(run.IsDone());
}

TEST(InterpolatorTest, ZeroDurationIsTheEndFromTimeZeroOn) {
    CInterpolator run;
    run.Start(1, 4, 0);
    EXPECT_EQ(run.Value(), 4.0f);
    // With no duration there is nothing between the ends: the value jumps from 1 to 4 at time
    // zero.
    run.time = -0.1f;
    EXPECT_EQ(run.Value(), 1.0f);
}

TEST(InterpolatorTest, DefaultsAndCopies) {
    CEaseInInterpolator fresh;
    EXPECT_EQ(fresh.duration, 1.0f);
    EXPECT_EQ(fresh.from, 0.0f);
    EXPECT_EQ(fresh.to, 1.0f);
    EXPECT_EQ(fresh.time, 0.0f);
    fresh.Start(0, 2, 5);
    fresh.Advance(2.5f);
    CEaseInInterpolator copy(fresh);
    EXPECT_EQ(copy.Value(), fresh.Value()); // the copy eases in too
}

} // namespace
