#pragma once
// The building blocks every synthesised sound is made of: a seeded noise source, filters,
// envelopes and band-limited waveforms. Everything is plain double arithmetic on the
// caller's sample index, so the same sound comes out on every run.
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Mono samples at a rate, nominally within -1..1 before the level is set.
struct Mono {
    int rate = 0;
    std::vector<float> samples;

    Mono() = default;
    Mono(int rate, double seconds);
    double Seconds(std::size_t index) const { return static_cast<double>(index) / rate; }
};

// A small seeded generator (xorshift32): the tool's randomness of its own, the same
// numbers for the same seed on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextBits();
    double Unit();   // 0 <= value < 1
    double Signed(); // -1 <= value < 1

private:
    uint32_t m_state;
};

// A second-order section with the usual audio-cookbook responses. The coefficients may
// be set again on every sample, which is how the sweeps are made; the state carries on.
class Biquad {
public:
    void Lowpass(double frequency, double q, int rate);
    void Highpass(double frequency, double q, int rate);
    // Unit gain at the centre frequency.
    void Bandpass(double frequency, double q, int rate);
    double Process(double input);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);

    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_z1 = 0, m_z2 = 0;
};

// The gentlest lowpass, for rumble and for smoothing control curves.
class OnePole {
public:
    void Lowpass(double frequency, int rate);
    double Process(double input);

private:
    double m_coefficient = 1, m_state = 0;
};

// 0 before the start, a linear rise over attack seconds, then an exponential fall with the
// time constant decay.
double AttackDecay(double t, double attack, double decay);
// 0 at edge0, 1 at edge1, an S-curve between (clamped outside).
double SmoothStep(double edge0, double edge1, double x);
// The linear rise and fall at a sound's two ends, so no sound starts or stops with a step.
double EdgeFade(double t, double length, double fadeIn, double fadeOut);
// Interpolates geometrically: pitch and filter sweeps sound even this way.
double ExpSweep(double from, double to, double fraction);

// Naive waveforms with the step smoothed by a polynomial band-limited step, so sweeps
// and low notes stay clean. phase runs 0..1; increment is the phase step per sample.
double SawBlep(double phase, double increment);
double SquareBlep(double phase, double increment);

// Advances a phase in 0..1 by frequency / rate.
inline double Advance(double phase, double frequency, int rate) {
    phase += frequency / rate;
    return phase - static_cast<long long>(phase);
}

// Runs a stateful per-sample process over a loop twice and keeps the second pass, so the
// filter's state where the loop starts is the state it ends with: the seam does not click.
template <class Process>
void ProcessLooped(std::vector<float>& loop, Process process) {
    for (float sample : loop)
        process(sample);
    for (float& sample : loop)
        sample = static_cast<float>(process(sample));
}

} // namespace synth
