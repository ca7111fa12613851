#pragma once
// The game's sound effects, each synthesised at its own level: the caller matches the
// levels before writing them.
#include "content/sound/Synth.h"

namespace effects {

// Every effect but the motor: the rate the sound plug-in mixes at.
constexpr int kRate = 22050;
// The motor is retuned around this rate by the game, (gear + 60) * 128 Hz, so it is
// recorded at it: gear 4 plays it as made.
constexpr int kMotorRate = 8192;
// The shortest rise an effect starts with: a struck sound keeps its snap, but the first
// sample is not a step out of silence.
constexpr double kOnset = 0.001;

// The screens and the cockpit.
synth::Mono Button();       // a short click
synth::Mono Select();       // a soft two-note blip
synth::Mono Alarm();        // a two-tone warning
synth::Mono ShutterClose(); // a whoosh closing on a metal clunk

// The world.
synth::Mono LiftOff();         // a roar that rises for the climb
synth::Mono Laser();           // a falling zap
synth::Mono ExplosionUfo();    // a bright blast with metal debris and a long tail
synth::Mono ExplosionGround(); // a duller, deeper blast with falling dirt
synth::Mono PlayerHit();       // a metallic clang
synth::Mono Teleport();        // a rising shimmer
synth::Mono Dissolve();        // a falling fizz

// Loops, played on the loop channels: each is exactly one second whose end runs on into
// its start.
synth::Mono Motor(); // the rover's engine hum, at kMotorRate
synth::Mono Turn();  // the servo whine of the rover turning

} // namespace effects
