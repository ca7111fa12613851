#pragma once
// A picture being drawn by the tool: 0xAARRGGBB pixels, rows top down, with the few
// anti-aliased shapes the pictures are made of. Shapes are drawn by their distance to the
// pixel centre, so edges are smooth at any size and the bytes are the same on every run.
#include <functional>
#include <string>
#include <vector>

class TrueTypeFace;

struct Point {
    float x, y;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, unsigned fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<unsigned>& Pixels() const { return pixels_; }
    unsigned Get(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, unsigned argb);
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Source over: colour's alpha times coverage (0 to 1) over the pixel.
    void Blend(int x, int y, unsigned argb, float coverage = 1.0f);
    // Adds colour's channels, times coverage, to the pixel (light, glow).
    void Add(int x, int y, unsigned argb, float coverage = 1.0f);

    void Fill(unsigned argb);
    // Replaces the pixels of the rectangle (clipped).
    void FillRect(int x, int y, int w, int h, unsigned argb);
    // Blends a rectangle of one colour over the pixels (clipped).
    void BlendRect(int x, int y, int w, int h, unsigned argb);
    // Replaces every pixel of the rectangle by shade(x, y) (clipped), in canvas coordinates.
    void Shade(int x, int y, int w, int h, const std::function<unsigned(int, int)>& shade);

    void FillCircle(float cx, float cy, float radius, unsigned argb);
    void Ring(float cx, float cy, float radius, float thickness, unsigned argb);
    // A line with round ends, thickness pixels wide.
    void Line(float x0, float y0, float x1, float y1, float thickness, unsigned argb);
    void Polyline(const std::vector<Point>& points, float thickness, unsigned argb, bool closed = false);
    // Even-odd fill, 4 x 4 samples a pixel.
    void FillPolygon(const std::vector<Point>& points, unsigned argb);
    // A filled rectangle with rounded corners, edges on pixel boundaries.
    void FillRoundRect(float x, float y, float w, float h, float radius, unsigned argb);
    void RoundRectOutline(float x, float y, float w, float h, float radius, float thickness, unsigned argb);

    // Latin-1 text with its baseline at y, starting at x; colour's alpha times coverage.
    void Text(const TrueTypeFace& face, int x, int baseline, const std::string& latin1, unsigned argb);
    // Text centred on cx.
    void TextCentred(const TrueTypeFace& face, int cx, int baseline, const std::string& latin1, unsigned argb);

    // Another canvas over this one at (x, y), source over.
    void Draw(const Canvas& source, int x, int y);
    // Another canvas's pixels into this one at (x, y), replacing them.
    void Copy(const Canvas& source, int x, int y);
    // The rectangle as a canvas of its own.
    Canvas Crop(int x, int y, int w, int h) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    // Calls cover(px, py) for every pixel of the box around a shape; cover answers the
    // coverage from the distance of the pixel centre.
    void Cover(float x0, float y0, float x1, float y1, unsigned argb, const std::function<float(float, float)>& cover);

    int width_ = 0, height_ = 0;
    std::vector<unsigned> pixels_;
};

// Colour helpers: channels 0 to 255.
unsigned Argb(int a, int r, int g, int b);
inline unsigned Rgb(int r, int g, int b) { return Argb(255, r, g, b); }
unsigned WithAlpha(unsigned argb, int alpha);
// The colour between a and b at t (0 to 1), every channel including alpha.
unsigned Mix(unsigned a, unsigned b, float t);
// Every colour channel times factor, clamped; alpha kept.
unsigned Scale(unsigned argb, float factor);
