// The effects of the screens and the cockpit: short and bright, so they read over the
// music without covering it.
#include "content/sound/Effects.h"

#include <cmath>

using namespace synth;

namespace effects {

Mono Button() {
    Mono sound(kRate, 0.07);
    Noise noise(0xB0770Eu);
    Biquad hiss;
    hiss.Highpass(3000, 0.7, kRate);
    const double length = sound.Seconds(sound.samples.size());
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i);
        // A tick of bright noise, a struck body and a low knock under it.
        double tick = hiss.Process(noise.Signed()) * std::exp(-t / 0.0015);
        double body = (std::sin(kTwoPi * 1250 * t) + 0.4 * std::sin(kTwoPi * 2630 * t)) * AttackDecay(t, 0.0008, 0.012);
        double knock = std::sin(kTwoPi * 430 * t) * AttackDecay(t, 0.001, 0.02);
        sound.samples[i] = static_cast<float>((0.5 * tick + 0.6 * body + 0.6 * knock) * EdgeFade(t, length, kOnset, 0.01));
    }
    return sound;
}

Mono Select() {
    Mono sound(kRate, 0.14);
    const double length = sound.Seconds(sound.samples.size());
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i), second = t - 0.04;
        double low = std::sin(kTwoPi * 1480 * t) * AttackDecay(t, 0.002, 0.018);
        double high = std::sin(kTwoPi * 1976 * second + 0.3 * std::sin(kTwoPi * 3952 * second)) *
                      AttackDecay(second, 0.002, 0.03);
        sound.samples[i] = static_cast<float>((0.7 * low + high) * EdgeFade(t, length, 0, 0.015));
    }
    return sound;
}

Mono Alarm() {
    // Two rounds of high-low, a square softened by a lowpass with a sine under it.
    struct Beep {
        double start, frequency;
    };
    const Beep beeps[] = {{0.0, 988}, {0.16, 740}, {0.36, 988}, {0.52, 740}};
    const double beepLength = 0.14;
    Mono sound(kRate, 0.72);
    Biquad soften;
    soften.Lowpass(2800, 0.7, kRate);
    double phase = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i), value = 0;
        for (const Beep& beep : beeps) {
            double u = t - beep.start;
            if (u < 0 || u >= beepLength)
                continue;
            double increment = beep.frequency / kRate;
            phase = Advance(phase, beep.frequency, kRate);
            double tone = 0.55 * SquareBlep(phase, increment) + 0.45 * std::sin(kTwoPi * phase);
            value = tone * EdgeFade(u, beepLength, 0.006, 0.012) * (1.0 - 0.3 * u / beepLength);
        }
        sound.samples[i] = static_cast<float>(soften.Process(value));
    }
    return sound;
}

Mono ShutterClose() {
    const double impact = 0.42;
    Mono sound(kRate, 0.8);
    const double length = sound.Seconds(sound.samples.size());
    Noise air(0x5A077E4u), grit(0xC1A9Bu);
    Biquad whoosh, rattle;
    rattle.Lowpass(1800, 0.8, kRate);
    double thudPhase = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i), u = t - impact;
        // The blades rushing together: noise in a band that climbs as they speed up.
        whoosh.Bandpass(ExpSweep(350, 2600, t / impact), 1.2, kRate);
        double rush = u < 0 ? std::pow(SmoothStep(0, impact, t), 1.5) : std::exp(-u / 0.03);
        double value = 2.5 * whoosh.Process(air.Signed()) * rush;
        double grain = rattle.Process(grit.Signed());
        if (u >= 0) {
            // The clunk: a falling thud, a short metal ring and the rattle of the frame.
            thudPhase = Advance(thudPhase, 70 + 60 * std::exp(-u / 0.03), kRate);
            value += 0.9 * std::sin(kTwoPi * thudPhase) * AttackDecay(u, 0.001, 0.07);
            value += 0.35 * std::sin(kTwoPi * 460 * u) * std::exp(-u / 0.12);
            value += 0.25 * std::sin(kTwoPi * 1170 * u) * std::exp(-u / 0.08);
            value += 0.15 * std::sin(kTwoPi * 2340 * u) * std::exp(-u / 0.05);
            value += 0.8 * grain * AttackDecay(u, 0.0005, 0.02);
        }
        sound.samples[i] = static_cast<float>(value * EdgeFade(t, length, 0.005, 0.05));
    }
    return sound;
}

} // namespace effects
