// The effects of the world: the rover's weapons and lift-off, what they hit, and the robot
// leaving at the monolith. Played through the game's distance attenuation, so each carries
// its character in the mids, where it survives being quiet.
#include "content/sound/Effects.h"

#include <cmath>

using namespace synth;

namespace effects {

Mono LiftOff() {
    // The climb lasts five seconds and the shutters close at three and a half, so the
    // roar swells over the first two and fades as the shutters shut.
    Mono sound(kRate, 4.0);
    const double length = sound.Seconds(sound.samples.size());
    Noise jet(0x11F70FFu), ground(0x6E0A7Du);
    Biquad roar, drone;
    OnePole rumbleA, rumbleB;
    rumbleA.Lowpass(90, kRate);
    rumbleB.Lowpass(90, kRate);
    drone.Lowpass(600, 0.8, kRate);
    double dronePhase = 0, whinePhase = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i);
        roar.Lowpass(ExpSweep(180, 3200, SmoothStep(0, 3.6, t)), 0.8, kRate);
        double value = roar.Process(jet.Signed());
        value += 5.0 * rumbleB.Process(rumbleA.Process(ground.Signed()));
        double droneFrequency = ExpSweep(45, 160, t / length);
        dronePhase = Advance(dronePhase, droneFrequency, kRate);
        value += 0.3 * drone.Process(SawBlep(dronePhase, droneFrequency / kRate));
        whinePhase = Advance(whinePhase, ExpSweep(500, 1900, SmoothStep(0.3, 3.8, t)), kRate);
        value += 0.06 * SmoothStep(0.3, 1.5, t) * std::sin(kTwoPi * whinePhase);
        double swell = 0.15 + 0.85 * SmoothStep(0, 1.8, t);
        sound.samples[i] = static_cast<float>(value * swell * EdgeFade(t, length, 0.02, 0.8));
    }
    return sound;
}

Mono Laser() {
    Mono sound(kRate, 0.38);
    const double length = sound.Seconds(sound.samples.size());
    Biquad edge;
    edge.Lowpass(3000, 0.7, kRate);
    double carrier = 0, modulator = 0, buzz = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i);
        // A falling pitch, frequency-modulated while it is bright, with a buzz an octave
        // under it.
        double frequency = ExpSweep(2600, 220, t / 0.28);
        carrier = Advance(carrier, frequency, kRate);
        modulator = Advance(modulator, frequency * 1.5, kRate);
        buzz = Advance(buzz, frequency * 0.5, kRate);
        double index = 1.3 * std::exp(-t / 0.1);
        double zap = std::sin(kTwoPi * carrier + index * std::sin(kTwoPi * modulator));
        zap += 0.25 * edge.Process(SquareBlep(buzz, frequency * 0.5 / kRate));
        sound.samples[i] = static_cast<float>(zap * AttackDecay(t, 0.002, 0.08) * EdgeFade(t, length, 0, 0.03));
    }
    return sound;
}

namespace {

struct Blast {
    double length;
    double cutoffStart, cutoffEnd, cutoffDecay; // the body's lowpass closing
    double bodyDecay;
    double thump, thumpFrom, thumpTo; // the pressure wave under it
    double crackle, crackleBand;      // sparks or stones
    double debris;                    // metal ringing
    double tail, tailDecay;           // the rumble that rolls on
    uint32_t seed;
};

Mono Explosion(const Blast& blast) {
    Mono sound(kRate, blast.length);
    Noise noise(blast.seed), sparks(blast.seed * 2654435761u), rumble(blast.seed ^ 0x7A11u);
    Biquad body, spark;
    spark.Bandpass(blast.crackleBand, 2.0, kRate);
    OnePole tailA, tailB;
    tailA.Lowpass(140, kRate);
    tailB.Lowpass(140, kRate);
    struct Partial {
        double frequency, amplitude, decay;
    };
    const Partial metal[] = {{287, 1.0, 0.5}, {611, 0.7, 0.4}, {1043, 0.5, 0.3}, {1597, 0.35, 0.2}};
    double thumpPhase = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i);
        double white = noise.Signed();
        double crack = white * std::exp(-t / 0.006);
        body.Lowpass(blast.cutoffEnd + (blast.cutoffStart - blast.cutoffEnd) * std::exp(-t / blast.cutoffDecay), 0.9, kRate);
        double value = 0.6 * crack + body.Process(white) * AttackDecay(t, 0.004, blast.bodyDecay);
        thumpPhase = Advance(thumpPhase, blast.thumpTo + (blast.thumpFrom - blast.thumpTo) * std::exp(-t / 0.08), kRate);
        value += blast.thump * std::sin(kTwoPi * thumpPhase) * AttackDecay(t, 0.003, 0.22);
        // Sparse impulses, fewer as the blast dies.
        double impulse = sparks.Unit() < 0.02 * std::exp(-t / 0.5) ? sparks.Signed() * 8.0 : 0.0;
        value += blast.crackle * spark.Process(impulse);
        if (blast.debris > 0)
            for (const Partial& partial : metal)
                value += blast.debris * partial.amplitude * std::sin(kTwoPi * partial.frequency * t) *
                         AttackDecay(t - 0.01, 0.005, partial.decay);
        value += blast.tail * 6.0 * tailB.Process(tailA.Process(rumble.Signed())) * AttackDecay(t, 0.05, blast.tailDecay);
        sound.samples[i] = static_cast<float>(value * EdgeFade(t, blast.length, kOnset, 0.25));
    }
    return sound;
}

} // namespace

