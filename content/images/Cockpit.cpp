// The cockpit: the six screen frames and what the screens show, the static noise, the
// glass effects, and the module panel along the bottom, whose see-through parts (exact
// 0xFF00FF) are where the 3D view shows and a click fires.
#include "content/font/TrueTypeFace.h"
#include "content/images/Atlas.h"
#include "content/images/ImageFiles.h"
#include "content/images/Noise.h"
#include "content/images/Pictures.h"

#include <cmath>

namespace {

const unsigned kSteel = Rgb(74, 90, 110);
const unsigned kScreenDark = Rgb(8, 22, 16);
const unsigned kPhosphor = Rgb(110, 230, 140);

// One face, opened at the first call, serves all the lettering here. If the font cannot be opened,
// Render gives empty glyphs and the pictures are made without their texts.
const TrueTypeFace& SmallFace() {
    static TrueTypeFace face;
    if (!face.IsOpen()) face.Open(TrueTypeFace::kSansBold, 9);
    return face;
}

Canvas ScreenFrame() {
    Canvas c(106, 98, 0);
    SteelPlate(c, 0, 0, 106, 98, kSteel, 41);
    Bevel(c, 0, 0, 106, 98, 2, true);
    c.FillRect(4, 4, 102 - 4, 82, Rgb(10, 12, 14));
    Bevel(c, 3, 3, 102, 84, 1, false);
    // The label strip under the screen: a status light and two screws.
    c.FillRoundRect(10, 88, 30, 6, 2, Rgb(30, 36, 44));
    c.FillCircle(90, 91, 2.2f, Rgb(60, 200, 90));
    // The small pale disc sits 0.6 pixels up and left of the light's centre, as a highlight.
    c.FillCircle(89.4f, 90.4f, 0.8f, Rgb(200, 255, 210));
    Rivet(c, 52, 91);
    Rivet(c, 70, 91);
    return c;
}

// Made for 100 x 80 pictures, since the vignette is centred on (50, 40). It leaves the middle at
// full brightness and takes the corner (0, 0) down to 1 - 0.35 * 2 = 0.3. Odd rows are dimmed to
// 0.8 as scan lines, and the seed gives each screen its own grain.
void ScreenBackground(Canvas& c, uint32_t seed) {
    c.Shade(0, 0, c.Width(), c.Height(), [&](int x, int y) {
        const float scan = (y % 2) ? 0.8f : 1.0f;
        const float vignette = 1.0f - 0.35f * (std::pow(std::fabs(x - 50) / 50.0f, 3) + std::pow(std::fabs(y - 40) / 40.0f, 3));
        return Scale(kScreenDark, scan * vignette * (0.9f + 0.2f * Hash01(x, y, seed)));
    });
}

// Starts one step in, so no line falls on the left or top edge: step 10 on 100 x 80 gives columns
// 10 to 90 and rows 10 to 70. A step of 0 would never end the loops.
void Grid(Canvas& c, int step, unsigned colour) {
    for (int x = step; x < c.Width(); x += step) c.BlendRect(x, 0, 1, c.Height(), colour);
    for (int y = step; y < c.Height(); y += step) c.BlendRect(0, y, c.Width(), 1, colour);
}

Canvas TestPicture() {
    Canvas c(100, 80, 0);
    const unsigned bars[] = {Rgb(200, 200, 200), Rgb(200, 200, 40), Rgb(40, 200, 200), Rgb(40, 200, 40),
                             Rgb(200, 40, 200), Rgb(200, 40, 40), Rgb(40, 40, 200)};
    // Seven bars do not divide 100 evenly, so they start at 0, 14, 28, 42, 57, 71 and 85. Each is
    // 15 wide to leave no gap; the next bar paints over any overlap, and the last ends at exactly
    // 100.
    for (int i = 0; i < 7; ++i) c.FillRect(i * 100 / 7, 0, 100 / 7 + 1, 52, Scale(bars[i], 0.85f));
    c.Shade(0, 52, 100, 10, [](int x, int) { return Mix(Rgb(0, 0, 0), Rgb(230, 230, 230), x / 99.0f); });
    c.FillRect(0, 62, 100, 18, Rgb(20, 24, 30));
    c.Ring(50, 32, 22, 1.5f, 0xE0FFFFFF);
    c.Line(28, 32, 72, 32, 1, 0xC0FFFFFF);
    c.Line(50, 10, 50, 54, 1, 0xC0FFFFFF);
    c.TextCentred(SmallFace(), 50, 75, "NO SIGNAL", Rgb(220, 220, 220));
    // The scan lines come last so that they darken the circle and the lettering as well.
    for (int y = 0; y < 80; y += 2) c.BlendRect(0, y, 100, 1, 0x28000000);
    return c;
}

// The arrows meet edge to edge: 34 + 9 = 43, 43 + 16 = 59 and 59 + 9 = 68. The socket from x 31 to
// 71 thus leaves 3 pixels at either side, and a change to the sizes in MoveArrow must be followed
// here.
Canvas MovementScreen() {
    Canvas c(100, 80, 0);
    ScreenBackground(c, 51);
    Grid(c, 10, 0x18FFFFFF);
    c.Text(SmallFace(), 5, 11, "DRIVE", kPhosphor);
    // Sockets under the arrows drawn by the screen (left 34, forward/stop 43, right 59).
    c.RoundRectOutline(31, 24, 40, 24, 3, 1, WithAlpha(kPhosphor, 140));
    // Above its bar: the speed dots fill the bar from x 30.
    c.Text(SmallFace(), 28, 56, "SPEED", WithAlpha(kPhosphor, 200));
    c.RoundRectOutline(28, 58, 44, 8, 2, 1, WithAlpha(kPhosphor, 110));
    return c;
}

Canvas PowerScreen() {
    Canvas c(100, 80, 0);
    ScreenBackground(c, 52);
    c.Text(SmallFace(), 40, 12, "POWER", kPhosphor);
    // The bar grows from y 70 at x 20 to 30: a scale beside it.
    c.RoundRectOutline(17, 4, 16, 69, 2, 1, WithAlpha(kPhosphor, 150));
    // Seven ticks run from y 70 up to y 10, the even ones 7 pixels long and the odd ones 4.
    for (int i = 0; i <= 6; ++i) {
        const int y = 70 - i * 10;
        c.BlendRect(35, y, i % 2 ? 4 : 7, 1, WithAlpha(kPhosphor, 200));
    }
    c.Text(SmallFace(), 44, 30, "CELLS", WithAlpha(kPhosphor, 170));
    c.Text(SmallFace(), 44, 42, "OK", WithAlpha(kPhosphor, 230));
    // FillRect replaces pixels instead of blending, so the four cells carry alpha 60, 100, 140 and
    // 180 in the texture itself.
    for (int i = 0; i < 4; ++i) c.FillRect(44 + i * 12, 52, 9, 14, WithAlpha(kPhosphor, 60 + 40 * i));
    return c;
}

Canvas BonusScreen() {
    Canvas c(100, 80, 0);
    ScreenBackground(c, 53);
    // Five slots stand side by side from x 7 to 92. Inside its 1-pixel outline a slot of 17 leaves
    // 15, the size of the BonusIcon picture.
    for (int i = 0; i < 5; ++i) c.RoundRectOutline(7 + 17 * i, 7, 17, 17, 2, 1, WithAlpha(kPhosphor, 110));
    c.Text(SmallFace(), 5, 74, "BONUS FINDER", WithAlpha(kPhosphor, 210));
    c.RoundRectOutline(31, 33, 40, 16, 3, 1, WithAlpha(kPhosphor, 120));
    return c;
}

Canvas RadarScreen() {
    Canvas c(100, 80, 0);
    ScreenBackground(c, 54);
    // The dot's corner circles (45, 35) at radius 17: the dot's centre circles (47, 37).
    const float cx = 47.5f, cy = 37.5f;
    c.Shade(0, 0, 100, 80, [&](int x, int y) {
        const float a = std::atan2(y + 0.5f - cy, x + 0.5f - cx);
        // Adding 2.6 pi makes the angle positive before fmod, and sweep then runs from 0 to 1
        // clockwise, since y points down. Directly to the right a is 0 and sweep 0.3. The jump
        // from 1 back to 0 lies at -0.6 pi, a little left of straight up, and forms the bright
        // leading edge.
        const float sweep = std::fmod(a + 3.14159f * 2.6f, 3.14159f * 2) / (3.14159f * 2);
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // Squaring sweep gathers the glow near that edge; beyond 30 pixels the background is
        // returned unchanged.
        return d < 30 ? Mix(c.Get(x, y), Rgb(30, 120, 60), 0.5f * sweep * sweep) : c.Get(x, y);
    });
    for (float r : {9.0f, 18.0f, 27.0f}) c.Ring(cx, cy, r, 1, WithAlpha(kPhosphor, 130));
    // With the centre on half pixels, the cross hairs fill a single row and column instead of
    // smearing over two.
    c.Line(cx - 30, cy, cx + 30, cy, 1, WithAlpha(kPhosphor, 70));
    c.Line(cx, cy - 30, cx, cy + 30, 1, WithAlpha(kPhosphor, 70));
    c.FillPolygon({{cx - 3, cy + 4}, {cx + 3, cy + 4}, {cx, cy - 3}}, kPhosphor);
    c.Text(SmallFace(), 4, 10, "HULK", kPhosphor);
    return c;
}

// The size of 5 fixes the offset used in RadarScreen: half of it, 2.5, added to the corner (45,
// 35) gives the centre (47.5, 37.5).
Canvas RadarDot() {
    Canvas c(5, 5, 0x00FFFFFF);
    c.FillCircle(2.5f, 2.5f, 2.5f, Rgb(255, 90, 60));
    c.FillCircle(2.2f, 2.2f, 1.0f, Rgb(255, 220, 190));
    return c;
}

Canvas MapperTile(bool blocked) {
    Canvas c(16, 16, 0);
    if (blocked) {
        c.Shade(0, 0, 16, 16, [](int x, int y) {
            return Scale(Rgb(150, 96, 52), 0.7f + 0.4f * FractalNoise(x, y, 8, 3, 61, 16));
        });
        // The hatching starts left of the tile, at x -16, so that the slanted lines also fill its
        // upper left corner; the canvas clips the rest.
        for (int i = -16; i < 16; i += 5) c.Line(i, 16, i + 16, 0, 1, 0x40000000);
        Bevel(c, 0, 0, 16, 16, 1, true);
    } else {
        c.Fill(Rgb(12, 34, 22));
        // Lines on the top and left edges alone: tiles laid side by side then show one line
        // between them, not two.
        c.BlendRect(0, 0, 16, 1, WithAlpha(kPhosphor, 60));
        c.BlendRect(0, 0, 1, 16, WithAlpha(kPhosphor, 60));
    }
    return c;
}

// Any other kind would give an empty 16 x 9 picture.
Canvas MoveArrow(int kind) {
    // 0 left, 1 right (9 x 9), 2 forward, 3 stop (16 x 9). White: the screen tints them.
    const int w = kind < 2 ? 9 : 16;
    Canvas c(w, 9, 0x00FFFFFF);
    if (kind == 0) c.FillPolygon({{0.5f, 4.5f}, {8.5f, 0.5f}, {8.5f, 8.5f}}, 0xFFFFFFFF);
    if (kind == 1) c.FillPolygon({{8.5f, 4.5f}, {0.5f, 0.5f}, {0.5f, 8.5f}}, 0xFFFFFFFF);
    if (kind == 2) c.FillPolygon({{8, 0.5f}, {15, 8.5f}, {1, 8.5f}}, 0xFFFFFFFF);
    if (kind == 3) c.FillRoundRect(2, 1, 12, 7, 1.5f, 0xFFFFFFFF);
    return c;
}

// A circle as wide as its picture: the sides are full, and the four corner pixels, 2.12 from the
// centre, get a coverage of about 0.38, which rounds them.
Canvas SpeedDot() {
    Canvas c(4, 4, 0x00FFFFFF);
    c.FillCircle(2, 2, 2, 0xFFFFFFFF);
    return c;
}

Canvas BonusIcon() {
    Canvas c(15, 15, 0x00FFFFFF);
    c.FillPolygon({{2, 5}, {5, 1.5f}, {10, 1.5f}, {13, 5}, {7.5f, 13.5f}}, Rgb(255, 220, 90));
    // Repeats the top edge of the first shape and lies over it as a lighter facet.
    c.FillPolygon({{5, 1.5f}, {10, 1.5f}, {7.5f, 5}}, Rgb(255, 250, 200));
    return c;
}

Canvas ShatteredGlass() {
    Canvas c(100, 80, 0x00FFFFFF);
    // A fixed seed repeats the same break on every run. The numbers are drawn in sequence, so
    // adding, removing or reordering a Range call changes all the cracks and rings after it.
    SeededRandom random(71);
    const Point impact = {38, 30};
    for (int i = 0; i < 11; ++i) {
        const float a = i * 6.2832f / 11 + random.Range(-0.2f, 0.2f);
        std::vector<Point> crack = {impact};
        Point p = impact;
        for (int step = 0; step < 6; ++step) {
            const float len = random.Range(8, 16), bend = random.Range(-0.35f, 0.35f);
            // The bend is applied to the crack's first direction and does not build up, so the
            // line zigzags but keeps heading outward.
            p = {p.x + std::cos(a + bend) * len, p.y + std::sin(a + bend) * len};
            crack.push_back(p);
        }
        c.Polyline(crack, 1.2f, 0xD0E8F4FF);
    }
    // Uneven closed rings join the cracks; each corner's radius varies by a fifth, so a ring of 15
    // runs between 12 and 18.
    for (float r : {7.0f, 15.0f, 26.0f}) {
        std::vector<Point> ring;
        for (int k = 0; k < 14; ++k) {
            const float a = k * 6.2832f / 14, rr = r * random.Range(0.8f, 1.2f);
            ring.push_back({impact.x + std::cos(a) * rr, impact.y + std::sin(a) * rr});
        }
        c.Polyline(ring, 0.9f, 0x90E8F4FF, true);
    }
    c.FillCircle(impact.x, impact.y, 3.5f, 0xC0FFFFFF);
    // A frosting over the broken part of the pane, so that the break reads as glass. It
    // ends inside the picture: the cockpit scatters and turns the shards so that some hang
    // below the screen row, where a frosted rectangle's edges would show.
    c.Shade(0, 0, 100, 80, [&](int x, int y) {
        const unsigned pixel = c.Get(x, y);
        const int alpha = static_cast<int>(pixel >> 24);
        const float dx = x - impact.x, dy = y - impact.y;
        // Pixels touched by a crack keep their colour; clear ones within 34 pixels of the impact
        // get alpha 26, about a tenth.
        if (alpha || dx * dx + dy * dy > 34.0f * 34.0f) return pixel;
        return WithAlpha(0xC0D0E0, 26);
    });
    return c;
}

Canvas ScreenGlow() {
    Canvas c(100, 80, 0x00FFFFFF);
    c.Shade(0, 0, 100, 80, [](int x, int y) {
        // Distance to the nearest side as a share of the half size: near 0 at the rim and near 1
        // in the middle.
        const float ex = std::fmin(x + 0.5f, 99.5f - x) / 50.0f, ey = std::fmin(y + 0.5f, 79.5f - y) / 40.0f;
        // The glow decays quickly from the rim. At (4, 40) ex is 0.09, edge about 0.44 and the
        // resulting alpha 68; in the middle it is practically nothing.
        const float edge = std::exp(-std::fmin(ex, ey) * 9.0f);
        // A diagonal reflection across the upper left of the glass.
        const float band = x + y * 1.2f;
        // Half a sine wave across the band, zero at 20 and 48 and highest, 0.10, at 34. The colour
        // below uses five times this, so the brightest part is halfway to white.
        const float reflection = band > 20 && band < 48 ? 0.10f * std::sin((band - 20) / 28.0f * 3.14159f) : 0.0f;
        const float alpha = std::fmin(1.0f, edge * 0.6f + reflection);
        return WithAlpha(Mix(Rgb(160, 230, 190), Rgb(255, 255, 255), reflection * 5), static_cast<int>(alpha * 255));
    });
    return c;
}

Canvas LeftRightButton() {
    Canvas c(48, 17, 0);
    SteelPlate(c, 0, 0, 48, 17, Rgb(90, 104, 122), 81);
    Bevel(c, 0, 0, 48, 17, 2, true);
    c.FillRoundRect(14, 12, 20, 3, 1, Rgb(40, 48, 58));
    return c;
}

Canvas StaticNoise() {
    Canvas c(128, 128, 0);
    c.Shade(0, 0, 128, 128, [](int x, int y) {
        // A quarter of the noise comes from x / 2, which two neighbouring pixels share, so the
        // grain looks slightly stretched sideways.
        const float n = Hash01(x, y, 91) * 0.75f + Hash01(x / 2, y, 92) * 0.25f;
        // Brightness swings between 0.7 and 1.0 about every 14 rows, giving soft horizontal bands.
        const float band = 0.85f + 0.15f * std::sin(y * 0.45f);
        const int v = static_cast<int>(255 * n * band);
        return Rgb(v * 9 / 10, v, v * 9 / 10 + 20);
    });
    return c;
}

// The panel from screen y 374 to 479, all 640 pixels; see-through parts exact 0xFF00FF.
Canvas Panel() {
    Canvas c(640, 106, 0);
    SteelPlate(c, 0, 0, 640, 106, kSteel, 101);
    // Horizontal seams and the darker lower deck.
    c.BlendRect(0, 60, 640, 46, 0x30000000);
    c.BlendRect(0, 59, 640, 1, 0x50000000);
    c.BlendRect(0, 60, 640, 1, 0x30FFFFFF);
    // Vertical seams at x 159, 319, 479 and 639.
    for (int x = 0; x < 640; x += 160) c.BlendRect(x + 159, 0, 1, 106, 0x40000000);
    // Recessed sockets under the buttons, in panel coordinates.
    struct Socket {
        int x, y, w, h;
    };
    const Socket sockets[] = {{6, 9, 40, 30},    {66, 9, 40, 30},    {534, 9, 40, 30},   {594, 9, 40, 30},
                              {30, 66, 80, 30},  {130, 46, 80, 30},  {230, 26, 80, 30},  {330, 26, 80, 30},
                              {430, 46, 80, 30}, {530, 66, 80, 30},  {264, 1, 40, 9},    {336, 1, 40, 9},
                              {623, 62, 9, 38}};
    for (const Socket& s : sockets) {
        // The recess reaches 3 pixels beyond the button on all sides: {6, 9, 40, 30} is drawn from
        // (3, 6) to (49, 42). Moving a button means moving its entry in the table.
        c.FillRoundRect(s.x - 3, s.y - 3, s.w + 6, s.h + 6, 3, Rgb(28, 34, 42));
        Bevel(c, s.x - 3, s.y - 3, s.w + 6, s.h + 6, 1, false);
    }
    // Warning stripes along the edges of the lower deck, rivets on the seams.
    for (int x = 0; x < 640; x += 40) {
        Rivet(c, x + 20.0f, 3);
        Rivet(c, x + 20.0f, 102);
    }
    c.Shade(0, 0, 640, 106, [&](int x, int y) {
        const unsigned pixel = c.Get(x, y);
        // The stripes take rows 101 to 103 only. They are mixed in at 0.7 after the rivets at y
        // 102, so steel and rivets still show through faintly.
        if (y < 101 || y > 103) return pixel;
        // Bands 6 pixels wide that shift by one pixel a row, which makes them slant.
        return ((x + y) / 6) % 2 ? Mix(pixel, Rgb(200, 160, 40), 0.7f) : Mix(pixel, Rgb(20, 20, 20), 0.7f);
    });
    // Two windows of the view, above the slots that stand lower, with a rim.
    const std::vector<Point> left = {{112, -1}, {226, -1}, {226, 16}, {214, 38}, {122, 38}, {112, 28}};
    // The right window mirrors the left about x 320: 226 becomes 414 and 112 becomes 528. The
    // points then run the other way round, which does not matter to an even-odd fill.
    std::vector<Point> right;
    for (const Point& p : left) right.push_back({640 - p.x, p.y});
    for (const auto& window : {left, right}) {
        // The rims are stroked before the openings are cut, so their inner halves vanish and the
        // outer halves remain as a frame.
        c.Polyline(window, 5, Rgb(40, 48, 58), true);
        c.Polyline(window, 2, Rgb(120, 138, 158), true);
    }
    // The openings are drawn on a separate mask and cut at half coverage, so a pixel is either all
    // panel or the exact key. Filling the panel directly would leave blended edge colours that no
    // longer match the key.
    Canvas mask(640, 106, 0);
    mask.FillPolygon(left, 0xFFFFFFFF);
    mask.FillPolygon(right, 0xFFFFFFFF);
    for (int y = 0; y < 106; ++y)
        for (int x = 0; x < 640; ++x)
            if ((mask.Get(x, y) >> 24) >= 128) c.Set(x, y, 0x00FF00FF);
    return c;
}

// Cuts the 640-pixel panel into strips of 256, 256 and 128 so that they fit textures with
// power-of-two sides.
bool WritePanel(ContentSet& set) {
    const Canvas panel = Panel();
    // shipgui1: the stripes 0-255 and 256-511 one above the other; shipgui2: 512-639.
    Canvas first(256, 256, 0x00FF00FF), second(128, 128, 0x00FF00FF);
    first.Copy(panel.Crop(0, 0, 256, 106), 0, 0);
    // Stacked, the two strips use 212 of the 256 rows; the rest keeps the key colour.
    first.Copy(panel.Crop(256, 0, 256, 106), 0, 106);
    second.Copy(panel.Crop(512, 0, 128, 106), 0, 0);
    // Both textures are written before any asset is added, so a failure leaves no records pointing
    // to them.
    if (!WriteIgf24(set, "images\\shipgui1.igf", first, true) || !WriteIgf24(set, "images\\shipgui2.igf", second, true))
        return false;
    const char* const group = "cockpit";
    set.AddAsset({group, "Image", "Ship.Panel1", {{"File", "images\\shipgui1.igf"}, {"ColorKey", "FF00FF"}}});
    set.AddAsset({group, "Image", "Ship.Panel2", {{"File", "images\\shipgui2.igf"}, {"ColorKey", "FF00FF"}}});
    auto section = [&](const char* name, const char* image, int y, int w) {
        set.AddAsset({group,
                      "ImageSection",
                      name,
                      {{"Image", image}, {"X", "0"}, {"Y", std::to_string(y)}, {"W", std::to_string(w)}, {"H", "106"},
                       {"Flags", "0"}}});
    };
    // The rows 0 and 106 repeat the offsets of the copies above and must change with them.
    section("Ship.ModuleGUI1", "Ship.Panel1", 0, 256);
    section("Ship.ModuleGUI2", "Ship.Panel1", 106, 256);
    section("Ship.ModuleGUI3", "Ship.Panel2", 0, 128);
    std::vector<unsigned> shown = panel.Pixels();
    // Alpha is masked off before the comparison because the key pixels were stored with alpha 0;
    // the preview shows them clear and the others opaque.
    for (unsigned& pixel : shown) pixel = (pixel & 0xFFFFFF) == 0xFF00FF ? 0 : pixel | 0xFF000000;
    set.AddPicture({"cockpit panel (shipgui1, shipgui2)", 640, 106, shown});
    return true;
}

} // namespace

