#pragma once
// A click clock the test moves by hand, installed while it lives. It starts far from 0,
// as a machine's tick count does, so that a click time of 0 means "long ago".
#include "quellax/gui/ClickClock.h"

struct FakeClickClock {
    static u32& Now() {
        static u32 now = 0;
        return now;
    }
    static u32& DoubleClickTime() {
        static u32 limit = 0;
        return limit;
    }
    FakeClickClock() {
        Now() = 100000;
        DoubleClickTime() = 500;
        static const ClickClock clock = {[] { return Now(); }, [] { return DoubleClickTime(); }};
        SetClickClock(&clock);
    }
    ~FakeClickClock() { SetClickClock(nullptr); }
    void Advance(u32 milliseconds) { Now() += milliseconds; }
};
