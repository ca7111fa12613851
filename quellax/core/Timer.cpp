#include "Timer.h"

// All times are kept as 64-bit ticks or as doubles, and differences are taken before
// converting to seconds: a machine that has run for weeks has counter values far beyond
// what a float can resolve to the millisecond.
namespace {

struct TimerState {
    const TimerClockSource* source = nullptr;
    bool initialised = false;
    bool highResolution = false;
    s64 frequency = 1;
    // High-resolution source, in ticks.
    s64 baseTicks = 0, lastElapsedTicks = 0, stopTicks = 0;
    // Millisecond source, in seconds.
    f64 baseSeconds = 0, lastElapsedSeconds = 0, stopSeconds = 0;
};

TimerState& State() {
    static TimerState state;
    return state;
}

void Initialise(TimerState& state) {
    if (!state.source) state.source = &GetSystemTimerClock();
    state.source->pinThread();
    s64 frequency = 0;
    state.highResolution = state.source->queryFrequency(&frequency) && frequency > 0;
    state.frequency = state.highResolution ? frequency : 1;
    state.initialised = true;
}

f64 HighResolutionCommand(TimerState& state, u32 command) {
    const bool stopped = state.stopTicks != 0;
    const s64 reading = state.source->readCounter();
    const s64 now = (stopped && command != kTimerStart && command != kTimerAbsolute) ? state.stopTicks : reading;
    const f64 frequency = static_cast<f64>(state.frequency);
    switch (command) {
    case kTimerReset:
        state.baseTicks = now;
        state.lastElapsedTicks = now;
        return 0;
    case kTimerStart:
        // Starting a running timer would add the whole clock reading to the base.
        if (!stopped) return 0;
        state.baseTicks += now - state.stopTicks;
        state.stopTicks = 0;
        state.lastElapsedTicks = now;
        return 0;
    case kTimerStop:
        state.stopTicks = now;
        state.lastElapsedTicks = now;
        return 0;
    case kTimerAdvance:
        // Only a stopped timer can be advanced: a running one would freeze at 0.1 s.
        if (stopped) state.stopTicks += state.frequency / 10;
        return 0;
    case kTimerAbsolute:
        return static_cast<f64>(now) / frequency;
    case kTimerApplication:
        return static_cast<f64>(now - state.baseTicks) / frequency;
    case kTimerElapsed: {
        f64 elapsed = static_cast<f64>(now - state.lastElapsedTicks) / frequency;
        state.lastElapsedTicks = now;
        return elapsed;
    }
    default:
        return -1;
    }
}

f64 MillisecondCommand(TimerState& state, u32 command) {
    const bool stopped = state.stopSeconds != 0;
    const f64 reading = static_cast<f64>(state.source->readMilliseconds()) * 0.001;
    const f64 now = (stopped && command != kTimerStart && command != kTimerAbsolute) ? state.stopSeconds : reading;
    switch (command) {
    case kTimerReset:
        state.baseSeconds = now;
        state.lastElapsedSeconds = now;
        return 0;
    case kTimerStart:
        if (!stopped) return 0;
        state.baseSeconds += now - state.stopSeconds;
        state.stopSeconds = 0;
        state.lastElapsedSeconds = now;
        return 0;
    case kTimerStop:
        state.stopSeconds = now;
        return 0;
    case kTimerAdvance:
        if (stopped) state.stopSeconds += static_cast<f64>(0.1f);
        return 0;
    case kTimerAbsolute:
        return now;
    case kTimerApplication:
        return now - state.baseSeconds;
    case kTimerElapsed: {
        f64 elapsed = now - state.lastElapsedSeconds;
        state.lastElapsedSeconds = now;
        return elapsed;
    }
    default:
        return -1;
    }
}

} // namespace

void SetTimerClockSource(const TimerClockSource* source) {
    State() = TimerState();
    State().source = source;
}

f64 Timer(u32 command) {
    TimerState& state = State();
    if (!state.initialised) Initialise(state);
    if (command == kTimerReinitialise) {
        Initialise(state);
        return -1;
    }
    return state.highResolution ? HighResolutionCommand(state, command) : MillisecondCommand(state, command);
}
