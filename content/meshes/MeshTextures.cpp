/*
 * Paints the mesh textures pixel by pixel. AtlasTexture turns the shared UV regions into pixel
 * boxes and fills each with its material, a base coat first and then marks that darken or blend
 * over it. Noise depends only on seed and position, while one ContentRandom is handed from painter
 * to painter for plate sizes, scorch spots and lamp colours, so the order of those calls decides
 * what each one draws. PlanetTexture and DebrisTexture fill canvases of their own, outside the
 * atlas layout.
 */
#include "MeshTextures.h"

#include "content/Random.h"

#include <algorithm>
#include <cmath>

namespace Atlas {
// Interpolates between the region's edges: Part(kDetail, 0, 0, 1, 0.4) keeps u 0.5 to 1 and
// narrows v to 0 to 0.2.
UVRect Part(const UVRect& r, float a0, float b0, float a1, float b1) {
    return {r.u0 + (r.u1 - r.u0) * a0, r.v0 + (r.v1 - r.v0) * b0, r.u0 + (r.u1 - r.u0) * a1, r.v0 + (r.v1 - r.v0) * b1};
}
} // namespace Atlas

namespace {

// Smooth value noise in [0, 1] over a lattice of the given cell size; tiles at period.
float Noise(uint32_t seed, float x, float y, float cell, int period = 1 << 20) {
    auto lattice = [&](int ix, int iy) {
        // The remainder of a negative index is negative in C++, so the period is added and the
        // remainder taken again: -1 with period 32 becomes 31.
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        uint32_t h = seed ^ (uint32_t(ix) * 374761393u) ^ (uint32_t(iy) * 668265263u);
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    float fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // Smoothstep flattens the slope at lattice points, so cell borders don't show as creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// The weights add up to 1, which keeps the sum in [0, 1]. It uses seed to seed + 2.
float Grain(uint32_t seed, float x, float y) {
    return 0.5f * Noise(seed, x, y, 16) + 0.3f * Noise(seed + 1, x, y, 5) + 0.2f * Noise(seed + 2, x, y, 2);
}

struct Box {
    int x, y, w, h;
};
// At size 256 kDark becomes x 0, y 128, w 128, h 64. Fractions of a pixel are cut off.
Box RegionBox(const UVRect& r, int size) {
    return {int(r.u0 * size), int(r.v0 * size), int((r.u1 - r.u0) * size), int((r.v1 - r.v0) * size)};
}

void Rivets(Canvas& c, const Box& b, int step, unsigned colour) {
    for (int x = b.x + step / 2; x < b.x + b.w; x += step) {
        c.FillCircle(x + 0.5f, b.y + 2.5f, 1.1f, Scale(colour, 0.55f));
        c.FillCircle(x + 0.2f, b.y + 2.2f, 0.5f, Scale(colour, 1.5f));
    }
}

// Irregular plates with panel lines, rivets along the seams, grime from the bottom up.
void Plating(Canvas& c, const Box& b, unsigned base, uint32_t seed, ContentRandom& random, float grime) {
    c.Shade(b.x, b.y, b.w, b.h, [&](int x, int y) {
        float g = Grain(seed, float(x), float(y));
        // Squared, so grime stays faint in the upper part and gathers near the bottom edge.
        float down = float(y - b.y) / b.h;
        return Scale(base, 0.78f + 0.4f * g - grime * down * down * 0.45f);
    });
    int y = b.y;
    while (y < b.y + b.h) {
        // Row height and plate width must stay above zero or these loops never end. A box 64 high
        // gives bounds of 12 and 21.
        int rowH = random.Between(b.h / 5, b.h / 3);
        int x = b.x;
        while (x < b.x + b.w) {
            int w = random.Between(b.w / 5, b.w / 2);
            float tone = random.Range(0.9f, 1.1f);
            // Multiplies the grain already painted, so the base coat must come first. The last
            // plate is cut to the box, and the one-pixel inset leaves room for the seams.
            c.Shade(x + 1, y + 1, std::min(w, b.x + b.w - x) - 1, std::min(rowH, b.y + b.h - y) - 1, [&](int px, int py) {
                return Scale(c.Get(px, py), tone);
            });
            c.FillRect(x, y, 1, std::min(rowH, b.y + b.h - y), Scale(base, 0.4f));
            // Only the top edge and width matter to Rivets; a plate 7 pixels wide or less gets
            // none.
            Rivets(c, {x + 2, y, std::min(w, b.x + b.w - x) - 4, rowH}, 7, base);
            x += w;
        }
        c.FillRect(b.x, y, b.w, 1, Scale(base, 0.38f));
        c.FillRect(b.x, y + 1, b.w, 1, Scale(base, 1.18f));
        y += rowH;
    }
}

void Scorch(Canvas& c, const Box& b, ContentRandom& random, int count) {
    for (int i = 0; i < count; ++i) {
        float cx = b.x + random.Range(0, float(b.w)), cy = b.y + random.Range(0, float(b.h)), r = random.Range(5, 16);
        for (int y = int(cy - r); y <= int(cy + r); ++y)
            for (int x = int(cx - r); x <= int(cx + r); ++x) {
                // Clips the round mark to its own region, as neighbouring materials share the
                // canvas.
                if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) continue;
                float d = std::hypot(x - cx, y - cy) / r;
                // Fades with the square of the distance left: 0.8 at the centre, 0.2 at half the
                // radius.
                if (d < 1) c.Blend(x, y, 0xFF100C08, (1 - d) * (1 - d) * 0.8f);
            }
    }
}

void Lamps(Canvas& c, const Box& b, const TexturePalette& p, ContentRandom& random) {
    c.FillRect(b.x, b.y, b.w, b.h, Scale(p.dark, 0.9f));
    // A row of windows above a row of small lamps, framed by trim.
    c.FillRect(b.x, b.y + 4, b.w, b.h / 2 - 6, Scale(p.trim, 0.8f));
    // In a box 128 wide, windows start at offsets 4, 20 and so on up to 100; one at 116 would fail
    // the margin test.
    for (int x = b.x + 4; x + 12 < b.x + b.w; x += 16) {
        c.FillRect(x, b.y + 7, 10, b.h / 2 - 12, Mix(p.glass, 0xFF000000, 0.3f));
        c.FillRect(x, b.y + 7, 10, 2, Scale(p.glass, 1.6f));
    }
    for (int x = b.x + 6; x < b.x + b.w; x += 10) {
        unsigned lamp = random.Below(4) == 0 ? p.glow : p.lamp;
        float cy = b.y + b.h * 0.75f;
        // Halo, lamp and highlight are drawn from largest to smallest, each over the last.
        c.FillCircle(x + 0.5f, cy, 4.5f, WithAlpha(lamp, 60));
        c.FillCircle(x + 0.5f, cy, 2.2f, lamp);
        c.FillCircle(x, cy - 0.6f, 0.9f, 0xFFFFFFFF);
    }
    c.FillRect(b.x, b.y, b.w, 2, Scale(p.trim, 1.2f));
    c.FillRect(b.x, b.y + b.h - 2, b.w, 2, Scale(p.trim, 0.5f));
}

void Details(Canvas& c, const Box& b, const TexturePalette& p, uint32_t seed) {
    // Offsets below are mostly in pixels: at size 256 the vents end at row 45, above the hazard
    // band at 58 and the grille at 78.
    c.Shade(b.x, b.y, b.w, b.h, [&](int x, int y) { return Scale(p.trim, 0.75f + 0.35f * Grain(seed + 7, float(x), float(y))); });
    // Vents.
    for (int row = 0; row < 3; ++row)
        for (int x = b.x + 6; x < b.x + b.w - 6; x += 6)
            c.FillRect(x, b.y + 8 + row * 14, 3, 9, Scale(p.dark, 0.45f));
    // A hazard band.
    const int hy = b.y + b.h / 2 - 6;
    // x + y is constant along a diagonal, so the stripes slant and change colour every 6 pixels.
    c.Shade(b.x, hy, b.w, 14, [&](int x, int y) { return ((x + y) / 6) % 2 ? 0xFF1A1A18u : Mix(0xFFD8A820u, p.plate, 0.25f); });
    // A grille and a hatch with its handle.
    const int gy = b.y + b.h / 2 + 14;
    c.FillRect(b.x + 6, gy, b.w / 2 - 10, b.h / 2 - 20, Scale(p.dark, 0.6f));
    for (int y = gy + 2; y < gy + b.h / 2 - 22; y += 4) c.FillRect(b.x + 8, y, b.w / 2 - 14, 1, Scale(p.trim, 1.1f));
    c.RoundRectOutline(float(b.x + b.w / 2 + 4), float(gy), float(b.w / 2 - 10), float(b.h / 2 - 20), 4, 1.5f, Scale(p.trim, 0.45f));
    c.FillRect(b.x + b.w * 3 / 4 - 6, gy + b.h / 4 - 12, 12, 3, Scale(p.trim, 1.4f));
}

} // namespace

Canvas AtlasTexture(const TexturePalette& p, uint32_t seed, int size) {
    Canvas c(size, size, 0xFF000000);
    // Shared by the painters below: an extra draw in one changes the regions painted after it.
    ContentRandom random(seed);
    const Box plate = RegionBox(Atlas::kPlate, size), detail = RegionBox(Atlas::kDetail, size), dark = RegionBox(Atlas::kDark, size);
    const Box lights = RegionBox(Atlas::kLights, size), glass = RegionBox(Atlas::kGlass, size), glow = RegionBox(Atlas::kGlow, size);
    const Box rust = RegionBox(Atlas::kRust, size);

    Plating(c, plate, p.plate, seed, random, 0.8f);
    // Must follow Plating, whose base coat would cover the marks.
    Scorch(c, plate, random, 3);
    Details(c, detail, p, seed);
    Plating(c, dark, p.dark, seed + 3, random, 0.3f);
    Scorch(c, dark, random, 4);
    Lamps(c, lights, p, random);
    c.Shade(glass.x, glass.y, glass.w, glass.h, [&](int x, int y) {
        float t = float(y - glass.y) / glass.h;
        // A slanted highlight that moves 0.7 pixels right per row and fades out 5 pixels to either
        // side.
        float streak = std::max(0.0f, 1 - std::fabs(float(x - glass.x) - (y - glass.y) * 0.7f - glass.w * 0.3f) / 5);
        return Mix(Mix(Scale(p.glass, 1.3f), Scale(p.glass, 0.45f), t), 0xFFFFFFFF, streak * 0.6f);
    });
    c.Shade(glow.x, glow.y, glow.w, glow.h, [&](int x, int y) {
        // The blend reaches its limit at d = 0.83, which at size 256 is 32 pixels from the centre,
        // the middle of each side.
        float d = std::hypot(x - glow.x - glow.w * 0.5f, y - glow.y - glow.h * 0.5f) / (glow.w * 0.6f);
        return Mix(0xFFFFFFFF, p.glow, std::min(1.0f, d * 1.2f));
    });
    Plating(c, rust, p.plate, seed + 5, random, 1.0f);
    c.Shade(rust.x, rust.y, rust.w, rust.h, [&](int x, int y) {
        float n = Noise(seed + 11, float(x), float(y), 9) * 0.7f + Noise(seed + 12, float(x), float(y), 3) * 0.3f;
        // Reads the plating just painted, so seams and rivets show through thin rust. Rust starts
        // at n = 0.35 and has weight 0.27 at 0.5.
        unsigned here = c.Get(x, y);
        if (n > 0.78f) return Scale(p.dark, 0.35f); // eaten through
        return Mix(here, p.rust, std::clamp((n - 0.35f) * 1.8f, 0.0f, 1.0f));
    });
    return c;
}

Canvas PlanetTexture(uint32_t seed) {
    const int w = 256, h = 128;
    Canvas c(w, h, 0xFF000000);
    const unsigned bands[5] = {0xFFC89058, 0xFFA85A38, 0xFFD8B078, 0xFF8C4A30, 0xFFBC7C4C};
    c.Shade(0, 0, w, h, [&](int x, int y) {
        // Bands that wander with latitude, broken up by noise that wraps round the sphere.
        float lat = float(y) / h;
        float warp = Noise(seed, float(x), float(y), 24, w / 24 + 1) * 0.12f + Noise(seed + 1, float(x), float(y), 8, w / 8) * 0.04f;
        float band = (lat + warp) * 9;
        // The sum can pass 10, so the five colours run about twice from pole to pole; the
        // remainder keeps the index in range.
        int i = int(band) % 5;
        unsigned colour = Mix(bands[i], bands[(i + 1) % 5], band - std::floor(band));
        // 64 cells of 4 pixels span the full width of 256, so this layer meets itself at the seam.
        colour = Scale(colour, 0.8f + 0.35f * Noise(seed + 2, float(x), float(y), 4, w / 4));
        float pole = std::fabs(lat - 0.5f) * 2;
        // pole is 0 at the equator and 1 at the poles, where the haze reaches a weight of 0.72.
        if (pole > 0.82f) colour = Mix(colour, 0xFFE8DCC8, (pole - 0.82f) * 4);
        return colour;
    });
    ContentRandom random(seed);
    for (int i = 0; i < 30; ++i) {
        // Craters are centred at least 20 rows from the top and bottom, where the sphere narrows
        // to a point.
        float cx = random.Range(0, float(w)), cy = random.Range(20, float(h - 20)), r = random.Range(1.5f, 6);
        c.Ring(cx, cy, r, 1.2f, 0x60FFE8C8);
        c.FillCircle(cx + 0.6f, cy + 0.6f, r * 0.8f, 0x50301810);
    }
    return c;
}

Canvas DebrisTexture() {
    const int size = 128;
    Canvas c(size, size, 0xFFFFFFFF);
    // Faint streaks round the edges; the rays themselves map the white middle.
    c.Shade(0, 0, size, size, [&](int x, int y) {
        // The larger of the two offsets makes a square: pure white within 32 pixels of (58, 42),
        // then slowly darker.
        float d = std::max(std::fabs(x - 58.0f), std::fabs(y - 42.0f)) / 64.0f;
        return d < 0.5f ? 0xFFFFFFFFu : Scale(0xFFFFFFFFu, 1.0f - (d - 0.5f) * 0.5f);
    });
    return c;
}
