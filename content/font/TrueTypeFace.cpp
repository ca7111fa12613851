/*
 * Opens one font file through FreeType and turns single Latin-1 letters into coverage bitmaps with
 * whole-pixel metrics. Open comes first: it leaves the library and the face in the object and
 * works out the ascender and descender for the chosen size. Render, Kerning and TextWidth then
 * query that one face. TextWidth sums the advances and kerning exactly as Canvas::Text moves its
 * pen, so the two must change together.
 */
#include "content/font/TrueTypeFace.h"

#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H

const char* const TrueTypeFace::kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const TrueTypeFace::kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

namespace {
FT_Face Face(void* face) { return static_cast<FT_Face>(face); }
} // namespace

TrueTypeFace::~TrueTypeFace() {
    // The face belongs to the library, so it is released before the library goes.
    if (face_) FT_Done_Face(Face(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool TrueTypeFace::Open(const std::string& path, int pixelHeight) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "content: FreeType cannot start\n");
        return false;
    }
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "content: cannot open the font %s\n", path.c_str());
        return false;
    }
    face_ = face;
    if (FT_Set_Pixel_Sizes(face, 0, pixelHeight) != 0) {
        std::fprintf(stderr, "content: the font %s has no size %d\n", path.c_str(), pixelHeight);
        return false;
    }
    // FreeType measures in 1/64 pixel; adding 63 before the shift rounds up, so 8.25 pixels (528)
    // become 591 >> 6 = 9.
    ascender_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    // The descender is negative below the baseline, so it is negated first and then rounded up as
    // well.
    descender_ = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    return true;
}

// Index 0 is the font's missing-glyph box, which counts as not having the letter.
bool TrueTypeFace::HasLetter(unsigned char latin1) const {
    // Latin-1 codes are the first 256 Unicode code points.
    return face_ && FT_Get_Char_Index(Face(face_), latin1) != 0;
}

RasterGlyph TrueTypeFace::Render(unsigned char latin1) const {
    RasterGlyph glyph;
    if (!HasLetter(latin1)) return glyph;
    FT_Face face = Face(face_);
    // The bitmap lands in the face's single glyph slot, which the next load overwrites, hence the
    // copy below.
    if (FT_Load_Char(face, latin1, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    // Rounds to the nearest pixel: 5.5 pixels (352) give 384 >> 6 = 6.
    glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    // Rows in FreeType's buffer are pitch bytes apart, which may exceed the width; the copy packs
    // them tightly.
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    return glyph;
}

int TrueTypeFace::Kerning(unsigned char left, unsigned char right) const {
    FT_Face face = Face(face_);
    if (!face || !FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta);
    // The default mode returns grid-fitted distances, still in 1/64 pixel.
    return static_cast<int>(delta.x >> 6);
}

int TrueTypeFace::TextWidth(const std::string& latin1) const {
    int width = 0;
    for (size_t i = 0; i < latin1.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(latin1[i]);
        width += Render(c).advance;
        if (i + 1 < latin1.size()) width += Kerning(c, static_cast<unsigned char>(latin1[i + 1]));
    }
    return width;
}
