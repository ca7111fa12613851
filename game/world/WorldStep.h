#pragma once
// How a frame's time reaches the world: in steps of at most 5 ms, the last one the rest,
// so that fast objects (laser shots at 800 units a second) never skip past a target
// however long a frame takes. The cockpit steps the world this way.
#include "quellax/core/Types.h"

constexpr f32 kWorldStep = 0.005f;

// From this many pieces on, taking a piece off an f32 may leave it as it was.
constexpr f32 kMostTimePieces = 8388608.0f; // 2^23

// Calls step(piece) for pieces of at most longest seconds that make up seconds, the last
// one the rest; none for 0 or less. A time too long to count down that way (infinity too)
// would never end: it gets one piece and no more.
template <typename Step>
void ForEachTimePiece(f32 seconds, f32 longest, Step step) {
    if (!(seconds < longest * kMostTimePieces)) {
        if (seconds > 0.0f) step(longest);
        return;
    }
    for (f32 left = seconds; left > 0.0f; left -= longest) {
        if (left < longest) {
            step(left);
            return;
        }
        step(longest);
    }
}

// Calls step(t) for every step of a frame of seconds.
template <typename Step>
void ForEachWorldStep(f32 seconds, Step step) {
    ForEachTimePiece(seconds, kWorldStep, step);
}
