// Conversion between pixel formats: a fixed table of (source, target) pairs, each with its
// own channel rule and its own way of honouring the colour key.
#include "ImageData.h"
#include "PixelWords.h"
#include "quellax/core/Log.h"
#include <cstring>
#include <type_traits>

namespace {

using namespace PixelWords;

// What every rule may look at besides the key flag: the key in its three forms and the
// working palette.
struct ConvertContext {
    u32 key;   // 0x00RRGGBB
    u32 key15; // the key in the X1R5G5B5 layout
    u32 key16; // the key in the R5G6B5 layout
    const u32* palette; // 256 colours 0x00RRGGBB, for palette sources
    // For palette sources: the palette already in the target's pixels, the rule's bytes
    // per index, so that a pixel costs one lookup.
    const u8* paletteWords;
};

// 0x00RRGGBB narrowed to the 15- and 16-bit layouts (the top bits of each channel).
inline u32 To555(u32 rgb) { return ((rgb >> 9) & 0x7C00) | ((rgb >> 6) & 0x03E0) | ((rgb >> 3) & 0x001F); }
inline u32 To565(u32 rgb) { return ((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x001F); }
// c * 255 / 31 for a 5-bit c, as a multiply and shift (exact for 0 to 31). The product
// fits 16 bits, which lets the vectoriser work on eight channels at a time.
inline u32 Widen5(u32 c) { return u16(u16(c) * 1053u) >> 7; }
// A 15-bit pixel as 0x00RRGGBB.
inline u32 Widen555(u32 p) {
    return (Widen5((p >> 10) & 0x1F) << 16) | (Widen5((p >> 5) & 0x1F) << 8) | Widen5(p & 0x1F);
}
// A 15-bit pixel in the R5G6B5 layout: red and blue move, green is widened with rounding.
inline u32 From555To565(u32 p) {
    // (g * 63 + 15) / 31 for a 5-bit g, as a multiply and shift (exact for 0 to 31).
    u32 green = (((p >> 5) & 0x1F) * 33) >> 4;
    return ((p & 0x7C00) << 1) | (green << 5) | (p & 0x1F);
}
// A 16-bit pixel in the X1R5G5B5 layout, green losing its low bit.
inline u32 From565To555(u32 p) { return ((p >> 1) & 0x7FE0) | (p & 0x1F); }

// Sources: Read gives the raw pixel (16 and 32 bits), 0x00RRGGBB (24 bits and the palette
// formats through the working palette) or the index (the *Index sources).
struct Source8 {
    static u32 Read(const u8* row, s32 i, const ConvertContext&) { return row[i]; }
};
struct Source16 {
    static u32 Read(const u8* row, s32 i, const ConvertContext&) { return Load16(row + 2 * i); }
};
struct Source24 {
    static u32 Read(const u8* row, s32 i, const ConvertContext&) { return Load24(row + 3 * i); }
    // One word load that also takes the next pixel's first byte: for every pixel but a
    // row's last, whose next byte may lie past the image.
    static u32 ReadWide(const u8* row, s32 i, const ConvertContext&) { return Load32(row + 3 * i) & 0xFFFFFF; }
};

// Whether a source has ReadWide.
template <typename Source>
struct ReadsWide {
    enum { value = 0 };
};
template <>
struct ReadsWide<Source24> {
    enum { value = 1 };
};
struct Source32 {
    static u32 Read(const u8* row, s32 i, const ConvertContext&) { return Load32(row + 4 * i); }
};
struct SourceP4Index {
    static u32 Read(const u8* row, s32 i, const ConvertContext&) { return (row[i >> 1] >> ((i & 1) ? 0 : 4)) & 0xF; }
};
struct SourceP1Index {
    static u32 Read(const u8* row, s32 i, const ConvertContext&) { return (row[i >> 3] >> (7 - (i & 7))) & 1; }
};

// Rules: kBytes is the target pixel size; Put writes one target pixel from a source value,
// kFlag being the key flag.
struct ToIndex8 {
    enum { kBytes = 1 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext&) { d[0] = u8(v); }
};
struct RgbTo555 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext&) { Store16(d, To555(v)); }
};
struct RgbTo565 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext&) { Store16(d, To565(v)); }
};
struct RgbTo24 {
    enum { kBytes = 3 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext&) { Store24(d, v); }
};
// Blue, green and red; the fourth byte keeps what the target held.
struct RgbTo32KeepFourth {
    enum { kBytes = 4 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext&) { Store24(d, v); }
};
struct RgbToOpaque32 {
    enum { kBytes = 4 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext&) { Store32(d, (v & 0xFFFFFF) | 0xFF000000); }
};
// Opaque unless the flag is set and the 555 value is the key's.
struct PaletteToA1 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext& c) {
        u32 p = To555(v);
        Store16(d, kFlag && p == c.key15 ? p : p | 0x8000);
    }
};
// Key pixels become 0, the others opaque (reached only with the flag).
struct A1ToA1 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) { Store16(d, (p & 0x7FFF) == c.key15 ? 0 : p | 0x8000); }
};
// Key pixels become 0, whether or not the flag is set; the others are kept.
struct Key15ToZero {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) { Store16(d, (p & 0x7FFF) == c.key15 ? 0 : p); }
};
// Transparent and key pixels become 0, whether or not the flag is set.
struct A1To565 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        Store16(d, !(p & 0x8000) || (p & 0x7FFF) == c.key15 ? 0 : From555To565(p));
    }
};
struct X1To565 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext&) { Store16(d, From555To565(p)); }
};
struct X1ToA4 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext&) {
        Store16(d, 0xF000 | (((p >> 11) & 0xF) << 8) | (((p >> 6) & 0xF) << 4) | ((p >> 1) & 0xF));
    }
};
struct X1To24 {
    enum { kBytes = 3 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext&) { Store24(d, Widen555(p)); }
};
// With the flag every pixel is written whole, the key's with alpha 0; without it the
// fourth byte keeps what the target held.
struct X1ToX8 {
    enum { kBytes = 4 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        u32 rgb = Widen555(p);
        if (!kFlag)
            Store24(d, rgb);
        else
            Store32(d, p == c.key15 ? rgb : rgb | 0xFF000000);
    }
};
struct X1ToA8R8 {
    enum { kBytes = 4 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        u32 rgb = Widen555(p);
        Store32(d, kFlag && p == c.key15 ? rgb : rgb | 0xFF000000);
    }
};
struct X1ToA1 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        Store16(d, kFlag && (p & 0x7FFF) == c.key15 ? 0 : p | 0x8000);
    }
};
struct R565ToX1 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext&) { Store16(d, From565To555(p)); }
};
// Opaque, except key pixels (with the flag), which become 0.
struct R565ToA1 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        Store16(d, kFlag && u16(p) == u16(c.key16) ? 0 : From565To555(p) | 0x8000);
    }
};
// Opaque unless the 555 value is the key's, whether or not the flag is set.
struct R8ToA1 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext& c) {
        u32 p = To555(v);
        Store16(d, p == c.key15 ? p : p | 0x8000);
    }
};
struct R8ToA8R8 {
    enum { kBytes = 4 };
    template <bool kFlag>
    static void Put(u8* d, u32 v, const ConvertContext& c) { Store32(d, kFlag && v == c.key ? v : v | 0xFF000000); }
};
// Without the flag opaque; with it the key's colour gets alpha 0 and other pixels keep
// their fourth byte as alpha.
struct X8ToA8R8 {
    enum { kBytes = 4 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        u32 rgb = p & 0xFFFFFF;
        if (!kFlag)
            Store32(d, p | 0xFF000000);
        else
            Store32(d, rgb == c.key ? rgb : p);
    }
};
// Bit 15 set only with the flag, and not on the key's colour.
struct X8ToA1 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        u32 v = To555(p);
        Store16(d, kFlag && (p & 0xFFFFFF) != c.key ? v | 0x8000 : v);
    }
};
struct X8ToA8 {
    enum { kBytes = 1 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) { d[0] = kFlag && (p & 0xFFFFFF) == c.key ? 0 : 0xFF; }
};
struct X8ToA4 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        u32 v = 0xF000 | (((p >> 20) & 0xF) << 8) | (((p >> 12) & 0xF) << 4) | ((p >> 4) & 0xF);
        Store16(d, kFlag && (p & 0xFFFFFF) == c.key ? v & 0x0FFF : v);
    }
};
// Reached only with the flag: the key's colour gets alpha 0.
struct A8R8ToA8R8 {
    enum { kBytes = 4 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        u32 rgb = p & 0xFFFFFF;
        Store32(d, rgb == c.key ? rgb : p);
    }
};
struct A8R8ToA8 {
    enum { kBytes = 1 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext& c) {
        d[0] = kFlag && (p & 0xFFFFFF) == c.key ? 0 : u8(p >> 24);
    }
};
struct A8R8ToA4 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 p, const ConvertContext&) {
        Store16(d, (((p >> 28) & 0xF) << 12) | (((p >> 20) & 0xF) << 8) | (((p >> 12) & 0xF) << 4) | ((p >> 4) & 0xF));
    }
};
struct A8ToA8R8 {
    enum { kBytes = 4 };
    template <bool kFlag>
    static void Put(u8* d, u32 a, const ConvertContext&) { Store32(d, (a << 24) | 0xFFFFFF); }
};
struct A8ToX1 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 a, const ConvertContext&) { Store16(d, a ? 0x7FFF : 0); }
};
// Magenta, not white: the table says so and content relies on it.
struct A8To565 {
    enum { kBytes = 2 };
    template <bool kFlag>
    static void Put(u8* d, u32 a, const ConvertContext&) { Store16(d, a ? 0xF81F : 0); }
};

