/*
 * Shades and edges the metal surfaces that the picture families share, and runs those families one
 * after another into one content set. The helpers draw straight into the caller's canvas, and
 * bevels and rivets go over what is already there, so the plate has to come first.
 */
#include "content/Generators.h"
#include "content/images/Noise.h"
#include "content/images/Pictures.h"

#include <algorithm>

void SteelPlate(Canvas& canvas, int x, int y, int w, int h, unsigned base, uint32_t seed) {
    // With x scaled by 0.15 and y by 3, a noise cell of 8 covers about 53 pixels across but under
    // 3 down.
    canvas.Shade(x, y, w, h, [&](int px, int py) {
        // Brushed: long horizontal streaks, a little grain, lighter towards the top.
        const float streak = FractalNoise(px * 0.15f, py * 3.0f, 8, 3, seed);
        const float grain = Hash01(px, py, seed + 1);
        const float light = 1.12f - 0.25f * static_cast<float>(py - y) / std::max(h, 1);
        return Scale(base, light * (0.86f + 0.2f * streak + 0.06f * grain));
    });
}

void Bevel(Canvas& canvas, int x, int y, int w, int h, int depth, bool raised) {
    const unsigned light = raised ? 0x70FFFFFF : 0x70000000, dark = raised ? 0x80000000 : 0x50FFFFFF;
    for (int i = 0; i < depth; ++i) {
        canvas.BlendRect(x + i, y + i, w - 2 * i, 1, light);
        // Starts one row lower, so that the top left corner is not blended twice.
        canvas.BlendRect(x + i, y + i + 1, 1, h - 2 * i - 1, light);
        canvas.BlendRect(x + i, y + h - 1 - i, w - 2 * i, 1, dark);
        canvas.BlendRect(x + w - 1 - i, y + i, 1, h - 2 * i - 1, dark);
    }
}

void Rivet(Canvas& canvas, float x, float y) {
    canvas.FillCircle(x + 0.5f, y + 0.5f, 1.8f, 0xA0000000);
    canvas.FillCircle(x, y, 1.5f, Rgb(170, 180, 190));
    canvas.FillCircle(x - 0.4f, y - 0.4f, 0.7f, Rgb(230, 235, 240));
}

bool GenerateImages(ContentSet& set) {
    bool ok = AddInterfaceImages(set);
    // The call stands left of && so that each family still runs after an earlier one has failed.
    ok = AddCockpitImages(set) && ok;
    ok = AddEffectImages(set) && ok;
    ok = AddTerrainImages(set) && ok;
    ok = AddTitleImages(set) && ok;
    return ok;
}
