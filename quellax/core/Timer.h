#pragma once
// The process-wide frame timer, driven by a command number; answers seconds.
#include "Types.h"

enum TimerCommand : u32 {
    kTimerReset = 0,
    kTimerStart = 1,
    kTimerStop = 2,
    kTimerAdvance = 3,     // while stopped: moves the stopped time on by 0.1 s
    kTimerAbsolute = 4,    // the clock's reading in seconds
    kTimerApplication = 5, // seconds since reset, without the stopped periods
    kTimerElapsed = 6,     // seconds since the previous elapsed query
    kTimerReinitialise = 7,
};

f64 Timer(u32 command);

// Where the timer reads the time. The high-resolution counter is used when its frequency
// can be queried; the millisecond clock otherwise.
struct TimerClockSource {
    bool (*queryFrequency)(s64* ticksPerSecond);
    s64 (*readCounter)();
    u32 (*readMilliseconds)();
    // Keeps the calling thread on one processor, so that the counter is read consistently.
    void (*pinThread)();
};

// The platform's clock.
const TimerClockSource& GetSystemTimerClock();
// Replaces the clock (null: the platform's) and forgets all timer state. For tests.
void SetTimerClockSource(const TimerClockSource* source);
