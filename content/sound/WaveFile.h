#pragma once
// RIFF WAVE files as the sound plug-in loads them: PCM, 16-bit, mono.
#include "content/sound/Synth.h"

#include <vector>

// Samples beyond -1..1 are clipped.
std::vector<unsigned char> EncodeWave(const synth::Mono& sound);
