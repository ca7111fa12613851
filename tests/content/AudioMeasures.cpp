#include "AudioMeasures.h"

#include <algorithm>
#include <cmath>

namespace AudioMeasures {

namespace {
unsigned Little(const std::vector<unsigned char>& bytes, size_t at, int count) {
    unsigned value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}
} // namespace

Wave ReadWave(const std::vector<unsigned char>& bytes) {
    Wave wave;
    auto tag = [&](size_t at, const char* text) { return std::equal(text, text + 4, bytes.begin() + at); };
    if (bytes.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE")) {
        wave.error = "no RIFF WAVE header";
        return wave;
    }
    if (Little(bytes, 4, 4) + 8 != bytes.size()) {
        wave.error = "the RIFF size is not the file's";
        return wave;
    }
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const size_t size = Little(bytes, at + 4, 4), body = at + 8;
        if (body + size > bytes.size()) {
            wave.error = "a chunk runs past the end";
            return wave;
        }
        if (tag(at, "fmt ") && size >= 16) {
            wave.format = Little(bytes, body, 2);
            wave.channels = Little(bytes, body + 2, 2);
            wave.rate = Little(bytes, body + 4, 4);
            const unsigned byteRate = Little(bytes, body + 8, 4), blockAlign = Little(bytes, body + 12, 2);
            wave.bitsPerSample = Little(bytes, body + 14, 2);
            if (blockAlign != wave.channels * wave.bitsPerSample / 8 || byteRate != wave.rate * blockAlign) {
                wave.error = "block align or byte rate disagree with the format";
                return wave;
            }
            haveFormat = true;
        } else if (tag(at, "data") && haveFormat && wave.bitsPerSample == 16 && wave.channels > 0) {
            const size_t frame = 2 * wave.channels;
            if (size % frame != 0) {
                wave.error = "the data is not whole frames";
                return wave;
            }
            for (size_t offset = 0; offset < size; offset += frame)
                wave.samples.push_back(static_cast<short>(Little(bytes, body + offset, 2)) / 32768.0);
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    wave.valid = haveFormat && haveData;
    if (!wave.valid) wave.error = haveFormat ? "no 16-bit data chunk" : "no format chunk before the data";
    return wave;
}

double Decibels(double level) { return level > 0 ? 20 * std::log10(level) : -999; }

double Peak(const std::vector<double>& samples) {
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double Rms(const std::vector<double>& samples, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first; i < first + count && i < samples.size(); ++i) sum += samples[i] * samples[i];
    return count ? std::sqrt(sum / count) : 0;
}

double LoudestRms(const std::vector<double>& samples, size_t window) {
    window = std::min(window, samples.size());
    double loudest = 0;
    const size_t step = std::max<size_t>(1, window / 5);
    for (size_t first = 0; first + window <= samples.size(); first += step)
        loudest = std::max(loudest, Rms(samples, first, window));
    return loudest;
}

double SeamRatio(const std::vector<double>& loop) {
    std::vector<double> steps;
    for (size_t i = 1; i < loop.size(); ++i) steps.push_back(std::fabs(loop[i] - loop[i - 1]));
    if (steps.empty()) return 0;
    std::sort(steps.begin(), steps.end());
    const double typical = steps[steps.size() * 999 / 1000];
    const double seam = std::fabs(loop.front() - loop.back());
    return typical > 0 ? seam / typical : seam > 0 ? 1e9 : 0;
}

} // namespace AudioMeasures
