/*
 * Hands the timer its operating-system calls as one table of function pointers: tick frequency,
 * tick count, a millisecond clock and pinning the calling thread. Other code reaches the table
 * through GetSystemTimerClock.
 */
#include "../Timer.h"
#include <windows.h>
#include <mmsystem.h>

namespace {

bool QueryFrequency(s64* ticksPerSecond) {
    LARGE_INTEGER frequency;
    if (!QueryPerformanceFrequency(&frequency)) return false;
    *ticksPerSecond = frequency.QuadPart;
    return true;
}

s64 ReadCounter() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

u32 ReadMilliseconds() { return timeGetTime(); }

// The lowest processor of the process's affinity mask, then a moment for the switch.
void PinThread() {
    DWORD_PTR processMask = 0, systemMask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask) && processMask) {
        // Walks up to the lowest set bit: a mask of binary 1100 gives 0100. The loop ends because
        // processMask was tested to be nonzero.
        DWORD_PTR lowest = 1;
        while (!(processMask & lowest)) lowest <<= 1;
        SetThreadAffinityMask(GetCurrentThread(), lowest);
    }
    Sleep(1);
}

const TimerClockSource kSystemClock = {QueryFrequency, ReadCounter, ReadMilliseconds, PinThread};

} // namespace

const TimerClockSource& GetSystemTimerClock() { return kSystemClock; }
