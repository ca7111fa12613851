#pragma once
// Letters of a TrueType font rasterised by FreeType into 8-bit coverage, anti-aliased,
// for the game's font file and for the text drawn into pictures. Hinting is FreeType's
// own, so the same font file gives the same bytes on every run.
#include <string>
#include <vector>

struct RasterGlyph {
    int width = 0, height = 0; // of the coverage bitmap
    int left = 0, top = 0;     // bitmap offset from the pen: right, and up from the baseline
    int advance = 0;           // pen movement in whole pixels
    std::vector<unsigned char> coverage; // width * height, rows top down, 0 to 255
};

class TrueTypeFace {
public:
    // The DejaVu fonts of Debian's fonts-dejavu-core.
    static const char* const kSans;
    static const char* const kSansBold;

    TrueTypeFace() = default;
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;
    ~TrueTypeFace();

    // Opens the font at pixelHeight pixels per em; false, with a message on stderr.
    bool Open(const std::string& path, int pixelHeight);
    bool IsOpen() const { return face_ != nullptr; }

    // The letter of a Latin-1 code; an empty glyph (with no advance) when the font lacks it.
    RasterGlyph Render(unsigned char latin1) const;
    bool HasLetter(unsigned char latin1) const;
    // Whole pixels above and below the baseline that every letter of the font fits in.
    int Ascender() const { return ascender_; }
    int Descender() const { return descender_; }
    // The advance of a Latin-1 text, with kerning.
    int TextWidth(const std::string& latin1) const;
    // Kerning between two letters in whole pixels.
    int Kerning(unsigned char left, unsigned char right) const;

private:
    void* library_ = nullptr; // FT_Library
    void* face_ = nullptr;    // FT_Face
    int ascender_ = 0, descender_ = 0;
};
