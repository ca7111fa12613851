// Cursors, the GUI toolkit's button faces and check box, the menu button of the cockpit
// and every icon and module picture.
#include "content/images/Atlas.h"
#include "content/images/Icons.h"
#include "content/images/Pictures.h"

#include <cmath>

namespace {

const unsigned kSteel = Rgb(78, 94, 114);

Canvas ArrowPointer() {
    Canvas c(32, 32, 0x00FFFFFF);
    const std::vector<Point> arrow = {{1, 1}, {1, 21}, {6, 16.5f}, {10, 25}, {13.5f, 23.5f}, {9.5f, 15}, {16, 15}};
    c.Polyline(arrow, 2.4f, 0xFF101418, true);
    c.FillPolygon(arrow, 0xFFFFFFFF);
    return c;
}

Canvas Crosshair() {
    // Hot spot (23, 15): the centre of pixel (23, 15).
    Canvas c(47, 31, 0x00FFFFFF);
    // The odd size puts a pixel centre in the middle: 47 = 2 * 23 + 1 and 31 = 2 * 15 + 1. The
    // arms therefore reach equally far on both sides.
    const float cx = 23.5f, cy = 15.5f;
    c.Ring(cx, cy, 9, 1.6f, 0xFFFFFFFF);
    c.Line(cx - 20, cy, cx - 12, cy, 1.6f, 0xFFFFFFFF);
    c.Line(cx + 12, cy, cx + 20, cy, 1.6f, 0xFFFFFFFF);
    c.Line(cx, cy - 14, cx, cy - 11, 1.6f, 0xFFFFFFFF);
    c.Line(cx, cy + 11, cx, cy + 14, 1.6f, 0xFFFFFFFF);
    c.FillCircle(cx, cy, 1.3f, 0xFFFFFFFF);
    return c;
}

// A 20 x 20 steel key with an arrow; state 0 normal, 1 under the mouse, 2 pushed.
Canvas ArrowFace(int direction, int state) {
    Canvas c(20, 20, 0x00FFFFFF);
    const unsigned base = state == 1 ? Rgb(104, 126, 150) : state == 2 ? Rgb(56, 68, 84) : kSteel;
    Canvas plate(20, 20, 0);
    // The seed depends on the direction alone, so the three states of a key share one grain and
    // only the shade changes.
    SteelPlate(plate, 0, 0, 20, 20, base, 11 + direction);
    Bevel(plate, 0, 0, 20, 20, 2, state != 2);
    c.Copy(plate, 0, 0);
    // A pushed key has its arrow moved one pixel right and down, to go with the sunken bevel.
    const float shift = state == 2 ? 1.0f : 0.0f;
    std::vector<Point> tri = {{10, 5}, {15, 13}, {5, 13}};
    for (Point& p : tri) {
        // Turned about (10, 10), the middle of the key. For direction 1 the tip (10, 5) is (0, -5)
        // from it, becomes (5, 0) and lands on (15, 10), pointing right.
        const float x = p.x - 10, y = p.y - 10;
        // Quarter turns: up, right, down, left.
        const float rx = direction == 1 ? -y : direction == 2 ? -x : direction == 3 ? y : x;
        const float ry = direction == 1 ? x : direction == 2 ? -y : direction == 3 ? -x : y;
        p = {10 + rx + shift, 10 + ry + shift};
    }
    c.FillPolygon(tri, state == 1 ? 0xFFFFF4D0 : 0xFFF0F4F8);
    return c;
}

// Both versions share the box and differ by the tick alone, so nothing else shifts when one
// replaces the other.
Canvas CheckBox(bool checked) {
    Canvas c(20, 20, 0x00FFFFFF);
    c.FillRect(1, 1, 18, 18, Rgb(22, 28, 36));
    Bevel(c, 1, 1, 18, 18, 2, false);
    c.RoundRectOutline(0, 0, 20, 20, 1, 1, Rgb(120, 140, 160));
    if (checked) c.Polyline({{5, 10}, {8.5f, 14}, {15, 5.5f}}, 2.6f, Rgb(140, 240, 150));
    return c;
}

Canvas MenuButton(bool pushed) {
    Canvas c(9, 38, 0);
    // One seed for both states keeps the streaks in place while the colour changes.
    SteelPlate(c, 0, 0, 9, 38, pushed ? Rgb(150, 110, 50) : Rgb(96, 110, 128), 31);
    Bevel(c, 0, 0, 9, 38, 1, !pushed);
    for (int i = 0; i < 3; ++i) c.FillRect(3, 12 + i * 6, 3, 3, pushed ? Rgb(255, 230, 150) : Rgb(210, 220, 230));
    return c;
}

Canvas ModuleGlow() {
    // A glassy cover over the 80 x 30 tile: a sheen on the upper half, a soft rim.
    Canvas c(80, 30, 0x00FFFFFF);
    c.Shade(0, 0, 80, 30, [](int x, int y) {
        // Falls from 0.32 on the top row to nothing at row 14.
        const float sheen = y < 14 ? 0.32f * (1 - y / 14.0f) : 0.0f;
        const float ex = std::fmin(x + 0.5f, 79.5f - x), ey = std::fmin(y + 0.5f, 29.5f - y);
        // Fades with the distance from the pixel's centre to the nearest edge. In the middle of
        // the top row that is 0.5, so rim is about 0.40; with the sheen of 0.32 the alpha comes to
        // 184.
        const float rim = std::exp(-std::fmin(ex, ey) / 1.6f) * 0.55f;
        return WithAlpha(0xFFFFFF, static_cast<int>(255 * std::fmin(1.0f, sheen + rim)));
    });
    return c;
}

} // namespace

bool AddInterfaceImages(ContentSet& set) {
    Atlas ui("interface", "Atlas.Interface", "images\\interface.tga", 256, 256);
    ui.Place("ArrowPointer", ArrowPointer());
    ui.Place("Crosshair", Crosshair());
    // The order of both lists must match the numbers ArrowFace takes: direction 1 with state 2 is
    // placed as "GUI.ArrowRight_DN".
    const char* const directions[] = {"Up", "Right", "Down", "Left"};
    const char* const states[] = {"", "_MO", "_DN"};
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 3; ++s) ui.Place(std::string("GUI.Arrow") + directions[d] + states[s], ArrowFace(d, s));
    ui.Place("GUI.Check", CheckBox(false));
    ui.Place("GUI.CheckChecked", CheckBox(true));
    ui.Place("Ship.MenuButton", MenuButton(false));
    ui.Place("Ship.MenuButton.Pushed", MenuButton(true));
    for (const Pictogram& icon : ButtonIcons()) ui.Place(icon.name, icon.picture);
    bool ok = ui.Write(set);

    Atlas modules("modules", "Atlas.Modules", "images\\modules.tga", 256, 256);
    for (const Pictogram& icon : ModuleTypeIcons()) modules.Place(icon.name, icon.picture);
    for (const Pictogram& icon : ModuleOriginIcons()) modules.Place(icon.name, icon.picture);
    modules.Place("Deco.ModuleGlow", ModuleGlow());
    // Written even if the interface atlas failed; the result is true only when both succeeded.
    return modules.Write(set) && ok;
}
