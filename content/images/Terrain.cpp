// Ground textures. Every cell of the canyon floor shows the whole "Ground.1" texture and
// the hills repeat theirs, so both tile without a seam: the noise repeats every 256
// pixels. The canyon is dusty ochre rock with cracks; the hills are darker, greener
// scrub on rust.
#include "content/images/Atlas.h"
#include "content/images/Noise.h"
#include "content/images/Pictures.h"

#include <cmath>

namespace {

const int kSide = 256;

Canvas CanyonFloor() {
    Canvas c(kSide, kSide, 0);
    c.Shade(0, 0, kSide, kSide, [](int x, int y) {
        const float broad = FractalNoise(x, y, 64, 4, 201, kSide);
        const float grit = Hash01(x, y, 202);
        // Cracks: thin valleys of a ridged noise.
        const float ridge = std::fabs(FractalNoise(x, y, 64, 3, 203, kSide) - 0.5f) * 2;
        const float crack = ridge < 0.025f ? 0.7f + ridge * 12 : 1.0f;
        const float layer = 0.5f + 0.5f * std::sin((y + broad * 40) * 6.2832f / 64);
        unsigned colour = Mix(Rgb(150, 104, 62), Rgb(200, 150, 92), broad);
        colour = Mix(colour, Rgb(172, 92, 50), layer * 0.25f);
        return Scale(colour, crack * (0.88f + 0.2f * grit));
    });
    // Pebbles, placed so that they wrap around the edges.
    SeededRandom random(204);
    for (int i = 0; i < 90; ++i) {
        const float x = random.Range(0, kSide), y = random.Range(0, kSide), r = random.Range(1.0f, 2.6f);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                c.FillCircle(x + dx * kSide + 0.8f, y + dy * kSide + 0.8f, r, 0x60301808);
                c.FillCircle(x + dx * kSide, y + dy * kSide, r, Rgb(196, 160, 118));
            }
    }
    return c;
}

Canvas Hills() {
    Canvas c(kSide, kSide, 0);
    c.Shade(0, 0, kSide, kSide, [](int x, int y) {
        const float broad = FractalNoise(x, y, 128, 5, 301, kSide);
        const float scrub = FractalNoise(x, y, 16, 2, 302, kSide);
        const float grit = Hash01(x, y, 303);
        unsigned colour = Mix(Rgb(118, 64, 38), Rgb(150, 96, 56), broad);
        if (scrub > 0.58f) colour = Mix(colour, Rgb(92, 98, 52), std::fmin(1.0f, (scrub - 0.58f) * 5));
        return Scale(colour, 0.85f + 0.25f * grit * (0.5f + broad));
    });
    return c;
}

} // namespace

bool AddTerrainImages(ContentSet& set) {
    Atlas canyon("world", "Ground.Canyon", "images\\canyon.bmp", kSide, kSide, Atlas::Storage::kBmp24);
    canyon.PlaceAt("Ground.1", CanyonFloor(), 0, 0);
    bool ok = canyon.Write(set);
    // "Hills" is an image of its own name, with no section.
    Atlas hills("world", "Hills", "images\\hills.bmp", kSide, kSide, Atlas::Storage::kBmp24);
    hills.Paint(Hills(), 0, 0);
    return hills.Write(set) && ok;
}
