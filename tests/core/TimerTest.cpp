/*
 * Runs the command-driven Timer function on a clock that the tests move by hand, so that elapsed,
 * application and absolute times can be compared with exact values. The state behind Timer is
 * shared by all calls, so SetUp installs the fake source and resets the timer before each test,
 * and TearDown takes the source away again. Each fixture test runs once with the high-resolution
 * counter and once without it. The last test uses the default clock.
 */
#include "quellax/core/Timer.h"
#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand.
struct FakeClock {
    static s64 ticks;
    static u32 milliseconds;
    static bool highResolution;
    static int pins;
    static bool Frequency(s64* perSecond) {
        *perSecond = 1000000;
        // The rate is filled in even when this returns false, so the timer has to go by the result
        // and not by the number.
        return highResolution;
    }
    static s64 Counter() { return ticks; }
    static u32 Milliseconds() { return milliseconds; }
    static void Pin() { ++pins; }
};
s64 FakeClock::ticks = 0;
u32 FakeClock::milliseconds = 0;
bool FakeClock::highResolution = true;
int FakeClock::pins = 0;

const TimerClockSource kFakeSource = {FakeClock::Frequency, FakeClock::Counter, FakeClock::Milliseconds, FakeClock::Pin};

class TimerTest : public ::testing::TestWithParam<bool> {
protected:
    // The clock values must be set before the source is installed and the timer reset, because the
    // reset takes its starting point from them.
    void SetUp() override {
        FakeClock::highResolution = GetParam();
        // Forty days of uptime: far past what a float can count in milliseconds.
        FakeClock::ticks = 40LL * 86400 * 1000000;
        // 3,456,000,000 still fits in 32 unsigned bits but is too large for a signed int.
        FakeClock::milliseconds = 40u * 86400 * 1000;
        FakeClock::pins = 0;
        SetTimerClockSource(&kFakeSource);
        Timer(kTimerReset);
    }
    void TearDown() override { SetTimerClockSource(nullptr); }
    // Moves both clocks by the same time. The millisecond clock drops fractions, so steps must be
    // multiples of 1000 microseconds to keep the two equal.
    void Advance(int microseconds) {
        FakeClock::ticks += microseconds;
        FakeClock::milliseconds += microseconds / 1000;
    }
};

TEST_P(TimerTest, ElapsedTimeIsPreciseAfterWeeksOfUptime) {
    // Sets the starting mark for elapsed time, so the first frame measures only its own 16
    // milliseconds.
    Timer(kTimerElapsed);
    for (int frame = 0; frame < 10; ++frame) {
        Advance(16000);
        EXPECT_NEAR(0.016, Timer(kTimerElapsed), 1e-9);
    }
    EXPECT_NEAR(0.16, Timer(kTimerApplication), 1e-9);
    double before = Timer(kTimerAbsolute);
    Advance(1000);
    EXPECT_NEAR(0.001, Timer(kTimerAbsolute) - before, 1e-9);
}

// Half a second runs, two seconds pass while stopped, and two manual steps add 0.1 each, giving
// 0.7. After the start another 0.1 of running makes 0.8.
TEST_P(TimerTest, StoppedTimerFreezesAdvancesAndResumesWithoutThePause) {
    Advance(500000);
    Timer(kTimerElapsed);
    Timer(kTimerStop);
    Advance(2000000);
    EXPECT_NEAR(0.5, Timer(kTimerApplication), 1e-6);
    EXPECT_NEAR(0.0, Timer(kTimerElapsed), 1e-6);
    Timer(kTimerAdvance);
    Timer(kTimerAdvance);
    EXPECT_NEAR(0.7, Timer(kTimerApplication), 1e-6);
    Timer(kTimerStart);
    EXPECT_NEAR(0.7, Timer(kTimerApplication), 1e-6) << "the stopped period does not count, the steps do";
    Advance(100000);
    EXPECT_NEAR(0.8, Timer(kTimerApplication), 1e-6);
}

TEST_P(TimerTest, AdvanceAndStartDoNothingWhileRunning) {
    Advance(250000);
    Timer(kTimerAdvance);
    Timer(kTimerStart);
    EXPECT_NEAR(0.25, Timer(kTimerApplication), 1e-6);
    Advance(250000);
    EXPECT_NEAR(0.5, Timer(kTimerApplication), 1e-6) << "the timer keeps running";
}

TEST_P(TimerTest, ReinitialiseAndUnknownCommandsAnswerMinusOne) {
    EXPECT_EQ(-1.0, Timer(kTimerReinitialise));
    EXPECT_EQ(-1.0, Timer(8));
    EXPECT_EQ(-1.0, Timer(0xFFFFFFFFu));
    // SetUp clears the counter before its reset, so the two expected calls come from that reset
    // and the reinitialisation above.
    EXPECT_GE(FakeClock::pins, 2) << "initialisation pins the thread each time";
}

INSTANTIATE_TEST_SUITE_P(ClockSources, TimerTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "HighResolution" : "Milliseconds";
                         });

TEST(SystemTimer, AbsoluteTimeNeverGoesBack) {
    SetTimerClockSource(nullptr);
    double first = Timer(kTimerAbsolute);
    double second = Timer(kTimerAbsolute);
    EXPECT_GE(second, first);
    EXPECT_GE(Timer(kTimerElapsed), 0.0);
}

} // namespace
