/*
 * Builds smooth noise in three layers: a hash gives each lattice point a fixed value, ValueNoise
 * blends the four points around a position, and FractalNoise sums ever finer layers of that.
 * Nothing is stored between calls, so equal arguments give equal pictures.
 */
#include "content/images/Noise.h"

#include <cmath>

float Hash01(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, and the largest, 0xFFFFFF, gives exactly 1.
    return (h & 0xFFFFFF) / 16777215.0f;
}

float ValueNoise(float x, float y, float cell, uint32_t seed, int period) {
    const float fx = x / cell, fy = y / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    // Eases the blend so that its slope is zero at the lattice points, which hides the cell
    // borders.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // The lattice repeats every period / cell points.
    const int cells = period ? static_cast<int>(std::lround(period / cell)) : 0;
    auto at = [&](int ix, int iy) {
        if (cells > 0) {
            // The remainder of a negative number is negative, hence the second step: with 4 cells,
            // -1 becomes 3.
            ix = ((ix % cells) + cells) % cells;
            iy = ((iy % cells) + cells) % cells;
        }
        return Hash01(ix, iy, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float FractalNoise(float x, float y, float cell, int octaves, uint32_t seed, int period) {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves && cell >= 1; ++i) {
        sum += ValueNoise(x, y, cell, seed + static_cast<uint32_t>(i) * 7919u, period) * weight;
        total += weight;
        weight *= 0.5f;
        cell *= 0.5f;
    }
    // Dividing by the weights used keeps the sum within 0 to 1, even when the loop stops early at
    // cells under one pixel.
    return total > 0 ? sum / total : 0;
}
