#pragma once
// Deterministic noise for the pictures: a hash of the lattice point and a seed, never
// the C library's generator. Period, when not 0, makes the noise tile every period
// pixels, for seamless textures.
#include <cstdint>

// A value from 0 to 1 for the integer point.
float Hash01(int x, int y, uint32_t seed);
// Smooth value noise from 0 to 1 at (x, y) in lattice cells of cell pixels.
float ValueNoise(float x, float y, float cell, uint32_t seed, int period = 0);
// Octaves of value noise, each of half the cell and half the weight; 0 to 1.
float FractalNoise(float x, float y, float cell, int octaves, uint32_t seed, int period = 0);

// A small seeded generator for placing things (stars, rocks, cracks).
class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0 to 1.
    float Unit() { return (Next() >> 8) / 16777216.0f; }
    float Range(float low, float high) { return low + (high - low) * Unit(); }

private:
    uint32_t state_;
};
