#pragma once
// Measures for judging the generated sounds without listening: levels, and whether a loop's
// end runs on into its start. Written apart from the tool's own level code, so a fault in
// one does not hide in the other.
#include <string>
#include <vector>

namespace AudioMeasures {

// A RIFF WAVE file as read by its chunks; valid only when it is well formed.
struct Wave {
    bool valid = false;
    std::string error;
    unsigned format = 0, channels = 0, rate = 0, bitsPerSample = 0;
    std::vector<double> samples; // the first channel, -1..1
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};
Wave ReadWave(const std::vector<unsigned char>& bytes);

double Decibels(double level);
double Peak(const std::vector<double>& samples);
// RMS of samples [first, first + count).
double Rms(const std::vector<double>& samples, size_t first, size_t count);
// The RMS of the loudest window, windows stepped by a fifth of their length.
double LoudestRms(const std::vector<double>& samples, size_t window);

// How far the step from the last sample to the first stands out among the loop's own
// steps: the seam's step divided by the 99.9th percentile of the steps inside. A loop
// that runs on has a ratio about 1 or below.
double SeamRatio(const std::vector<double>& loop);

} // namespace AudioMeasures