typedef void (*RowConverter)(u8* target, const u8* source, s32 count, const ConvertContext& context);

template <typename Source>
inline typename std::enable_if<ReadsWide<Source>::value, u32>::type WideRead(const u8* in, s32 i, const ConvertContext& c) {
    return Source::ReadWide(in, i, c);
}
template <typename Source>
inline typename std::enable_if<!ReadsWide<Source>::value, u32>::type WideRead(const u8* in, s32 i, const ConvertContext& c) {
    return Source::Read(in, i, c);
}

// The key flag is a template argument, so that each loop is specialised for it.
template <typename Source, typename Rule, bool kFlag>
void ConvertRow(u8* target, const u8* source, s32 count, const ConvertContext& context) {
    // A copy the pixel stores cannot alias, so that the key stays in registers and the
    // loop can be vectorised.
    const ConvertContext c = context;
    u8* __restrict out = target;
    const u8* __restrict in = source;
    s32 i = 0;
    if (ReadsWide<Source>::value)
        for (; i + 1 < count; ++i) Rule::template Put<kFlag>(out + i * Rule::kBytes, WideRead<Source>(in, i, c), c);
    for (; i < count; ++i) Rule::template Put<kFlag>(out + i * Rule::kBytes, Source::Read(in, i, c), c);
}