bool AddCockpitImages(ContentSet& set) {
    Atlas cockpit("cockpit", "Atlas.Cockpit", "images\\cockpit.tga", 512, 256);
    // The results of Place are not tested because the atlas remembers a failure and Write reports
    // it. The order decides the layout: the frame and four screens fill the first shelf up to x
    // 510, so Screen.Bonus opens the second at y 99.
    cockpit.Place("Ship.ScreenGUI", ScreenFrame());
    cockpit.Place("Screen.Testbild", TestPicture());
    cockpit.Place("Screen.Movement", MovementScreen());
    cockpit.Place("Screen.Power", PowerScreen());
    cockpit.Place("Ship.HulkRadar", RadarScreen());
    cockpit.Place("Screen.Bonus", BonusScreen());
    cockpit.Place("Deco.ShatteredGlass", ShatteredGlass());
    cockpit.Place("Deco.ScreenGlow", ScreenGlow());
    cockpit.Place("Ship.LeftRightButton", LeftRightButton());
    cockpit.Place("Ship.HulkRadar.Dot", RadarDot());
    cockpit.Place("Screen.MapperBlocked", MapperTile(true));
    cockpit.Place("Screen.MapperEmpty", MapperTile(false));
    cockpit.Place("Move.Left", MoveArrow(0));
    cockpit.Place("Move.Right", MoveArrow(1));
    cockpit.Place("Move.Forward", MoveArrow(2));
    cockpit.Place("Move.Stop", MoveArrow(3));
    cockpit.Place("Move.SpeedDot", SpeedDot());
    cockpit.Place("Bonus.Icon", BonusIcon());
    bool ok = cockpit.Write(set);

    // The static is drawn as a moving 100 x 80 window up to 19 pixels into the section.
    Atlas noise("cockpit", "Atlas.Static", "images\\static.bmp", 128, 128, Atlas::Storage::kBmp24);
    const Canvas staticNoise = StaticNoise();
    // The moving window reaches column 119 and row 99 at most, so noise painted over all 128 x 128
    // pixels is always under it.
    noise.Paint(staticNoise, 0, 0);
    // Copies the same pixels over themselves, in order to record the section with its size of 100
    // x 80.
    noise.PlaceAt("Screen.Static", staticNoise.Crop(0, 0, 100, 80), 0, 0);
    // The write stands before && so that it runs even after an earlier failure; the panel below is
    // handled the same way.
    ok = noise.Write(set) && ok;
    return WritePanel(set) && ok;
}
