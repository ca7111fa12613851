/*
 * Draws small white pictograms from lines, polygons, circles and a few letters, and returns them
 * as three lists of named canvases: buttons, module types and module origins. Each list function
 * has a local helper that hands a drawing callback to a fresh transparent canvas and stores the
 * result under its name, in the order of the calls. Shape is carried by alpha, so holes are made
 * by writing transparent pixels over finished ink, which means a cut has to follow the fill it
 * goes through. The only state kept between calls is the set of opened fonts used for the lettered
 * icons.
 */
#include "content/images/Icons.h"
#include "content/font/TrueTypeFace.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

// Ink and the empty background 0x00FFFFFF share the same white and differ only in alpha. New
// drawings should keep to this pair, since black is used here as a passing marker for areas to be
// cut out.
const unsigned kInk = 0xFFFFFFFF;
const float kStroke = 2.2f;
const float kPi = 3.14159265f;

typedef std::function<void(Canvas&)> Drawing;

// Callbacks work in pixel coordinates of this canvas, with y growing downwards and the middle at
// (20, 15).
Canvas Draw40x30(const Drawing& draw) {
    Canvas icon(40, 30, 0x00FFFFFF);
    draw(icon);
    return icon;
}

// The shaft stops at (x1, y1) but the head's tip lies 2 pixels further on, so leave room for it.
// The two barbs sit head pixels back from the end, 0.6 radians to either side. For (20, 15) to
// (33, 15) with the default head, the tip is at (35, 15) and the barbs are near (28.9, 12.2) and
// (28.9, 17.8).
void Arrow(Canvas& c, float x0, float y0, float x1, float y1, float head = 5, float stroke = kStroke) {
    c.Line(x0, y0, x1, y1, stroke, kInk);
    const float a = std::atan2(y1 - y0, x1 - x0);
    c.FillPolygon({{x1 + std::cos(a) * 2, y1 + std::sin(a) * 2},
                   {x1 - std::cos(a - 0.6f) * head, y1 - std::sin(a - 0.6f) * head},
                   {x1 - std::cos(a + 0.6f) * head, y1 - std::sin(a + 0.6f) * head}},
                  kInk);
}

// Walks round the centre from straight up, with even vertices on the outer radius and odd ones on
// the inner. Five points give ten vertices, 36 degrees apart.
void Star(Canvas& c, float cx, float cy, float outer, float inner, int points) {
    std::vector<Point> star;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + i * kPi / points, r = i % 2 ? inner : outer;
        star.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    c.FillPolygon(star, kInk);
}

void Gear(Canvas& c, float cx, float cy, float r) {
    std::vector<Point> teeth;
    for (int i = 0; i < 32; ++i) {
        // Vertices go in pairs, two on the full radius and then two on 0.72 of it, which gives
        // flat tooth tips and flat gaps. The 32 vertices, 11.25 degrees apart, make 8 teeth.
        const float a = i * kPi / 16, radius = (i / 2) % 2 ? r * 0.72f : r;
        teeth.push_back({cx + std::cos(a) * radius, cy + std::sin(a) * radius});
    }
    c.FillPolygon(teeth, kInk);
    c.FillCircle(cx, cy, r * 0.32f, 0xFF000000);
    // Cut the hole back to transparent.
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) < r * 0.32f) c.Set(x, y, 0x00FFFFFF);
}

// The text is centred on x = 20, half of the 40-pixel width, so this suits only canvases made by
// Draw40x30. The baseline is a y position in pixels.
void Letters(Canvas& c, const std::string& text, int size, int baseline) {
    // One face a size, opened on first use and kept for the run.
    static std::map<int, std::unique_ptr<TrueTypeFace>> faces;
    // Indexing the map adds an empty pointer for a new size, and the reference lets the reset
    // below fill that very slot. Sizes 17, 20 and 22 are in use, so the three icons at size 17
    // share one face.
    std::unique_ptr<TrueTypeFace>& face = faces[size];
    if (!face) {
        face.reset(new TrueTypeFace);
        face->Open(TrueTypeFace::kSansBold, size);
    }
    c.TextCentred(*face, 20, baseline, text, kInk);
}