// The bytes of a target pixel a rule writes: all of them but for the rule that keeps the
// fourth byte of the target.
template <typename Rule>
struct WrittenBytes {
    enum { value = Rule::kBytes };
};
template <>
struct WrittenBytes<RgbTo32KeepFourth> {
    enum { value = 3 };
};

// Palette sources: each index picks its ready target pixel from the context's words.
template <typename IndexSource, typename Rule, bool kFlag>
void ConvertPaletteRow(u8* target, const u8* source, s32 count, const ConvertContext& context) {
    const ConvertContext c = context;
    u8* __restrict out = target;
    const u8* __restrict in = source;
    const u8* __restrict words = c.paletteWords;
    for (s32 i = 0; i < count; ++i)
        std::memcpy(out + i * Rule::kBytes, words + IndexSource::Read(in, i, c) * Rule::kBytes, WrittenBytes<Rule>::value);
}

typedef void (*PaletteWordBuilder)(u8* words, const ConvertContext& context);

// The 256 palette colours through the rule, once per conversion.
template <typename Rule, bool kFlag>
void BuildPaletteWords(u8* words, const ConvertContext& context) {
    for (u32 i = 0; i < 256; ++i) Rule::template Put<kFlag>(words + i * Rule::kBytes, context.palette[i], context);
}

