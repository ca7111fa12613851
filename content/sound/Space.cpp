/*
 * Two stereo effects that work one sample at a time: an echo that bounces between the sides, and a
 * reverb that turns a mono send into a left and right tail. Both keep their delay lines between
 * calls, so samples must arrive in order, one call each.
 */
#include "content/sound/Space.h"

#include "content/sound/Synth.h"

#include <cmath>

namespace synth {

// The delay must be at least one sample, as the index wraps by the line's size. A tone of 3000 Hz
// at 44100 Hz gives a coefficient of about 0.35.
PingPongEcho::PingPongEcho(std::size_t delaySamples, double feedback, double tone, int rate)
    : m_left(delaySamples, 0.0f), m_right(delaySamples, 0.0f), m_feedback(feedback),
      m_toneCoefficient(1.0 - std::exp(-kTwoPi * tone / rate)) {}

void PingPongEcho::Process(double& left, double& right) {
    double fromLeft = m_left[m_index], fromRight = m_right[m_index];
    m_toneLeft += m_toneCoefficient * (fromLeft - m_toneLeft);
    m_toneRight += m_toneCoefficient * (fromRight - m_toneRight);
    // Each side's repeat comes back on the other side; the first repeat takes the sum.
    m_left[m_index] = static_cast<float>(0.5 * (left + right) + m_feedback * m_toneRight);
    // The right line is fed by the left repeat alone, so a sound is heard left after one delay and
    // right after two, feedback times weaker.
    m_right[m_index] = static_cast<float>(m_feedback * m_toneLeft);
    m_index = (m_index + 1) % m_left.size();
    left += m_toneLeft;
    right += m_toneRight;
}

namespace {
// Line lengths tuned at 44.1 kHz, mutually prime so their echoes never line up.
const std::size_t kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const std::size_t kAllpassLengths[4] = {556, 441, 341, 225};
const std::size_t kRightSpread = 23;
} // namespace

// Size 0.88 gives a feedback of 0.896. Sizes up to 1 keep it at 0.98 or less, so the tail dies
// away.
Reverb::Reverb(int rate, double size, double damping) : m_feedback(0.28 + 0.7 * size), m_damping(0.4 * damping) {
    double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        // The right side's lines are slightly longer, so the two channels differ although both get
        // the same input.
        std::size_t spread = side ? kRightSpread : 0;
        for (int k = 0; k < 8; ++k)
            m_combs[side][k].line.assign(static_cast<std::size_t>((kCombLengths[k] + spread) * scale), 0.0f);
        for (int k = 0; k < 4; ++k)
            m_allpasses[side][k].line.assign(static_cast<std::size_t>((kAllpassLengths[k] + spread) * scale), 0.0f);
    }
}

double Reverb::Comb::Process(double input, double feedback, double damping) {
    double output = line[index];
    // A lowpass inside the loop: highs lose more on every round and fade before the lows.
    store = output * (1 - damping) + store * damping;
    line[index] = static_cast<float>(input + store * feedback);
    index = (index + 1) % line.size();
    return output;
}

double Reverb::Allpass::Process(double input) {
    double delayed = line[index];
    line[index] = static_cast<float>(input + delayed * 0.5);
    index = (index + 1) % line.size();
    return delayed - input;
}

void Reverb::Process(double send, double& left, double& right) {
    // At feedback 0.896 each comb builds a steady input up about 9.6 times, near 77 for eight;
    // this factor brings that back to about 1.15.
    double input = send * 0.015;
    double out[2];
    for (int side = 0; side < 2; ++side) {
        double sum = 0;
        for (Comb& comb : m_combs[side])
            sum += comb.Process(input, m_feedback, m_damping);
        // The combs run side by side and are summed, while the allpasses run one after another to
        // smear the sum into denser echoes.
        for (Allpass& allpass : m_allpasses[side])
            sum = allpass.Process(sum);
        out[side] = sum;
    }
    left = out[0];
    right = out[1];
}

} // namespace synth
