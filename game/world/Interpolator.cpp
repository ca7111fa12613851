/*
 * Turns elapsed time into an eased value; Advance lets the time run past either end, and Value
 * limits the result.
 */
#include "Interpolator.h"
#include <cmath>

namespace {
const f32 kQuarterTurn = 1.5707963f;
} // namespace

void CInterpolator::Start(f32 newFrom, f32 newTo, f32 newDuration) {
    from = newFrom;
    to = newTo;
    duration = newDuration;
    Reset();
    if (from == to) time = duration;
}

f32 CInterpolator::Value() const {
    if (time >= duration) return to;
    if (time <= 0) return from;
    // From 0 to 10, halfway through, x is about 0.785: easing out gives 7.07, easing in 2.93. A
    // zero duration has returned above.
    f32 x = time / duration * kQuarterTurn;
    return from + (to - from) * Ease(x);
}

f32 CInterpolator::Advance(f32 seconds) {
    time += seconds;
    return Value();
}

f32 CInterpolator::Reset() {
    time = 0;
    return Value();
}

f32 CInterpolator::Ease(f32 x) const { return std::sin(x); }

f32 CEaseInInterpolator::Ease(f32 x) const { return 1.0f - std::cos(x); }
