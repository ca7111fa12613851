/*
 * Makes and shapes sound one sample at a time: the noise and waveform functions supply raw values,
 * the filters colour them, and the envelope and sweep functions turn a time or fraction into a
 * gain or frequency. Noise and the two filter classes keep state between calls; the free functions
 * keep none, so the caller carries phase and time. Until a response is set, both filters pass
 * their input through unchanged.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

Mono::Mono(int rate, double seconds) : rate(rate), samples(static_cast<std::size_t>(std::lround(rate * seconds)), 0.0f) {}

// Each xor-shift step is reversible, so a nonzero state never turns into zero. Zero would repeat
// forever, which is why the constructor replaces a zero seed.
uint32_t Noise::NextBits() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

double Noise::Unit() { return (NextBits() >> 8) * (1.0 / 16777216.0); }

double Noise::Signed() { return Unit() * 2.0 - 1.0; }

// Dividing by a0 here spares Process the division. The delay state is left alone, so retuning in
// mid-sound does not restart the filter.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

namespace {
// The angle of a frequency, kept below Nyquist so a sweep that overshoots stays stable.
double Omega(double frequency, int rate) { return kTwoPi * std::min(std::max(frequency, 1.0), rate * 0.49) / rate; }
} // namespace

void Biquad::Lowpass(double frequency, double q, int rate) {
    double w = Omega(frequency, rate), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Highpass(double frequency, double q, int rate) {
    double w = Omega(frequency, rate), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Bandpass(double frequency, double q, int rate) {
    double w = Omega(frequency, rate), c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::Process(double input) {
    // Transposed direct form II: the state stays small when coefficients move.
    double output = m_b0 * input + m_z1;
    // Must come before the next line, because it needs the previous sample's m_z2.
    m_z1 = m_b1 * input - m_a1 * output + m_z2;
    m_z2 = m_b2 * input - m_a2 * output;
    return output;
}

void OnePole::Lowpass(double frequency, int rate) { m_coefficient = 1.0 - std::exp(-kTwoPi * frequency / rate); }

double OnePole::Process(double input) {
    m_state += m_coefficient * (input - m_state);
    return m_state;
}

double AttackDecay(double t, double attack, double decay) {
    if (t < 0)
        return 0;
    // With attack 0 this branch is never taken, so nothing divides by zero.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double SmoothStep(double edge0, double edge1, double x) {
    double t = std::min(std::max((x - edge0) / (edge1 - edge0), 0.0), 1.0);
    return t * t * (3 - 2 * t);
}

double EdgeFade(double t, double length, double fadeIn, double fadeOut) {
    double in = fadeIn > 0 ? std::min(t / fadeIn, 1.0) : 1.0;
    double out = fadeOut > 0 ? std::min((length - t) / fadeOut, 1.0) : 1.0;
    return std::max(0.0, std::min(in, out));
}

// Both ends must be nonzero and of one sign. From 1 to 0.25, fraction 0.5 gives 0.5, not 0.625.
double ExpSweep(double from, double to, double fraction) {
    fraction = std::min(std::max(fraction, 0.0), 1.0);
    return from * std::pow(to / from, fraction);
}

namespace {
// The correction of a unit step at phase 0, spread over one sample either side.
double Blep(double phase, double increment) {
    if (phase < increment) {
        double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

double SawBlep(double phase, double increment) { return 2.0 * phase - 1.0 - Blep(phase, increment); }

double SquareBlep(double phase, double increment) {
    // Half a cycle on, the fall at phase 0.5 becomes a wrap at 0, so the same correction serves,
    // subtracted because the step goes down.
    double half = phase + 0.5;
    half -= static_cast<long long>(half);
    double naive = phase < 0.5 ? 1.0 : -1.0;
    return naive + Blep(phase, increment) - Blep(half, increment);
}

} // namespace synth