struct ConversionRule {
    u32 source;
    u32 target;
    RowConverter convert;      // flag clear
    RowConverter convertKeyed; // flag set
    // Palette sources only: what the row converters look their pixels up in.
    PaletteWordBuilder buildWords = nullptr;
    PaletteWordBuilder buildWordsKeyed = nullptr;
};

#define QUELLAX_RULE(source, target, reader, rule) \
    {PF_##source, PF_##target, &ConvertRow<reader, rule, false>, &ConvertRow<reader, rule, true>}
#define QUELLAX_PALETTE_RULE(source, target, indexReader, rule)                                          \
    {PF_##source, PF_##target, &ConvertPaletteRow<indexReader, rule, false>,                             \
     &ConvertPaletteRow<indexReader, rule, true>, &BuildPaletteWords<rule, false>, &BuildPaletteWords<rule, true>}

const ConversionRule kRules[] = {
    QUELLAX_PALETTE_RULE(P8, X1R5G5B5, Source8, RgbTo555),
    QUELLAX_PALETTE_RULE(P8, A1R5G5B5, Source8, PaletteToA1),
    QUELLAX_PALETTE_RULE(P8, R5G6B5, Source8, RgbTo565),
    QUELLAX_PALETTE_RULE(P8, R8G8B8, Source8, RgbTo24),
    QUELLAX_PALETTE_RULE(P8, X8R8G8B8, Source8, RgbTo32KeepFourth),
    QUELLAX_PALETTE_RULE(P8, A8R8G8B8, Source8, RgbToOpaque32),

    QUELLAX_RULE(A1R5G5B5, A1R5G5B5, Source16, A1ToA1),
    QUELLAX_RULE(A1R5G5B5, X1R5G5B5, Source16, Key15ToZero),
    QUELLAX_RULE(A1R5G5B5, R5G6B5, Source16, A1To565),

    QUELLAX_RULE(X1R5G5B5, R5G6B5, Source16, X1To565),
    QUELLAX_RULE(X1R5G5B5, A4R4G4B4, Source16, X1ToA4),
    QUELLAX_RULE(X1R5G5B5, R8G8B8, Source16, X1To24),
    QUELLAX_RULE(X1R5G5B5, X8R8G8B8, Source16, X1ToX8),
    QUELLAX_RULE(X1R5G5B5, A8R8G8B8, Source16, X1ToA8R8),
    QUELLAX_RULE(X1R5G5B5, A1R5G5B5, Source16, X1ToA1),
    QUELLAX_RULE(X1R5G5B5, X1R5G5B5, Source16, Key15ToZero),

    QUELLAX_RULE(R5G6B5, X1R5G5B5, Source16, R565ToX1),
    QUELLAX_RULE(R5G6B5, A1R5G5B5, Source16, R565ToA1),

    QUELLAX_RULE(R8G8B8, R5G6B5, Source24, RgbTo565),
    QUELLAX_RULE(R8G8B8, X1R5G5B5, Source24, RgbTo555),
    QUELLAX_RULE(R8G8B8, A1R5G5B5, Source24, R8ToA1),
    QUELLAX_RULE(R8G8B8, X8R8G8B8, Source24, RgbToOpaque32),
    QUELLAX_RULE(R8G8B8, A8R8G8B8, Source24, R8ToA8R8),

    QUELLAX_RULE(X8R8G8B8, A8R8G8B8, Source32, X8ToA8R8),
    QUELLAX_RULE(X8R8G8B8, R8G8B8, Source32, RgbTo24),
    QUELLAX_RULE(X8R8G8B8, A1R5G5B5, Source32, X8ToA1),
    QUELLAX_RULE(X8R8G8B8, X1R5G5B5, Source32, RgbTo555),
    QUELLAX_RULE(X8R8G8B8, R5G6B5, Source32, RgbTo565),
    QUELLAX_RULE(X8R8G8B8, A8, Source32, X8ToA8),
    QUELLAX_RULE(X8R8G8B8, A4R4G4B4, Source32, X8ToA4),

    QUELLAX_RULE(A8R8G8B8, A8R8G8B8, Source32, A8R8ToA8R8),
    QUELLAX_RULE(A8R8G8B8, A1R5G5B5, Source32, X8ToA1),
    QUELLAX_RULE(A8R8G8B8, X1R5G5B5, Source32, RgbTo555),
    QUELLAX_RULE(A8R8G8B8, R5G6B5, Source32, RgbTo565),
    QUELLAX_RULE(A8R8G8B8, A8, Source32, A8R8ToA8),
    QUELLAX_RULE(A8R8G8B8, A4R4G4B4, Source32, A8R8ToA4),
    QUELLAX_RULE(A8R8G8B8, R8G8B8, Source32, RgbTo24),

    QUELLAX_RULE(A8, A8R8G8B8, Source8, A8ToA8R8),
    QUELLAX_RULE(A8, A8, Source8, ToIndex8),
    QUELLAX_RULE(A8, X1R5G5B5, Source8, A8ToX1),
    QUELLAX_RULE(A8, R5G6B5, Source8, A8To565),

    QUELLAX_RULE(P4, P8, SourceP4Index, ToIndex8),
    QUELLAX_PALETTE_RULE(P4, X1R5G5B5, SourceP4Index, RgbTo555),
    QUELLAX_PALETTE_RULE(P4, R5G6B5, SourceP4Index, RgbTo565),
    QUELLAX_PALETTE_RULE(P4, R8G8B8, SourceP4Index, RgbTo24),
    QUELLAX_PALETTE_RULE(P4, X8R8G8B8, SourceP4Index, RgbToOpaque32),

    QUELLAX_RULE(P1, P8, SourceP1Index, ToIndex8),
    QUELLAX_PALETTE_RULE(P1, X1R5G5B5, SourceP1Index, RgbTo555),
    QUELLAX_PALETTE_RULE(P1, R5G6B5, SourceP1Index, RgbTo565),
    QUELLAX_PALETTE_RULE(P1, R8G8B8, SourceP1Index, RgbTo24),
    QUELLAX_PALETTE_RULE(P1, X8R8G8B8, SourceP1Index, RgbToOpaque32),
};

#undef QUELLAX_RULE
#undef QUELLAX_PALETTE_RULE

const ConversionRule* FindRule(u32 source, u32 target) {
    for (const ConversionRule& rule : kRules)
        if (rule.source == source && rule.target == target) return &rule;
    return nullptr;
}

bool IsPaletteSource(u32 format) { return format == PF_P8 || format == PF_P4 || format == PF_P1; }

// The colours a palette source's indices stand for: the first 256, 16 or 2 entries of its
// palette (black past the palette's end), or the grey ramp when it has none.
void FillWorkingPalette(const CImageData& source, u32 (&colours)[256]) {
    const CPalette* palette = source.GetPalette();
    if (!palette) {
        for (u32 i = 0; i < 256; ++i) colours[i] = (i << 16) | (i << 8) | i;
        return;
    }
    u32 used = source.GetFormat() == PF_P8 ? 256 : source.GetFormat() == PF_P4 ? 16 : 2;
    for (u32 i = 0; i < 256; ++i) colours[i] = i < used ? palette->GetRgb(i) : 0;
}

} // namespace

