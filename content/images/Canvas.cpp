/*
 * Draws pixels, shapes and text in software into a vector of 0xAARRGGBB values. Circles, rings,
 * lines, polygons and rounded rectangles give Cover a bounding box and a function from pixel
 * centre to coverage, and Cover passes the result to Blend; Text calls Blend directly with the
 * glyph's coverage. Alpha is straight, not premultiplied, so Blend has to divide the mixed colour
 * by the new alpha. The drawing methods clip to the canvas, but Get and Index check nothing, so
 * their callers must stay inside.
 */
#include "content/images/Canvas.h"
#include "content/font/TrueTypeFace.h"

#include <algorithm>
#include <cmath>

namespace {

int Channel(unsigned argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Rounds to the nearest integer before clamping, so 127.5 becomes 128.
int Clamp255(float value) {
    const int rounded = static_cast<int>(std::lround(value));
    return rounded < 0 ? 0 : rounded > 255 ? 255 : rounded;
}

float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

// Coverage of a pixel whose centre lies distance pixels outside an edge (negative inside).
float EdgeCoverage(float distance) { return Clamp01(0.5f - distance); }

// Projects the point onto the segment and clamps the position to its ends, which is what gives
// lines their round caps. A segment of no length is treated as its start point, avoiding a
// division by zero.
float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
    t = Clamp01(t);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Signed distance to the outline, negative inside. The rectangle is shrunk by radius to a core,
// and the distance to that core is reduced by radius again. At the centre of a 20 x 10 rectangle
// with radius 3, qx is -7 and qy is -2, so the result is -2 - 3 = -5, half the height.
float RoundRectDistance(float px, float py, float x, float y, float w, float h, float radius) {
    const float cx = x + w / 2, cy = y + h / 2;
    const float qx = std::fabs(px - cx) - (w / 2 - radius), qy = std::fabs(py - cy) - (h / 2 - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

} // namespace

unsigned Argb(int a, int r, int g, int b) {
    auto c = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

unsigned WithAlpha(unsigned argb, int alpha) { return (argb & 0xFFFFFF) | static_cast<unsigned>(Clamp255(alpha)) << 24; }

// The difference is taken in signed integers, so a channel can fall as well as rise: from 0 to 200
// at t 0.25 gives 50.
unsigned Mix(unsigned a, unsigned b, float t) {
    t = Clamp01(t);
    unsigned out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= static_cast<unsigned>(Clamp255(Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t)) << shift;
    return out;
}

unsigned Scale(unsigned argb, float factor) {
    return Argb(Channel(argb, 24), Clamp255(Channel(argb, 16) * factor), Clamp255(Channel(argb, 8) * factor),
                Clamp255(Channel(argb, 0) * factor));
}

Canvas::Canvas(int width, int height, unsigned fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::Set(int x, int y, unsigned argb) {
    if (Inside(x, y)) pixels_[Index(x, y)] = argb;
}

void Canvas::Blend(int x, int y, unsigned argb, float coverage) {
    if (!Inside(x, y)) return;
    // The colour's own alpha and the coverage multiply into one source alpha. Stopping at zero
    // also keeps the division by oa below from being 0 / 0 on a clear pixel.
    const float sa = Channel(argb, 24) / 255.0f * Clamp01(coverage);
    if (sa <= 0) return;
    unsigned& pixel = pixels_[Index(x, y)];
    const float da = Channel(pixel, 24) / 255.0f;
    const float oa = sa + da * (1 - sa);
    // On a clear pixel da is 0 and oa equals sa, so the source colour comes out unchanged whatever
    // colour lay hidden there. Half-covered opaque white over opaque black gives 127.5, stored as
    // 128.
    auto mixChannel = [&](int shift) {
        const float s = static_cast<float>(Channel(argb, shift)), d = static_cast<float>(Channel(pixel, shift));
        return Clamp255((s * sa + d * da * (1 - sa)) / oa);
    };
    pixel = Argb(Clamp255(oa * 255), mixChannel(16), mixChannel(8), mixChannel(0));
}

// The pixel's alpha is kept, so light added to a clear pixel stays invisible.
void Canvas::Add(int x, int y, unsigned argb, float coverage) {
    if (!Inside(x, y)) return;
    coverage = Clamp01(coverage) * Channel(argb, 24) / 255.0f;
    unsigned& pixel = pixels_[Index(x, y)];
    pixel = Argb(Channel(pixel, 24), Clamp255(Channel(pixel, 16) + Channel(argb, 16) * coverage),
                 Clamp255(Channel(pixel, 8) + Channel(argb, 8) * coverage),
                 Clamp255(Channel(pixel, 0) + Channel(argb, 0) * coverage));
}

void Canvas::Fill(unsigned argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

void Canvas::FillRect(int x, int y, int w, int h, unsigned argb) {
    Shade(x, y, w, h, [argb](int, int) { return argb; });
}

void Canvas::BlendRect(int x, int y, int w, int h, unsigned argb) {
    for (int py = std::max(y, 0); py < std::min(y + h, height_); ++py)
        for (int px = std::max(x, 0); px < std::min(x + w, width_); ++px) Blend(px, py, argb);
}

void Canvas::Shade(int x, int y, int w, int h, const std::function<unsigned(int, int)>& shade) {
    // The shade function runs before its pixel is replaced, so it may read the old value at its
    // own position; pixels earlier in row order already hold new values.
    for (int py = std::max(y, 0); py < std::min(y + h, height_); ++py)
        for (int px = std::max(x, 0); px < std::min(x + w, width_); ++px) pixels_[Index(px, py)] = shade(px, py);
}

void Canvas::Cover(float x0, float y0, float x1, float y1, unsigned argb,
                   const std::function<float(float, float)>& cover) {
    // The box grows by a pixel on each side because a soft edge reaches half a pixel beyond the
    // shape; the limits also clip it to the canvas.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int py = top; py <= bottom; ++py)
        for (int px = left; px <= right; ++px) {
            // Pixel (px, py) is sampled at its centre, half a pixel in. Shapes with whole-number
            // edges therefore come out sharp.
            const float coverage = cover(px + 0.5f, py + 0.5f);
            if (coverage > 0) Blend(px, py, argb, coverage);
        }
}

void Canvas::FillCircle(float cx, float cy, float radius, unsigned argb) {
    Cover(cx - radius, cy - radius, cx + radius, cy + radius, argb, [=](float px, float py) {
        return EdgeCoverage(std::hypot(px - cx, py - cy) - radius);
    });
}

// The band straddles radius, half its thickness on either side. With radius 22 and thickness 1.5,
// coverage is full within 0.25 of the circle and reaches zero 1.25 away.
void Canvas::Ring(float cx, float cy, float radius, float thickness, unsigned argb) {
    const float outer = radius + thickness / 2;
    Cover(cx - outer, cy - outer, cx + outer, cy + outer, argb, [=](float px, float py) {
        return EdgeCoverage(std::fabs(std::hypot(px - cx, py - cy) - radius) - thickness / 2);
    });
}

// A horizontal line of thickness 1 at y 37.5 fills row 37 exactly; at y 32 it lies between two
// rows and covers both by half.
void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, unsigned argb) {
    const float half = thickness / 2;
    Cover(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half, argb,
          [=](float px, float py) { return EdgeCoverage(SegmentDistance(px, py, x0, y0, x1, y1) - half); });
}

void Canvas::Polyline(const std::vector<Point>& points, float thickness, unsigned argb, bool closed) {
    if (points.size() < 2) return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const float half = thickness / 2;
    const size_t segments = closed ? points.size() : points.size() - 1;
    // One coverage per pixel for the whole line, so that joints are not drawn twice.
    Cover(x0 - half, y0 - half, x1 + half, y1 + half, argb, [&](float px, float py) {
        float nearest = 1e9f;
        for (size_t i = 0; i < segments; ++i) {
            const Point& a = points[i];
            // The modulo joins the last point to the first when closed; an open line stops one
            // segment earlier and never wraps.
            const Point& b = points[(i + 1) % points.size()];
            nearest = std::min(nearest, SegmentDistance(px, py, a.x, a.y, b.x, b.y));
        }
        return EdgeCoverage(nearest - half);
    });
}

void Canvas::FillPolygon(const std::vector<Point>& points, unsigned argb) {
    if (points.size() < 3) return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Counts the edges crossed by a ray to the right; an odd count means inside. Comparing both
    // ends with the same > test counts a shared corner consistently and skips horizontal edges,
    // which would divide by zero.
    auto inside = [&](float px, float py) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    // The samples sit 0.125 and 0.375 either side of the centre, so coverage moves in sixteenths:
    // a vertical edge through the middle of a pixel hits 8 of 16, or 0.5.
    Cover(x0, y0, x1, y1, argb, [&](float px, float py) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx) hits += inside(px - 0.375f + sx * 0.25f, py - 0.375f + sy * 0.25f);
        return hits / 16.0f;
    });
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, unsigned argb) {
    Cover(x, y, x + w, y + h, argb,
          [=](float px, float py) { return EdgeCoverage(RoundRectDistance(px, py, x, y, w, h, radius)); });
}

// The stroke lies wholly inside the box: one factor fades the outer edge, the other the inner.
// With thickness 1 on whole coordinates, the first row has d = -0.5 and full coverage, the second
// d = -1.5 and none.
void Canvas::RoundRectOutline(float x, float y, float w, float h, float radius, float thickness, unsigned argb) {
    Cover(x, y, x + w, y + h, argb, [=](float px, float py) {
        const float d = RoundRectDistance(px, py, x, y, w, h, radius);
        return EdgeCoverage(d) * EdgeCoverage(-d - thickness);
    });
}

// A letter the font lacks has no size and no advance, so it leaves no gap. glyph.top counts upward
// while rows count downward, hence the subtraction from the baseline.
void Canvas::Text(const TrueTypeFace& face, int x, int baseline, const std::string& latin1, unsigned argb) {
    int pen = x;
    for (size_t i = 0; i < latin1.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(latin1[i]);
        const RasterGlyph glyph = face.Render(c);
        for (int gy = 0; gy < glyph.height; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx) {
                const unsigned char coverage = glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx];
                if (coverage) Blend(pen + glyph.left + gx, baseline - glyph.top + gy, argb, coverage / 255.0f);
            }
        pen += glyph.advance;
        if (i + 1 < latin1.size()) pen += face.Kerning(c, static_cast<unsigned char>(latin1[i + 1]));
    }
}

void Canvas::TextCentred(const TrueTypeFace& face, int cx, int baseline, const std::string& latin1, unsigned argb) {
    // The half width is rounded down: a text 11 pixels wide starts 5 left of cx.
    Text(face, cx - face.TextWidth(latin1) / 2, baseline, latin1, argb);
}

void Canvas::Draw(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy)
        for (int sx = 0; sx < source.width_; ++sx) Blend(x + sx, y + sy, source.Get(sx, sy));
}

// Clear pixels are copied too and erase what was there, unlike in Draw, where they change nothing.
void Canvas::Copy(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy)
        for (int sx = 0; sx < source.width_; ++sx) Set(x + sx, y + sy, source.Get(sx, sy));
}

// Parts of the rectangle beyond this canvas stay 0, transparent black; the Inside test is needed
// because Get does not check.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (Inside(x + px, y + py)) out.Set(px, py, Get(x + px, y + py));
    return out;
}
