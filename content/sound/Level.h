#pragma once
// Loudness of the effects: each is set to the same loudness, measured as the RMS of its
// loudest 50 ms, so a click and an explosion sit at one level in the game's mix.
#include "content/sound/Synth.h"

namespace synth {

double Peak(const std::vector<float>& samples);
double LoudestWindowRms(const Mono& sound, double windowSeconds = 0.05);
// Scales the sound to targetRms, and down further where its peak would pass ceiling.
void MatchLevel(Mono& sound, double targetRms, double ceiling);

} // namespace synth
