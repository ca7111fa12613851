// The rover's loops. Each lasts exactly one second and every partial, tremolo and beat in
// it is a whole number of hertz, so the wave at the last sample runs on into the first;
// their noise is filtered round the loop (ProcessLooped) for the same reason.
#include "content/sound/Effects.h"

#include <cmath>

using namespace synth;

namespace effects {

Mono Motor() {
    // Harmonics of a low firing note with two body resonances, throbbing with the cylinders.
    const int fundamental = 40, harmonics = 50;
    Mono sound(kMotorRate, 1.0);
    Noise phases(0x3070Bu), noise(0xE461E5u);
    double phase[harmonics + 1], amplitude[harmonics + 1];
    for (int k = 1; k <= harmonics; ++k) {
        double f = static_cast<double>(k * fundamental);
        double resonance = 1.0 + 1.5 * std::exp(-std::pow((f - 400) / 120, 2)) + 0.8 * std::exp(-std::pow((f - 1100) / 200, 2));
        amplitude[k] = resonance / std::pow(k, 1.2);
        phase[k] = kTwoPi * phases.Unit();
    }
    std::vector<float> breath(sound.samples.size());
    for (float& sample : breath)
        sample = static_cast<float>(noise.Signed());
    Biquad breathFilter;
    breathFilter.Lowpass(700, 0.7, kMotorRate);
    ProcessLooped(breath, [&](float x) { return breathFilter.Process(x); });

    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i), hum = 0;
        for (int k = 1; k <= harmonics; ++k)
            hum += amplitude[k] * std::sin(kTwoPi * k * fundamental * t + phase[k]);
        double throb = 1.0 + 0.35 * std::sin(kTwoPi * 10 * t) + 0.15 * std::sin(kTwoPi * 20 * t + 1.0);
        double whine = 0.05 * std::sin(kTwoPi * 680 * t);
        sound.samples[i] = static_cast<float>((0.5 * hum + 0.3 * breath[i]) * throb + whine);
    }
    return sound;
}

Mono Turn() {
    // A servo's whine with a slight vibrato, the tick of its gears and the hum of its motor.
    const int whineFrequency = 240, vibratoRate = 5, gearTicks = 30;
    Mono sound(kRate, 1.0);
    Noise noise(0x7B2Bu);
    std::vector<float> gear(sound.samples.size());
    for (float& sample : gear)
        sample = static_cast<float>(noise.Signed());
    Biquad gearBand;
    gearBand.Bandpass(2500, 1.5, kRate);
    ProcessLooped(gear, [&](float x) { return gearBand.Process(x); });

    const double vibratoDepth = whineFrequency * 0.01 / vibratoRate;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i);
        double angle = kTwoPi * whineFrequency * t + vibratoDepth * std::sin(kTwoPi * vibratoRate * t);
        double whine = 0;
        for (int k = 1; k <= 12; ++k)
            whine += std::sin(k * angle) / k;
        double sinceTick = std::fmod(t * gearTicks, 1.0) / gearTicks;
        double tick = gear[i] * std::exp(-sinceTick / 0.003);
        double hum = std::sin(kTwoPi * 100 * t);
        sound.samples[i] = static_cast<float>(0.35 * whine + 1.2 * tick + 0.3 * hum);
    }
    Biquad soften;
    soften.Lowpass(3000, 0.7, kRate);
    ProcessLooped(sound.samples, [&](float x) { return soften.Process(x); });
    return sound;
}

} // namespace effects
