#pragma once
// How a frame's time reaches the world: in steps of at most 5 ms, the last one the rest,
// so that fast objects (laser shots at 800 units a second) never skip past a target
// however long a frame takes. The cockpit steps the world this way.
#include "quellax/core/Types.h"

constexpr f32 kWorldStep = 0.005f;

// Calls step(t) for every step of a frame of seconds; none for 0 or less.
template <typename Step>
void ForEachWorldStep(f32 seconds, Step step) {
    f32 t = seconds;
    while (t > 0.0f) {
        if (t < kWorldStep) {
            step(t);
            return;
        }
        step(kWorldStep);
        t -= kWorldStep;
    }
}