// Makes a round hole by overwriting pixels rather than drawing over them. A pixel goes when its
// centre lies strictly inside the radius, so a radius of 0 clears nothing. The loops stay within
// the canvas, so the circle may reach past its edge.
void Clear(Canvas& c, float cx, float cy, float r) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d < r) c.Set(x, y, 0x00FFFFFF);
        }
}

// A small module chip, the common sign of the module icons' frames.
void Chip(Canvas& c, float x, float y, float w, float h) {
    c.RoundRectOutline(x, y, w, h, 2, 2, kInk);
    // Pins stand 4 pixels apart along the top and bottom edges and stick out 2 pixels beyond the
    // frame. For x = 12 and w = 16 they fall at 15, 19 and 23, as 27 is past the limit of 26.
    // Callers must leave those 2 pixels free above and below.
    for (float px = x + 3; px < x + w - 2; px += 4) {
        c.Line(px, y - 2, px, y, 1.4f, kInk);
        c.Line(px, y + h, px, y + h + 2, 1.4f, kInk);
    }
}

} // namespace

std::vector<Pictogram> ButtonIcons() {
    std::vector<Pictogram> icons;
    // The helper holds the list by reference and runs each drawing at once, so the callbacks need
    // no captures and the list order is the order of the calls below.
    auto add = [&](const char* name, const Drawing& draw) { icons.push_back({name, Draw40x30(draw)}); };
    add("Icon.Play", [](Canvas& c) { c.FillPolygon({{14, 6}, {29, 15}, {14, 24}}, kInk); });
    add("Icon.LoadGame", [](Canvas& c) {
        // A folder with a disk-like label and an arrow coming out of it.
        c.FillPolygon({{7, 9}, {15, 9}, {17, 11}, {32, 11}, {32, 25}, {7, 25}}, kInk);
        c.FillRect(9, 14, 21, 1, 0x00FFFFFF);
        Clear(c, 19.5f, 19, 0);
        c.Line(10, 15, 29, 15, 1.3f, 0xFF000000);
        // Overwrites a slit 22 pixels wide and 3 high with zero alpha, parting the folder's upper
        // strip from its front.
        for (int y = 14; y <= 16; ++y)
            for (int x = 9; x <= 30; ++x) c.Set(x, y, 0x00FFFFFF);
        Arrow(c, 20, 8, 20, 2.5f, 4, 2);
    });
    add("Icon.Brisco", [](Canvas& c) {
        // A trophy: cup, handles, stem and base.
        c.FillPolygon({{12, 4}, {28, 4}, {27, 12}, {20, 17}, {13, 12}}, kInk);
        c.Ring(12, 8, 4, 1.8f, kInk);
        c.Ring(28, 8, 4, 1.8f, kInk);
        c.FillRect(19, 16, 3, 6, kInk);
        c.FillRoundRect(13, 22, 14, 4, 1, kInk);
    });
    add("Icon.Config", [](Canvas& c) { Gear(c, 20, 15, 11); });
    add("Icon.Exit", [](Canvas& c) {
        // A door frame with an arrow leaving it.
        c.Polyline({{17, 5}, {7, 5}, {7, 25}, {17, 25}}, kStroke, kInk);
        c.FillPolygon({{9, 6}, {18, 3}, {18, 27}, {9, 24}}, kInk);
        Arrow(c, 20, 15, 33, 15);
    });
    add("Icon.Back", [](Canvas& c) {
        std::vector<Point> arc;
        for (int i = 0; i <= 12; ++i) {
            // Half a circle round (22, 15), from the top at (22, 7) through the right side to (22,
            // 23). The extra point after the loop extends the lower end to the left as a tail.
            const float a = -kPi / 2 + i * kPi / 12;
            arc.push_back({22 + std::cos(a) * 8, 15 + std::sin(a) * 8});
        }
        arc.push_back({14, 23});
        c.Polyline(arc, kStroke, kInk);
        c.FillPolygon({{7, 7}, {15, 1.5f}, {15, 12.5f}}, kInk);
    });
    add("Icon.CallShip", [](Canvas& c) {
        // The ship above, a beam coming down to the rover.
        c.FillPolygon({{6, 8}, {14, 3}, {26, 3}, {34, 8}, {26, 11}, {14, 11}}, kInk);
        // The beam has alpha 0x90, a little over half, so that the solid arrow drawn on it later
        // still stands out.
        c.FillPolygon({{17, 12}, {23, 12}, {28, 23}, {12, 23}}, 0x90FFFFFF);
        c.FillRoundRect(12, 23, 16, 4, 1.5f, kInk);
        Arrow(c, 20, 13, 20, 20, 4, 1.6f);
    });
    add("Icon.LootHulk", [](Canvas& c) {
        // A claw lifting a crate out of a wreck.
        c.Line(20, 1, 20, 8, 2, kInk);
        c.Polyline({{14, 13}, {14, 9}, {26, 9}, {26, 13}}, 2, kInk);
        c.Line(14, 13, 16, 15, 2, kInk);
        c.Line(26, 13, 24, 15, 2, kInk);
        c.FillRect(15, 15, 10, 7, kInk);
        c.Line(15, 18.5f, 25, 18.5f, 1, 0x00FFFFFF);
        c.Polyline({{5, 28}, {9, 22}, {13, 26}, {27, 26}, {31, 21}, {35, 28}}, 2, kInk);
    });
    add("Icon.InstallModule", [](Canvas& c) {
        // A module going down into its slot.
        Chip(c, 12, 4, 16, 9);
        Arrow(c, 20, 14, 20, 21, 4, 2);
        c.Polyline({{8, 20}, {8, 26}, {32, 26}, {32, 20}}, kStroke, kInk);
    });
    add("Icon.Morvane", [](Canvas& c) {
        c.FillCircle(20, 15, 8, kInk);
        c.FillCircle(17, 12, 2, 0x00FFFFFF);
        std::vector<Point> ring;
        for (int i = 0; i <= 40; ++i) {
            // A flat ellipse, 16 by 4, tilted by the extra cosine term: its right end is at (36,
            // 13) and its left end at (4, 17). The last point falls on the first again.
            const float a = i * 2 * kPi / 40;
            ring.push_back({20 + std::cos(a) * 16, 15 + std::sin(a) * 4 - std::cos(a) * 2});
        }
        c.Polyline(ring, 1.6f, kInk, true);
    });
    add("Icon.Stay", [](Canvas& c) {
        // An anchor.
        c.Ring(20, 5, 2.5f, 1.8f, kInk);
        c.Line(20, 8, 20, 25, kStroke, kInk);
        c.Line(14, 11, 26, 11, kStroke, kInk);
        std::vector<Point> arc;
        for (int i = 0; i <= 12; ++i) {
            // The lower half of an ellipse, from (30, 17) to (10, 17). Its lowest point is (20,
            // 25), exactly where the shank ends, so the two must be moved together.
            const float a = i * kPi / 12;
            arc.push_back({20 + std::cos(a) * 10, 17 + std::sin(a) * 8});
        }
        c.Polyline(arc, kStroke, kInk);
    });
    add("Icon.Analysis", [](Canvas& c) {
        c.Ring(17, 12, 7, 2.4f, kInk);
        c.Line(22, 17, 30, 25, 3.5f, kInk);
        c.Line(14, 12, 20, 12, 1.4f, kInk);
        c.Line(17, 9, 17, 15, 1.4f, kInk);
    });
    add("Icon.LeaveShip", [](Canvas& c) {
        // A hatch and a figure stepping out.
        c.RoundRectOutline(5, 4, 14, 22, 3, 2, kInk);
        c.FillCircle(27, 7, 2.8f, kInk);
        c.Line(26, 10, 24, 18, 2.6f, kInk);
        c.Line(24, 18, 28, 25, 2.2f, kInk);
        c.Line(24, 18, 20, 25, 2.2f, kInk);
        c.Line(25, 13, 31, 15, 2, kInk);
        c.Line(25, 13, 20, 15, 2, kInk);
    });
    add("Icon.Dismantle", [](Canvas& c) {
        // A wrench crossed with a screwdriver.
        c.Line(11, 24, 27, 8, 3, kInk);
        c.Ring(29, 6, 4, 2.4f, kInk);
        // Bites the upper right side out of the ring to form the wrench's open jaw, so it has to
        // come after the ring.
        Clear(c, 32, 3, 2.5f);
        c.Line(11, 7, 24, 21, 2, kInk);
        c.Line(24, 21, 29, 26, 4, kInk);
    });
    add("Icon.Sound", [](Canvas& c) {
        c.FillPolygon({{8, 11}, {13, 11}, {20, 5}, {20, 25}, {13, 19}, {8, 19}}, kInk);
        for (int i = 0; i < 2; ++i) {
            std::vector<Point> arc;
            const float r = 5.0f + i * 4.5f;
            for (int k = 0; k <= 8; ++k) {
                // Each wave spans 0.9 radians, about 52 degrees, above and below the horizontal.
                // The radii are 5 and 9.5, both measured from a point just right of the speaker's
                // cone.
                const float a = -0.9f + k * 1.8f / 8;
                arc.push_back({21 + std::cos(a) * r, 15 + std::sin(a) * r});
            }
            c.Polyline(arc, 1.8f, kInk);
        }
    });
    add("Icon.Controls", [](Canvas& c) {
        // A joystick on its base.
        c.FillRoundRect(8, 20, 24, 7, 2, kInk);
        c.Line(20, 20, 20, 9, 2.6f, kInk);
        c.FillCircle(20, 7, 4, kInk);
        c.FillCircle(13, 23.5f, 1.5f, 0x00000000);
        // The button is a hole of 4 by 4 pixels in the base, so it must follow the base's fill.
        for (int y = 22; y <= 25; ++y)
            for (int x = 12; x <= 15; ++x) c.Set(x, y, 0x00FFFFFF);
    });
    add("Icon.Difficulty", [](Canvas& c) {
        // A gauge with its needle well into the red.
        std::vector<Point> arc;
        for (int i = 0; i <= 16; ++i) {
            // Angles from pi to two pi have a negative sine, which is upwards here: the dial runs
            // from (8, 22) over (20, 10) to (32, 22).
            const float a = kPi + i * kPi / 16;
            arc.push_back({20 + std::cos(a) * 12, 22 + std::sin(a) * 12});
        }
        c.Polyline(arc, kStroke, kInk);
        for (int i = 0; i <= 4; ++i) {
            // Five ticks, 45 degrees apart, reach from radius 8 to 11, just inside the dial's 12.
            // The needle points along the fourth one, i = 3.
            const float a = kPi + i * kPi / 4;
            c.Line(20 + std::cos(a) * 8, 22 + std::sin(a) * 8, 20 + std::cos(a) * 11, 22 + std::sin(a) * 11, 1.6f, kInk);
        }
        c.Line(20, 22, 28, 14, 2.2f, kInk);
        c.FillCircle(20, 22, 2.5f, kInk);
    });
    for (int side = 0; side < 2; ++side) {
        // These two are only 9 pixels high, so they bypass the helper, and users of the list can't
        // assume one size for every icon. The right arrow mirrors the left one about x = 20: tip 9
        // becomes 31, back 16 becomes 24 and the shaft's end 28 becomes 12.
        Canvas arrow(40, 9, 0x00FFFFFF);
        const float tip = side ? 31 : 9, back = side ? 24 : 16;
        arrow.FillPolygon({{tip, 4.5f}, {back, 0.5f}, {back, 8.5f}}, kInk);
        arrow.Line(side ? 12 : 16, 4.5f, side ? 24 : 28, 4.5f, 2, kInk);
        icons.push_back({side ? "Icon.Right" : "Icon.Left", arrow});
    }
    return icons;
}

