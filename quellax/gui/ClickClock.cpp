/*
 * Keeps a borrowed clock pointer, falling back to the platform's while null.
 */
#include "ClickClock.h"

namespace {
const ClickClock* current = nullptr;
} // namespace

void SetClickClock(const ClickClock* clock) { current = clock; }

const ClickClock& CurrentClickClock() { return current ? *current : GetSystemClickClock(); }
