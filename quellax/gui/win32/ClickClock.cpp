/*
 * Takes the click clock from Windows; the 32-bit millisecond tick wraps to 0 after about 49.7
 * days.
 */
#include "quellax/gui/ClickClock.h"
#include <windows.h>

namespace {
u32 TickCount() { return static_cast<u32>(GetTickCount()); }
u32 DoubleClickTime() { return static_cast<u32>(GetDoubleClickTime()); }
const ClickClock kSystemClock = {TickCount, DoubleClickTime};
} // namespace

const ClickClock& GetSystemClickClock() { return kSystemClock; }