bool CImageData::ConvertInto(CImageData* target, bool keyFlag, u32 key, s32 x, s32 y, s32 width, s32 height) const {
    if (!target) {
        Log("CImageData::ConvertInto no targetdata");
        return false;
    }
    if (width == 0) width = width_;
    if (height == 0) height = height_;

    const bool copyRows = format_ == target->format_ && !keyFlag;
    const ConversionRule* rule = nullptr;
    if (!copyRows) {
        rule = FindRule(format_, target->format_);
        if (!rule) {
            Log("CImageData::ConvertInto missing conversion code from %d to %d", static_cast<int>(format_),
                static_cast<int>(target->format_));
            return false;
        }
        // The sub-byte sources are read from their own origin.
        if (format_ == PF_P4 || format_ == PF_P1) x = y = 0;
    }

    // The rectangle is cut to this image; the target must hold all of it.
    if (x < 0 || y < 0 || width < 0 || height < 0) {
        Log("CImageData::ConvertInto bad rectangle (%d,%d %dx%d)", x, y, width, height);
        return false;
    }
    if (width > width_ - x) width = width_ - x > 0 ? width_ - x : 0;
    if (height > height_ - y) height = height_ - y > 0 ? height_ - y : 0;
    if (width == 0 || height == 0) return true;
    if (copyRows && RowBytesOf(format_, width) == 0) return true; // P2 and non-formats hold no pixels
    if (!data_ || !target->data_ || target->width_ < width || target->height_ < height) {
        Log("CImageData::ConvertInto target %dx%d cannot take %dx%d pixels", target->width_, target->height_, width,
            height);
        return false;
    }

    if (copyRows) {
        const u32 bytes = RowBytesOf(format_, width);
        for (s32 r = 0; r < height; ++r)
            std::memmove(target->data_ + static_cast<std::ptrdiff_t>(target->pitch_) * r, PixelPointer(x, y + r), bytes);
        return true;
    }

    u32 palette[256];
    u8 paletteWords[256 * 4] = {};
    ConvertContext context = {key, To555(key), To565(key), palette, paletteWords};
    const PaletteWordBuilder buildWords = keyFlag ? rule->buildWordsKeyed : rule->buildWords;
    if (IsPaletteSource(format_)) FillWorkingPalette(*this, palette);
    if (buildWords) buildWords(paletteWords, context);
    const RowConverter convert = keyFlag ? rule->convertKeyed : rule->convert;
    for (s32 r = 0; r < height; ++r)
        convert(target->data_ + static_cast<std::ptrdiff_t>(target->pitch_) * r, PixelPointer(x, y + r), width, context);
    return true;
}