std::vector<Pictogram> ModuleTypeIcons() {
    std::vector<Pictogram> icons;
    auto add = [&](const char* name, const Drawing& draw) {
        // The names passed below are only suffixes. The prefix has to be made a std::string first,
        // because two character pointers can't be added.
        icons.push_back({std::string("Module.") + name, Draw40x30(draw)});
    };
    add("Laser", [](Canvas& c) {
        c.FillRoundRect(4, 11, 16, 8, 2, kInk);
        c.FillRect(20, 13, 5, 4, kInk);
        c.Line(27, 15, 37, 15, 1.6f, kInk);
        c.Line(30, 10, 36, 7, 1.2f, kInk);
        c.Line(30, 20, 36, 23, 1.2f, kInk);
    });
    add("Shield", [](Canvas& c) {
        c.FillPolygon({{20, 3}, {30, 7}, {29, 17}, {20, 27}, {11, 17}, {10, 7}}, kInk);
        c.FillPolygon({{20, 7}, {26, 9.5f}, {25.5f, 16}, {20, 22}}, 0xFF000000);
        // The black inner shape only marks what to remove. Pixels of pure black with some alpha
        // become transparent, which leaves the white rim, while blended pixels that aren't exactly
        // black keep their colour.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if ((c.Get(x, y) & 0xFFFFFF) == 0 && (c.Get(x, y) >> 24) > 0) c.Set(x, y, 0x00FFFFFF);
    });
    add("Generator", [](Canvas& c) {
        c.Ring(20, 15, 11, 2, kInk);
        c.FillPolygon({{22, 5}, {14, 16}, {19, 16}, {17, 25}, {26, 13}, {21, 13}}, kInk);
    });
    add("Battery", [](Canvas& c) {
        c.RoundRectOutline(7, 8, 24, 14, 2, 2, kInk);
        c.FillRect(31, 12, 3, 6, kInk);
        c.FillRect(10, 11, 5, 8, kInk);
        c.FillRect(16, 11, 5, 8, kInk);
    });
    add("Radar", [](Canvas& c) {
        c.Ring(20, 15, 11, 1.8f, kInk);
        c.Ring(20, 15, 6, 1.4f, kInk);
        c.Line(20, 15, 28, 7, 2, kInk);
        c.FillCircle(25, 19, 2, kInk);
    });
    add("ECR", [](Canvas& c) {
        // Countermeasures: a wave broken by a bar.
        std::vector<Point> wave;
        // One sample per pixel from x = 5 to 35, at 0.6 radians each. That is 18 radians in all,
        // or nearly three full waves, swinging 6 pixels about the middle.
        for (int i = 0; i <= 30; ++i) wave.push_back({5.0f + i, 15 + std::sin(i * 0.6f) * 6});
        c.Polyline(wave, 1.8f, kInk);
        c.Line(26, 4, 14, 26, 3, kInk);
    });
    add("Motor", [](Canvas& c) {
        c.Ring(13, 21, 5, 2.2f, kInk);
        c.Ring(28, 21, 5, 2.2f, kInk);
        c.FillRoundRect(8, 8, 24, 8, 2, kInk);
        c.Line(3, 12, 7, 12, 1.4f, kInk);
        c.Line(2, 16, 6, 16, 1.4f, kInk);
    });
    add("Bomb", [](Canvas& c) {
        c.FillCircle(18, 17, 9, kInk);
        c.Line(24, 10, 28, 6, 2.4f, kInk);
        // The spark sits just past the fuse's end, and with an outer radius of 4 its top point
        // touches the canvas edge at y = 0.
        Star(c, 31, 4, 4, 1.5f, 5);
    });
    add("Frog", [](Canvas& c) {
        // A leaping frog: body, eye and legs.
        c.FillCircle(20, 17, 8, kInk);
        c.FillCircle(25, 10, 3.5f, kInk);
        Clear(c, 25.5f, 9.5f, 1.2f);
        c.Line(13, 21, 6, 26, 2.4f, kInk);
        c.Line(6, 26, 10, 27, 2, kInk);
        c.Line(26, 22, 33, 26, 2.4f, kInk);
    });
    add("Mapper", [](Canvas& c) {
        c.RoundRectOutline(7, 4, 26, 22, 1, 1.6f, kInk);
        // Since 5 leaves 1 when divided by 4, the test holds where j equals i % 4. That fills the
        // diagonal from (0, 0) to (3, 3) and also (4, 0) at the top right, five cells of the
        // twenty.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j)
                if ((i * 3 + j * 5) % 4 == 0) c.FillRect(10 + i * 4, 7 + j * 4, 3, 3, kInk);
        c.FillCircle(20, 15, 2, kInk);
    });
    add("Freezer", [](Canvas& c) {
        // Three lines through the centre, 60 degrees apart, make the six arms of a snowflake. The
        // value s picks one end of a line.
        for (int i = 0; i < 3; ++i) {
            const float a = i * kPi / 3;
            const float dx = std::cos(a) * 11, dy = std::sin(a) * 11;
            c.Line(20 - dx, 15 - dy, 20 + dx, 15 + dy, 2, kInk);
            for (int s = -1; s <= 1; s += 2) {
                // The twigs sprout at 0.6 of the arm's length. Adding pi for s = -1 turns them to
                // face that end, so they always lean outwards. For i = 0 and s = 1 they start at
                // (26.6, 15) and end near (29.1, 18.1) and (29.1, 11.9).
                const float ex = 20 + s * dx * 0.6f, ey = 15 + s * dy * 0.6f;
                c.Line(ex, ey, ex + std::cos(a + s * 0.9f + (s < 0 ? kPi : 0)) * 4,
                       ey + std::sin(a + s * 0.9f + (s < 0 ? kPi : 0)) * 4, 1.4f, kInk);
                c.Line(ex, ey, ex + std::cos(a - s * 0.9f + (s < 0 ? kPi : 0)) * 4,
                       ey + std::sin(a - s * 0.9f + (s < 0 ? kPi : 0)) * 4, 1.4f, kInk);
            }
        }
    });
    add("Turner", [](Canvas& c) {
        std::vector<Point> arc;
        for (int i = 0; i <= 20; ++i) {
            // Three quarters of a circle, starting 18 degrees above the right-hand horizontal and
            // running clockwise on screen.
            const float a = -kPi * 0.1f + i * kPi * 1.5f / 20;
            arc.push_back({20 + std::cos(a) * 9, 15 + std::sin(a) * 9});
        }
        c.Polyline(arc, kStroke, kInk);
        // The head sits at the arc's starting point, with x near 28.6, and points straight up. Its
        // base at y = 13 overlaps the arc's start at about 12.2, so changing the arc's radius or
        // start angle means changing these points too.
        c.FillPolygon({{20 + 9 * std::cos(-kPi * 0.1f) + 4, 15 - 2}, {20 + 9 * std::cos(-kPi * 0.1f) - 4, 15 - 2},
                       {20 + 9 * std::cos(-kPi * 0.1f), 15 - 8}},
                      kInk);
    });
    add("Walkman", [](Canvas& c) {
        // Headphones.
        std::vector<Point> band;
        for (int i = 0; i <= 16; ++i) {
            // The band's ends at (9, 18) and (31, 18) lie inside the ear pads, whose tops are at y
            // = 16, so no gap shows.
            const float a = kPi + i * kPi / 16;
            band.push_back({20 + std::cos(a) * 11, 18 + std::sin(a) * 12});
        }
        c.Polyline(band, kStroke, kInk);
        c.FillRoundRect(6, 16, 7, 11, 2, kInk);
        c.FillRoundRect(27, 16, 7, 11, 2, kInk);
    });
    add("Aim", [](Canvas& c) {
        c.Ring(20, 15, 9, 1.8f, kInk);
        c.Line(20, 2, 20, 10, 1.8f, kInk);
        c.Line(20, 20, 20, 28, 1.8f, kInk);
        c.Line(7, 15, 15, 15, 1.8f, kInk);
        c.Line(25, 15, 33, 15, 1.8f, kInk);
        c.FillCircle(20, 15, 1.8f, kInk);
    });
    add("KV", [](Canvas& c) {
        // The bonus: a gem.
        c.FillPolygon({{12, 10}, {16, 5}, {24, 5}, {28, 10}, {20, 26}}, kInk);
        c.Line(12, 10, 28, 10, 1, 0x00FFFFFF);
        // Clears row 10 right across, parting the gem's crown from its body.
        for (int x = 12; x <= 28; ++x) c.Set(x, 10, 0x00FFFFFF);
        c.Line(16, 5, 20, 26, 1, 0x80FFFFFF);
        c.Line(24, 5, 20, 26, 1, 0x80FFFFFF);
    });
    return icons;
}

