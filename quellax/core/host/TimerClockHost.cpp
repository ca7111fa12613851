/*
 * Supplies the timer with a monotonic nanosecond clock, which setting the wall clock does not
 * move; its millisecond reading is the same counter divided down and wraps at 32 bits, about every
 * 49.7 days.
 */
#include "../Timer.h"
#include <ctime>

namespace {

bool QueryFrequency(s64* ticksPerSecond) {
    *ticksPerSecond = 1000000000LL;
    return true;
}

s64 ReadCounter() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<s64>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

u32 ReadMilliseconds() { return static_cast<u32>(ReadCounter() / 1000000LL); }

void PinThread() {}

const TimerClockSource kSystemClock = {QueryFrequency, ReadCounter, ReadMilliseconds, PinThread};

} // namespace

const TimerClockSource& GetSystemTimerClock() { return kSystemClock; }