bool CImageData::ConvertSelfTo(u32 format, s32 pitch, bool keyFlag, u32 key, s32 x, s32 y, s32 width, s32 height) {
    return ConvertPixelsTo(format, pitch, keyFlag, key, x, y, width, height, ownsData_ != 0);
}

bool CImageData::ConvertPixelsTo(u32 format, s32 pitch, bool keyFlag, u32 key, s32 x, s32 y, s32 width, s32 height,
                                 bool ownsPalette) {
    if (format_ == format && (!keyFlag || !HasAlpha(format))) return true;
    const s32 newPitch = pitch != 0 ? pitch : static_cast<s32>(RowBytesOf(format, width_));

    // The converted pixels are made in full before anything of this image is given up,
    // so that a failure leaves it as it was.
    CImageData converted;
    if (!converted.CreateData(width_, height_, format, newPitch)) {
        LogError("ImageData::ConvertSelfTo new failed to alloc %d bytes",
                 static_cast<int>(static_cast<s64>(newPitch) * height_));
        return false;
    }
    if (!ConvertInto(&converted, keyFlag, key, x, y, width, height)) {
        Log("CImageData::ConvertSelfTo Unsupported Conversion %d to %d (%d,%x).\n", static_cast<int>(format_),
            static_cast<int>(format), keyFlag ? 1 : 0, key);
        return false;
    }
    // Indices taken from a smaller palette keep the colours they had.
    if (format == PF_P8 && converted.palette_ && (format_ == PF_P4 || format_ == PF_P1)) {
        u32 colours[256];
        FillWorkingPalette(*this, colours);
        for (u32 i = 0; i < 256; ++i)
            converted.palette_->SetColor(i, u8(colours[i] >> 16), u8(colours[i] >> 8), u8(colours[i]));
    }

    if (ownsData_) Platform::GlobalHeapFree(data_);
    if (ownsPalette && palette_) {
        palette_->Clear();
        delete palette_;
    }
    palette_ = nullptr;
    data_ = converted.data_;
    format_ = converted.format_;
    rowBytes_ = converted.rowBytes_;
    pitch_ = converted.pitch_;
    ownsData_ = 1;
    colourKey_ = key;
    if (format == PF_P8) palette_ = converted.palette_;
    converted.data_ = nullptr;
    converted.palette_ = nullptr;
    return true;
}