std::vector<Pictogram> ModuleOriginIcons() {
    std::vector<Pictogram> icons;
    auto add = [&](const char* name, const Drawing& draw) {
        // The longer prefix keeps these names apart from the module types: both lists have a
        // Shield, stored as Module.Shield and Module.OriginShield.
        icons.push_back({std::string("Module.Origin") + name, Draw40x30(draw)});
    };
    add("Unknown", [](Canvas& c) { Letters(c, "?", 22, 24); });
    add("Ship", [](Canvas& c) {
        c.FillPolygon({{5, 17}, {14, 10}, {28, 10}, {35, 15}, {28, 20}, {14, 20}}, kInk);
        c.FillPolygon({{15, 10}, {20, 4}, {25, 10}}, kInk);
        c.FillPolygon({{15, 20}, {20, 26}, {25, 20}}, kInk);
    });
    add("Hubschrauber", [](Canvas& c) {
        c.Line(6, 6, 34, 6, 1.8f, kInk);
        c.Line(20, 6, 20, 11, 1.8f, kInk);
        c.FillCircle(17, 16, 6, kInk);
        c.Line(22, 15, 34, 13, 2.4f, kInk);
        c.Line(34, 10, 34, 16, 1.6f, kInk);
        c.Line(11, 25, 24, 25, 1.6f, kInk);
        c.Line(14, 21, 13, 25, 1.4f, kInk);
        c.Line(21, 21, 22, 25, 1.4f, kInk);
    });
    add("Monster", [](Canvas& c) {
        // The lower edge zigzags between y = 26 and y = 22 to make a ragged hem. Eyes and mouth
        // are cut out afterwards.
        c.FillPolygon({{9, 26}, {9, 12}, {14, 5}, {26, 5}, {31, 12}, {31, 26}, {27, 22}, {24, 26}, {20, 22}, {16, 26},
                       {13, 22}},
                      kInk);
        Clear(c, 16, 12, 2.2f);
        Clear(c, 24, 12, 2.2f);
        for (int x = 15; x <= 25; ++x) c.Set(x, 18, 0x00FFFFFF);
    });
    add("Doppelpfeil", [](Canvas& c) {
        // Both shafts start in the centre. As the heads overshoot by 2 pixels, the tips lie at x =
        // 4 and x = 36.
        Arrow(c, 20, 15, 6, 15);
        Arrow(c, 20, 15, 34, 15);
    });
    add("Wuerfel5", [](Canvas& c) {
        c.RoundRectOutline(10, 5, 20, 20, 3, 2, kInk);
        for (Point p : {Point{15, 10}, Point{25, 10}, Point{20, 15}, Point{15, 20}, Point{25, 20}})
            c.FillCircle(p.x, p.y, 1.9f, kInk);
    });
    add("Haken", [](Canvas& c) { c.Polyline({{9, 15}, {17, 23}, {31, 7}}, 3.2f, kInk); });
    add("NF", [](Canvas& c) { Letters(c, "NF", 17, 22); });
    add("Prozent", [](Canvas& c) { Letters(c, "%", 20, 23); });
    add("Fussili", [](Canvas& c) {
        std::vector<Point> spiral;
        for (int i = 0; i <= 60; ++i) {
            // Four full sine waves over 24 pixels. Sixty steps give 15 samples a wave, enough for
            // the curve to look smooth.
            const float t = i / 60.0f;
            spiral.push_back({8 + t * 24, 15 + std::sin(t * 4 * 2 * kPi) * 6});
        }
        c.Polyline(spiral, 2, kInk);
    });
    add("Sanduhr", [](Canvas& c) {
        c.Line(12, 4, 28, 4, 2, kInk);
        c.Line(12, 26, 28, 26, 2, kInk);
        c.Polyline({{14, 5}, {20, 15}, {14, 25}}, 1.8f, kInk);
        c.Polyline({{26, 5}, {20, 15}, {26, 25}}, 1.8f, kInk);
        c.FillPolygon({{16, 25}, {20, 19}, {24, 25}}, kInk);
    });
    add("Shield", [](Canvas& c) {
        // Uses the same six corners as the filled shield among the module types, here as a closed
        // outline, so the two shapes match.
        c.Polyline({{20, 3}, {30, 7}, {29, 17}, {20, 27}, {11, 17}, {10, 7}}, 2, kInk, true);
        c.Line(20, 7, 20, 22, 1.6f, kInk);
        c.Line(13, 11, 27, 11, 1.6f, kInk);
    });
    add("Ancients", [](Canvas& c) {
        // An eye in a pyramid.
        c.Polyline({{20, 3}, {34, 27}, {6, 27}}, 2, kInk, true);
        c.Ring(20, 19, 3.5f, 1.5f, kInk);
        c.FillCircle(20, 19, 1.5f, kInk);
    });
    add("Baum", [](Canvas& c) {
        c.FillPolygon({{20, 2}, {28, 12}, {24, 12}, {31, 21}, {9, 21}, {16, 12}, {12, 12}}, kInk);
        c.FillRect(18, 21, 4, 6, kInk);
    });
    add("IOI", [](Canvas& c) { Letters(c, "IOI", 17, 22); });
    add("X", [](Canvas& c) {
        c.Line(11, 5, 29, 25, 3.2f, kInk);
        c.Line(29, 5, 11, 25, 3.2f, kInk);
    });
    add("Key", [](Canvas& c) {
        c.Ring(11, 15, 5, 2.4f, kInk);
        c.Line(16, 15, 33, 15, 2.4f, kInk);
        c.Line(28, 15, 28, 20, 2, kInk);
        c.Line(32, 15, 32, 19, 2, kInk);
    });
    add("Auto", [](Canvas& c) {
        c.FillPolygon({{5, 20}, {7, 14}, {13, 13}, {17, 8}, {27, 8}, {31, 13}, {35, 14}, {35, 20}}, kInk);
        c.FillCircle(12, 21, 3.8f, kInk);
        c.FillCircle(28, 21, 3.8f, kInk);
        // The hubs are cut only after both wheels and the body are filled, so they go through all
        // the ink at that place.
        Clear(c, 12, 21, 1.5f);
        Clear(c, 28, 21, 1.5f);
    });
    add("Blatt", [](Canvas& c) {
        std::vector<Point> leaf;
        for (int i = 0; i <= 20; ++i) {
            const float t = i / 20.0f;
            leaf.push_back({8 + t * 24, 15 - std::sin(t * kPi) * 9});
        }
        // The lower edge runs back from right to left so that the outline goes once round the
        // leaf. Two passes in the same direction would make the polygon cross itself.
        for (int i = 20; i >= 0; --i) {
            const float t = i / 20.0f;
            leaf.push_back({8 + t * 24, 15 + std::sin(t * kPi) * 9});
        }
        c.FillPolygon(leaf, kInk);
        // Clears the midrib along row 15 from x = 8 to 32. The half-pixel step visits columns
        // twice, with no further effect. The stalk comes after it, so that its end at (9, 15)
        // isn't cut away.
        for (float x = 8; x <= 32; x += 0.5f) c.Set(static_cast<int>(x), 15, 0x00FFFFFF);
        c.Line(4, 19, 9, 15, 1.6f, kInk);
    });
    add("IXI", [](Canvas& c) { Letters(c, "IXI", 17, 22); });
    add("Dreizack", [](Canvas& c) {
        c.Line(20, 6, 20, 28, 2.2f, kInk);
        c.Polyline({{11, 5}, {11, 13}, {29, 13}, {29, 5}}, 2.2f, kInk);
        c.FillPolygon({{20, 1}, {23, 7}, {17, 7}}, kInk);
        c.FillPolygon({{11, 1}, {14, 7}, {8, 7}}, kInk);
        c.FillPolygon({{29, 1}, {32, 7}, {26, 7}}, kInk);
    });
    add("2Striche", [](Canvas& c) {
        c.Line(15, 5, 15, 25, 3.2f, kInk);
        c.Line(25, 5, 25, 25, 3.2f, kInk);
    });
    add("Uhr", [](Canvas& c) {
        c.Ring(20, 15, 11, 2, kInk);
        c.Line(20, 15, 20, 8, 2, kInk);
        // The short hand slopes down to the right by 3 in 5, which reads as four o'clock with the
        // long hand at twelve.
        c.Line(20, 15, 25, 18, 2, kInk);
    });
    add("Elefant", [](Canvas& c) {
        c.FillCircle(17, 14, 8, kInk);
        c.FillCircle(25, 11, 5.5f, kInk);
        c.Polyline({{29, 13}, {32, 19}, {31, 25}, {34, 26}}, 2.4f, kInk);
        c.FillRect(11, 18, 4, 9, kInk);
        c.FillRect(19, 18, 4, 9, kInk);
        Clear(c, 26, 9, 1.1f);
    });
    add("Dreiecken", [](Canvas& c) {
        c.FillPolygon({{8, 24}, {14, 13}, {20, 24}}, kInk);
        c.FillPolygon({{20, 24}, {26, 13}, {32, 24}}, kInk);
        // The three triangles touch only at their corners, (14, 13), (26, 13) and (20, 24),
        // leaving an empty one upside down between them.
        c.FillPolygon({{14, 13}, {20, 3}, {26, 13}}, kInk);
    });
    return icons;
}
