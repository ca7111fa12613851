// The 3D effects: the laser's glow, the sixteen frames of the explosion flash and the
// debris particle, all with true alpha.
#include "content/images/Atlas.h"
#include "content/images/Noise.h"
#include "content/images/Pictures.h"

#include <cmath>

namespace {

Canvas LaserGlow() {
    Canvas c(32, 32, 0x00FFFFFF);
    c.Shade(0, 0, 32, 32, [](int x, int y) {
        const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
        // Pixels at or past the 16-pixel rim get 0 before pow runs: a negative base with exponent
        // 2.2 gives NaN, which fmin would turn into full alpha. Near the centre the sum passes 1,
        // hence the clamp.
        const float a = d >= 1 ? 0 : std::pow(1 - d, 2.2f) + 0.6f * std::exp(-d * d * 40);
        return WithAlpha(0xFFFFFF, static_cast<int>(255 * std::fmin(1.0f, a)));
    });
    return c;
}

Canvas Debris() {
    Canvas c(16, 16, 0x00FFFFFF);
    c.FillPolygon({{3, 6}, {9, 2}, {14, 7}, {11, 14}, {4, 12}}, Rgb(120, 90, 60));
    c.FillPolygon({{9, 2}, {14, 7}, {9, 8}}, Rgb(190, 150, 100));
    c.FillCircle(7, 9, 2, Rgb(255, 170, 60));
    return c;
}

// Frame f of 16: a white-hot core swelling into an orange fireball that breaks up into
// smoke and fades.
Canvas ExplosionFrame(int f) {
    Canvas c(64, 64, 0x00FFFFFF);
    const float t = f / 15.0f;
    const float radius = 8 + 22 * std::sqrt(t);
    c.Shade(0, 0, 64, 64, [&](int x, int y) {
        const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
        const float d = std::hypot(dx, dy);
        const float turbulence = FractalNoise(x + f * 3.0f, y - f * 2.0f, 12, 3, 131);
        // The radius grows from 8 to 30 over the frames. Noise of 0.5 leaves it unchanged, while 0
        // and 1 would scale it by 0.75 and 1.25, which makes the rim ragged.
        const float edge = radius * (0.75f + 0.5f * turbulence);
        if (d > edge) return 0x00FFFFFFu;
        const float inner = d / edge;
        // The first term is gone once t passes 1 / 1.3, so from f = 12 (t = 0.8) heat is at most
        // 0.06 and the colour stays close to smoke.
        const float heat = std::fmax(0.0f, 1 - t * 1.3f) * (1 - inner) + (1 - t) * 0.3f;
        unsigned colour = heat > 0.7f   ? Mix(Rgb(255, 220, 120), Rgb(255, 255, 240), (heat - 0.7f) / 0.3f)
                          : heat > 0.35f ? Mix(Rgb(230, 90, 20), Rgb(255, 220, 120), (heat - 0.35f) / 0.35f)
                                         : Mix(Rgb(70, 60, 55), Rgb(230, 90, 20), heat / 0.35f);
        const float fade = std::fmin(1.0f, (1 - inner) * 3) * (1 - t * t * 0.85f) * (0.7f + 0.3f * turbulence);
        return WithAlpha(colour, static_cast<int>(255 * fade));
    });
    return c;
}

} // namespace

bool AddEffectImages(ContentSet& set) {
    Atlas fx("effects", "Atlas.Effects", "images\\effects.tga", 64, 64);
    fx.Place("Laser.Glow", LaserGlow());
    fx.Place("Deco.Debris", Debris());
    bool ok = fx.Write(set);

    Atlas explosion("effects", "Atlas.Explosion", "images\\explosion.tga", 256, 256);
    // Names count from 1 but cells from 0: f = 5 becomes Explosion.6 at (64, 64).
    for (int f = 0; f < 16; ++f)
        explosion.PlaceAt("Explosion." + std::to_string(f + 1), ExplosionFrame(f), 64 * (f % 4), 64 * (f / 4));
    // Write stands left of && so that this sheet is written even when the first one failed.
    return explosion.Write(set) && ok;
}
