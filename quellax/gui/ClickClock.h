#pragma once
// Where the lists read the time of a click and how long the user may pause between the
// two clicks of a double click: the platform's millisecond tick count and double-click
// time, or a test's clock.
#include "quellax/core/Types.h"

struct ClickClock {
    u32 (*tickCount)();
    u32 (*doubleClickTime)();
};

// The platform's clock.
const ClickClock& GetSystemClickClock();
// Replaces the clock; null restores the platform's.
void SetClickClock(const ClickClock* clock);
const ClickClock& CurrentClickClock();

inline u32 ClickTickCount() { return CurrentClickClock().tickCount(); }
// A second click at least this close to the one at lastClick makes a double click; the
// difference is unsigned, so the tick count may wrap between the two.
inline bool IsWithinDoubleClickTime(u32 lastClick) {
    const ClickClock& clock = CurrentClickClock();
    return clock.tickCount() - lastClick <= clock.doubleClickTime();
}
