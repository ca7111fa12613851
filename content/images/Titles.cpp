// The title lettering, the game-over lettering, the shutters that close over the screen
// and the splash picture: the planet Morvane rising over a canyon horizon.
#include "content/PngFile.h"
#include "content/font/TrueTypeFace.h"
#include "content/images/Atlas.h"
#include "content/images/Noise.h"
#include "content/images/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The alpha of a canvas spread by a box blur of radius r, twice (near a Gaussian).
std::vector<float> BlurredAlpha(const Canvas& mask, int r) {
    const int w = mask.Width(), h = mask.Height();
    std::vector<float> a(static_cast<size_t>(w) * h), t(a.size());
    for (int i = 0; i < w * h; ++i) a[i] = (mask.Pixels()[i] >> 24) / 255.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) sum += a[y * w + std::clamp(x + k, 0, w - 1)];
                t[y * w + x] = sum / (2 * r + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) sum += t[std::clamp(y + k, 0, h - 1) * w + x];
                a[y * w + x] = sum / (2 * r + 1);
            }
    }
    return a;
}

// Lettering in metal: a glow of glowColour, a dark rim, a face graded from top to bottom.
Canvas Lettering(const std::string& text, int width, int height, int size, unsigned top, unsigned bottom,
                 unsigned glowColour) {
    // The largest size up to size whose text fits with room for the glow.
    TrueTypeFace face;
    for (;; size -= 2) {
        TrueTypeFace trial;
        if (!trial.Open(TrueTypeFace::kSansBold, size)) break;
        if (trial.TextWidth(text) <= width - 16 || size <= 12) break;
    }
    face.Open(TrueTypeFace::kSansBold, size);
    Canvas mask(width, height, 0x00FFFFFF);
    const int baseline = (height + face.Ascender() - face.Descender()) / 2 + 2;
    mask.TextCentred(face, width / 2, baseline, text, 0xFFFFFFFF);
    const std::vector<float> glow = BlurredAlpha(mask, 5);
    const std::vector<float> rim = BlurredAlpha(mask, 1);
    const int capTop = baseline - size * 3 / 4;
    Canvas out(width, height, 0x00FFFFFF);
    out.Shade(0, 0, width, height, [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * width + x;
        const float fill = (mask.Get(x, y) >> 24) / 255.0f;
        const float edge = std::min(1.0f, rim[i] * 3.0f);
        const float halo = std::min(1.0f, glow[i] * 1.6f) * 0.75f;
        unsigned pixel = WithAlpha(glowColour, static_cast<int>(halo * 255));
        Canvas one(1, 1, pixel);
        one.Blend(0, 0, Rgb(16, 18, 24), edge);
        const float t = std::clamp(static_cast<float>(y - capTop) / (baseline - capTop), 0.0f, 1.0f);
        // A bright band just above the middle: the polished edge of the metal.
        unsigned metal = Mix(top, bottom, t);
        if (t > 0.42f && t < 0.5f) metal = Mix(metal, Rgb(255, 255, 255), 0.5f);
        one.Blend(0, 0, metal, fill);
        return one.Get(0, 0);
    });
    return out;
}

Canvas Title() {
    return Lettering("MORVANE DRANTH", 594, 90, 58, Rgb(220, 232, 244), Rgb(70, 96, 130), Rgb(255, 130, 40));
}

Canvas Shutter(bool top) {
    const int w = 256, h = 128;
    Canvas c(w, h, 0);
    c.Shade(0, 0, w, h, [&](int x, int y) {
        const float streak = FractalNoise(x, y * 8.0f, 32, 3, top ? 401 : 402, 256);
        const int rib = (top ? y : h - 1 - y) % 32;
        float light = rib < 2 ? 1.35f : rib > 29 ? 0.55f : 1.0f - 0.15f * (rib / 32.0f);
        // Grime gathers towards the lower edge of each rib.
        light *= 0.92f + 0.16f * streak;
        return Scale(Rgb(86, 98, 112), light);
    });
    // The meeting edge: hazard stripes that tile every 256 pixels.
    const int y0 = top ? h - 14 : 0;
    c.Shade(0, y0, w, 14, [&](int x, int y) {
        const bool dark = ((x + (top ? y : -y) + 512) / 16) % 2;
        return Scale(dark ? Rgb(30, 30, 30) : Rgb(214, 170, 40), 0.9f + 0.15f * Hash01(x, y, 403));
    });
    c.BlendRect(0, top ? h - 15 : 14, w, 1, 0x90000000);
    for (int x = 16; x < w; x += 64) Rivet(c, x, top ? h - 24.0f : 23.0f);
    return c;
}

unsigned SkyAt(int y) {
    const float t = y / 330.0f;
    if (t < 0.55f) return Mix(Rgb(8, 10, 30), Rgb(50, 36, 70), t / 0.55f);
    return Mix(Rgb(50, 36, 70), Rgb(214, 128, 70), std::min(1.0f, (t - 0.55f) / 0.45f));
}