Mono ExplosionUfo() {
    return Explosion({2.2, 6000, 250, 0.35, 0.45, 0.9, 75, 35, 0.5, 2500, 0.35, 1.0, 0.9, 0xE7B1A5u});
}

Mono ExplosionGround() {
    return Explosion({1.8, 2800, 150, 0.25, 0.35, 1.3, 60, 28, 0.35, 1200, 0.0, 1.2, 0.7, 0x6A0D1Eu});
}

Mono PlayerHit() {
    Mono sound(kRate, 0.6);
    const double length = sound.Seconds(sound.samples.size());
    Noise noise(0x417B17u);
    Biquad strike;
    strike.Bandpass(3500, 0.8, kRate);
    // Inharmonic partials: struck plate, not a note.
    struct Partial {
        double frequency, amplitude, decay;
    };
    const Partial clang[] = {{520, 0.5, 0.22}, {1193, 0.35, 0.15}, {1877, 0.25, 0.1}, {2960, 0.18, 0.06}, {4130, 0.1, 0.04}};
    double thumpPhase = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i);
        double value = 1.5 * strike.Process(noise.Signed()) * std::exp(-t / 0.008);
        for (const Partial& partial : clang)
            value += partial.amplitude * std::sin(kTwoPi * partial.frequency * t) * AttackDecay(t, 0.0005, partial.decay);
        thumpPhase = Advance(thumpPhase, 90 + 60 * std::exp(-t / 0.02), kRate);
        value += 0.6 * std::sin(kTwoPi * thumpPhase) * AttackDecay(t, 0.001, 0.05);
        sound.samples[i] = static_cast<float>(value * EdgeFade(t, length, kOnset, 0.08));
    }
    return sound;
}

Mono Teleport() {
    Mono sound(kRate, 1.6);
    const double length = sound.Seconds(sound.samples.size());
    Noise noise(0x7E1E9027u);
    Biquad air;
    const double bases[] = {330, 495, 660, 990, 1320};
    double phases[5] = {};
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i), value = 0;
        // A chord rising over an octave and a half, each voice trembling at its own rate.
        double rise = ExpSweep(1, 3, SmoothStep(0, 1.4, t));
        for (int k = 0; k < 5; ++k) {
            phases[k] = Advance(phases[k], bases[k] * rise, kRate);
            double tremolo = 0.6 + 0.4 * std::sin(kTwoPi * (14 + 3 * k) * t);
            value += 0.3 / std::sqrt(k + 1.0) * tremolo * std::sin(kTwoPi * phases[k]);
        }
        air.Bandpass(ExpSweep(1200, 7000, t / length), 4, kRate);
        value += 1.2 * air.Process(noise.Signed());
        double shape = SmoothStep(0, 0.25, t) * (1 - SmoothStep(1.0, length, t));
        sound.samples[i] = static_cast<float>(value * shape);
    }
    return sound;
}

Mono Dissolve() {
    Mono sound(kRate, 1.6);
    const double length = sound.Seconds(sound.samples.size());
    Noise noise(0xD155017Eu), grains(0x6A41u);
    Biquad fizz;
    const double bases[] = {660, 990, 1320};
    double phases[3] = {};
    double grain = 0, grainTarget = 0;
    const double grainFall = std::exp(-1.0 / (0.004 * kRate));
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        double t = sound.Seconds(i), fraction = t / length;
        // Noise in a falling band, chopped into grains that thin out. Each grain rises over
        // about a millisecond, so it sparkles without clicking.
        if (grains.Unit() < 0.006 * (1 - fraction))
            grainTarget = 0.4 + 0.6 * grains.Unit();
        grainTarget *= grainFall;
        grain += 0.05 * (grainTarget - grain);
        fizz.Bandpass(ExpSweep(4500, 350, fraction), 3, kRate);
        double value = 3.0 * grain * fizz.Process(noise.Signed());
        // Under it a chord sinking two octaves, its tremolo slowing.
        double fall = ExpSweep(1, 0.25, fraction);
        for (int k = 0; k < 3; ++k) {
            phases[k] = Advance(phases[k], bases[k] * fall, kRate);
            value += 0.18 * std::sin(kTwoPi * phases[k]) * (0.5 + 0.5 * std::sin(kTwoPi * 22 * fall * t));
        }
        sound.samples[i] = static_cast<float>(value * AttackDecay(t, 0.05, 0.6) * EdgeFade(t, length, 0, 0.2));
    }
    return sound;
}

} // namespace effects
