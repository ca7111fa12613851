#pragma once
// The content tool's own random numbers: a small seeded generator, so that every run
// writes the same bytes. The game's rand() is never used here, because its sequence
// differs between the C libraries the tool and the game are built with.
#include <cstdint>

class ContentRandom {
public:
    explicit ContentRandom(uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {
        if (m_state == 0)
            m_state = 0x6D2B79F5u;
        for (int i = 0; i < 4; ++i)
            Next();
    }

    // xorshift32: fast, and good enough for shapes and noise.
    uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // 0 to n - 1; 0 when n is 0.
    int Below(int n) { return n > 0 ? int(Next() % uint32_t(n)) : 0; }
    // lo to hi, both included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // [0, 1)
    float Unit() { return float(Next() >> 8) / 16777216.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t m_state;
};