Canvas Splash() {
    const int w = 640, h = 480;
    Canvas c(w, h, 0);
    c.Shade(0, 0, w, h, [](int, int y) { return SkyAt(y); });
    // Stars, fading into the dust of the lower sky.
    SeededRandom random(501);
    for (int i = 0; i < 260; ++i) {
        const float x = random.Range(0, w), y = random.Range(0, 280), b = random.Unit();
        const int alpha = static_cast<int>((1 - y / 280) * (80 + 175 * b * b));
        c.FillCircle(x, y, b > 0.93f ? 1.2f : 0.6f, WithAlpha(0xFFFFFF, alpha));
    }
    // Morvane: a banded rust and teal world, lit from the upper left, rising.
    const float pcx = 430, pcy = 318, pr = 150;
    c.Shade(0, 0, w, h, [&](int x, int y) {
        const float dx = (x + 0.5f - pcx) / pr, dy = (y + 0.5f - pcy) / pr;
        const float d2 = dx * dx + dy * dy;
        const unsigned sky = c.Get(x, y);
        if (d2 > 1.35f) return sky;
        if (d2 > 1) {
            // The thin atmosphere's glow around the rim.
            const float rim = std::pow(1 - (std::sqrt(d2) - 1) / 0.16f, 2.0f);
            return rim > 0 ? Mix(sky, Rgb(255, 170, 110), rim * 0.45f) : sky;
        }
        const float dz = std::sqrt(1 - d2);
        const float light = std::max(0.0f, -0.55f * dx - 0.45f * dy + 0.7f * dz);
        const float band = FractalNoise(x * 0.3f, (dy * 120 + FractalNoise(x, y, 40, 3, 502) * 30), 10, 4, 503);
        unsigned surface = Mix(Rgb(150, 72, 40), Rgb(220, 150, 90), band);
        const float sea = FractalNoise(x, y, 48, 4, 504);
        if (sea > 0.58f) surface = Mix(surface, Rgb(60, 110, 120), std::min(1.0f, (sea - 0.58f) * 6));
        const float shade = 0.08f + 0.95f * std::pow(light, 0.8f);
        const float edge = std::pow(1 - dz, 3.0f);
        return Mix(Scale(surface, shade), Rgb(255, 180, 130), edge * 0.35f * light);
    });
    // The canyon horizon: far mesas, then nearer ridges, then the floor.
    struct Ridge {
        float base, height, cell;
        unsigned colour;
        uint32_t seed;
    };
    const Ridge ridges[] = {{340, 60, 70, Rgb(120, 72, 70), 511},
                            {372, 70, 50, Rgb(92, 50, 40), 512},
                            {410, 80, 34, Rgb(58, 32, 26), 513}};
    for (const Ridge& ridge : ridges) {
        for (int x = 0; x < w; ++x) {
            // Flat-topped mesas: the noise is cut off above.
            float n = FractalNoise(x, 0, ridge.cell, 4, ridge.seed);
            n = std::min(n, 0.62f) / 0.62f;
            const float top = ridge.base - ridge.height * n;
            for (int y = static_cast<int>(top); y < h; ++y) {
                const float depth = (y - top) / 60.0f;
                unsigned rock = Scale(ridge.colour, 1.05f - std::min(0.35f, depth * 0.3f));
                rock = Scale(rock, 0.9f + 0.2f * Hash01(x, y, ridge.seed));
                // Strata.
                if (static_cast<int>(y + n * 12) % 9 == 0) rock = Scale(rock, 0.85f);
                c.Blend(x, y, rock, std::min(1.0f, y + 1 - top));
            }
        }
    }
    // Dust haze over the horizon.
    for (int y = 300; y < 420; ++y) c.BlendRect(0, y, w, 1, WithAlpha(Rgb(230, 150, 90), static_cast<int>(60 * std::sin((y - 300) / 120.0f * 3.14159f))));
    // The title, and its line beneath it: the bottom of the picture is left to the
    // splash screen's own line of text.
    c.Draw(Lettering("MORVANE DRANTH", 620, 110, 70, Rgb(236, 242, 250), Rgb(90, 120, 160), Rgb(255, 120, 40)), 10, 36);
    TrueTypeFace small;
    if (small.Open(TrueTypeFace::kSans, 13))
        c.TextCentred(small, w / 2, 160, "A salvage expedition to the canyons of Morvane", WithAlpha(Rgb(255, 220, 190), 200));
    return c;
}

} // namespace

bool AddTitleImages(ContentSet& set) {
    Atlas titles("screens", "Atlas.Titles", "images\\titles.tga", 512, 512);
    const Canvas title = Title();
    titles.Place("Title.1", title.Crop(0, 0, 256, 90));
    titles.Place("Title.2", title.Crop(256, 0, 256, 90));
    titles.Place("Title.3", title.Crop(512, 0, title.Width() - 512, 90));
    titles.Place("GameOver.1", Lettering("GAME", 200, 80, 60, Rgb(255, 220, 150), Rgb(170, 40, 20), Rgb(255, 60, 20)));
    titles.Place("GameOver.2", Lettering("OVER", 200, 80, 60, Rgb(255, 220, 150), Rgb(170, 40, 20), Rgb(255, 60, 20)));
    bool ok = titles.Write(set);

    Atlas shutters("screens", "Atlas.Shutters", "images\\shutters.bmp", 256, 256, Atlas::Storage::kBmp24);
    shutters.PlaceAt("Shutter.Top", Shutter(true), 0, 0);
    shutters.PlaceAt("Shutter.Bottom", Shutter(false), 0, 128);
    ok = shutters.Write(set) && ok;

    const Canvas splash = Splash();
    std::vector<unsigned char> png;
    if (!EncodePng(splash.Width(), splash.Height(), splash.Pixels(), false, png) ||
        !set.WriteFile("images\\2006_640x480.png", png)) {
        std::fprintf(stderr, "content: cannot write the splash picture\n");
        return false;
    }
    set.AddPicture({"images\\2006_640x480.png", splash.Width(), splash.Height(), splash.Pixels()});
    return ok;
}
