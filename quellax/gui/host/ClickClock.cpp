// Without a platform: a monotonic millisecond clock and the usual desktop default of
// 500 ms between the clicks of a double click.
#include "quellax/gui/ClickClock.h"
#include <ctime>

namespace {
u32 TickCount() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<u32>(static_cast<u64>(now.tv_sec) * 1000u + static_cast<u64>(now.tv_nsec) / 1000000u);
}
u32 DoubleClickTime() { return 500; }
const ClickClock kSystemClock = {TickCount, DoubleClickTime};
} // namespace

const ClickClock& GetSystemClickClock() { return kSystemClock; }
