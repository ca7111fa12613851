#pragma once
// The room the title music sits in: an echo that bounces between the speakers and a large
// reverb. Both are linear and keep no clock of their own, which is what lets the music
// fold its tail back onto its start and loop without a seam.
#include <cstddef>
#include <vector>

namespace synth {

class PingPongEcho {
public:
    // delaySamples between repeats; each repeat is feedback times the last and loses its
    // top above tone Hz.
    PingPongEcho(std::size_t delaySamples, double feedback, double tone, int rate);
    // Adds the echo of (left, right) to them.
    void Process(double& left, double& right);

private:
    std::vector<float> m_left, m_right;
    std::size_t m_index = 0;
    double m_feedback, m_toneCoefficient, m_toneLeft = 0, m_toneRight = 0;
};

// Parallel damped combs into series allpasses for each side, the right side's lines a
// little longer so the two sides decorrelate.
class Reverb {
public:
    // size 0..1 sets the decay, damping 0..1 how fast the highs die.
    Reverb(int rate, double size, double damping);
    // The wet sound of a mono send.
    void Process(double send, double& left, double& right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        double store = 0;
        double Process(double input, double feedback, double damping);
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t index = 0;
        double Process(double input);
    };
    Comb m_combs[2][8];
    Allpass m_allpasses[2][4];
    double m_feedback, m_damping;
};

} // namespace synth
