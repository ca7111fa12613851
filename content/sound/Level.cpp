/*
 * Measures a sound's peak and its loudest stretch, then scales the samples in place by a single
 * gain, so the waveform keeps its shape.
 */
#include "content/sound/Level.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Peak(const std::vector<float>& samples) {
    double peak = 0;
    for (float sample : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

double LoudestWindowRms(const Mono& sound, double windowSeconds) {
    const std::vector<float>& samples = sound.samples;
    // At 22050 Hz the default 0.05 s gives 1102 samples; a shorter sound is measured whole.
    std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(sound.rate * windowSeconds));
    window = std::min(window, samples.size());
    if (window == 0)
        return 0;
    // A running sum of squares over the window, every position.
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window)
            sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        if (i + 1 >= window)
            loudest = std::max(loudest, sum);
    }
    return std::sqrt(std::max(loudest, 0.0) / window);
}

void MatchLevel(Mono& sound, double targetRms, double ceiling) {
    double rms = LoudestWindowRms(sound), peak = Peak(sound.samples);
    // Silent or empty sounds stay as they are, which also avoids dividing by zero.
    if (rms <= 0 || peak <= 0)
        return;
    // With RMS 0.1, peak 0.9, target 0.158 and ceiling 0.891 the gains are 1.58 and 0.99, and 0.99
    // wins.
    double gain = std::min(targetRms / rms, ceiling / peak);
    for (float& sample : sound.samples)
        sample = static_cast<float>(sample * gain);
}

} // namespace synth
