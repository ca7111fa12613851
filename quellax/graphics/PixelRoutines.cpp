// The pixel routines of each depth and the tables that select them.
//
// The routines of the byte depths (8, 15, 16, 24, 32) share templates over the pixel's
// byte count; 4 and 1 bits have their own. Routines a depth does not provide are stubs.
// Rectangle routines clip like CopyArea; the row and pixel routines test nothing.
#include "Palette.h"
#include "PixelWords.h"
#include "SurfaceRoutines.h"
#include "quellax/core/Log.h"
#include <algorithm>
#include <cstring>

using SurfaceRoutines::Blit;

namespace {

using namespace PixelWords;

// Size, loading and addressing of a pixel for the byte depths. Depth is a template constant, so
// the branches on it below are settled at compile time.
template <u32 Depth>
struct Px {
    // 15 / 8 would give 1, so the two bytes of a 15-bit pixel are stated outright.
    static const u32 kBytes = Depth == 15 ? 2 : Depth / 8;
    static u32 Load(const u8* p) {
        if (Depth == 8) return p[0];
        if (kBytes == 2) return Load16(p);
        if (kBytes == 3) return Load24(p);
        return Load32(p);
    }
    // Nothing is checked here: x and y must already lie inside the image.
    static u8* At(const CContextDescriptor& s, s32 x, s32 y) { return s.RawRow(y) + static_cast<std::ptrdiff_t>(x) * kBytes; }
};

// Mixes an 8-bit channel: (d * (255 - a) + s * a) / 255.
inline u32 Mix255(u32 d, u32 s, u32 a) { return (d * (255 - a) + s * a) / 255; }
// Mixes a channel with a weight of 0 to 32.
inline u32 Mix32(u32 d, u32 s, u32 w) { return (d * (32 - w) + s * w) >> 5; }

// ---- Stubs for the entries a depth does not provide

void NoPlot(CContextDescriptor&, s32, s32, u32) {}
void NoSpan(CContextDescriptor&, s32, s32, s32, u32) {}
u32 NoRead(const CContextDescriptor&, s32, s32) { return 0; }
void NoCopyPixel(u8*, const u8*) {}
void NoBlendPixel(u8*, const u8*, u32) {}
void NoCopyPixelIfMask(u8*, const u8*, const u8*) {}
void NoMaskBlend(CContextDescriptor&, s32, s32, s32, s32, s32, s32, u32, const CContextDescriptor*,
                 CContextDescriptor*) {}
void NoScaledMaskBlend(CContextDescriptor&, s32, s32, s32, s32, s32, s32, s32, s32, u32, const CContextDescriptor*,
                       CContextDescriptor*) {}
void NoKeyedBlendBlit(CContextDescriptor&, s32, s32, s32, s32, s32, s32, u32, u32, CContextDescriptor*) {}
void NoFillRectBlend(CContextDescriptor&, s32, s32, s32, s32, u32, u32) {}
void NoCopyRow(const CContextDescriptor&, s32, s32, s32, s32, s32, CContextDescriptor&) {}
void NoKeyedCopyRow(const CContextDescriptor&, s32, s32, s32, s32, s32, u32, CContextDescriptor&) {}

// Uses GetRgb because it does not log; a surface without a palette reads black, as does an index
// past its end.
u32 PaletteRgb(const CContextDescriptor& s, u32 index) {
    const CPalette* palette = s.GetPalette();
    return palette ? palette->GetRgb(index) : 0;
}

// ---- Blits

bool Drawable(const CContextDescriptor& s) { return s.GetData() && !s.IsDisabled(); }

// Clips a blit between two enabled surfaces of one depth; false when nothing is left.
bool PrepareBlit(const CContextDescriptor& source, const CContextDescriptor& dest, Blit& blit) {
    if (!Drawable(source) || !Drawable(dest)) return false;
    // The callers step through both surfaces with one pixel size, so the depths must agree before
    // any row is touched.
    if (source.GetDepth() != dest.GetDepth()) {
        LogWarning("CContextDescriptor: no blend from depth %u onto depth %u", source.GetDepth(), dest.GetDepth());
        return false;
    }
    // ClipBlit narrows blit in place, and the callers then use its positions and size instead of
    // their own arguments.
    return SurfaceRoutines::ClipBlit(source.GetClip(), dest.GetClip(), blit);
}

// The depth-independent BlendBlit: mixes colours read and written through the clipped
// pixel access.
void BlendBlitGeneral(CContextDescriptor& source, s32 sx, s32 sy, s32 w, s32 h, s32 dx, s32 dy, u32 alpha,
                      CContextDescriptor* destination) {
    // Without a destination the surface is blended onto itself.
    CContextDescriptor& dest = destination ? *destination : source;
    if (!SurfaceRoutines::TakeFormatOf(source, dest, false) || source.IsDisabled()) return;
    Blit blit{sx, sy, w, h, dx, dy};
    if (!SurfaceRoutines::ClipBlit(source.GetClip(), dest.GetClip(), blit) || alpha == 0) return;
    // At full alpha the mix would return the source colour everywhere, so a plain copy does the
    // job.
    if (alpha == 255) {
        source.CopyArea(blit.sourceX, blit.sourceY, blit.width, blit.height, blit.destX, blit.destY, &dest);
        return;
    }
    for (s32 r = 0; r < blit.height; ++r) {
        const s32 ys = blit.sourceY + r, yd = blit.destY + r;
        for (s32 i = 0; i < blit.width; ++i) {
            const s32 xs = blit.sourceX + i, xd = blit.destX + i;
            // The source colour is the first argument, so alpha is the weight of the source. Both
            // sides are colours here, not raw pixel values, which lets this routine serve the
            // palette depths too.
            dest.PutPixelClipped(xd, yd, LerpColour(source.GetPixelClipped(xs, ys), dest.GetPixelClipped(xd, yd), alpha));
        }
    }
}

// ---- Byte depths

template <u32 Depth>
void Plot(CContextDescriptor& s, s32 x, s32 y, u32 v) {
    u8* p = Px<Depth>::At(s, x, y);
    // The value is a raw pixel, stored low byte first: 0x112233 at 24 bits is written as 0x33,
    // 0x22, 0x11.
    p[0] = u8(v);
    if (Px<Depth>::kBytes > 1) p[1] = u8(v >> 8);
    if (Px<Depth>::kBytes > 2) p[2] = u8(v >> 16);
    if (Px<Depth>::kBytes > 3) p[3] = u8(v >> 24);
}

// Turns the raw pixel into a colour: 8 bits through the palette, 15 and 16 by widening the
// channels. At 24 and 32 bits the loaded value is returned as it is, so 32 bits keeps its top
// byte.
template <u32 Depth>
u32 Read(const CContextDescriptor& s, s32 x, s32 y) {
    const u32 v = Px<Depth>::Load(Px<Depth>::At(s, x, y));
    switch (Depth) {
    case 8: return PaletteRgb(s, v);
    case 15: return Rgb555ToRgb(u16(v));
    case 16: return Rgb565ToRgb(u16(v));
    default: return v;
    }
}

// Fills from x1 to x2, both included, with a raw pixel value: x1 = 10 and x2 = 13 at 24 bits make
// 12 bytes. The count becomes unsigned, so x2 must not be less than x1 - 1.
template <u32 Depth>
void Span(CContextDescriptor& s, s32 x1, s32 x2, s32 y, u32 v) {
    u8* p = Px<Depth>::At(s, x1, y);
    const u32 bytes = static_cast<u32>(x2 - x1 + 1) * Px<Depth>::kBytes;
    switch (Depth) {
    case 8: Fill8(p, bytes, u8(v)); break;
    case 15: case 16: Fill16(p, bytes, u16(v)); break;
    case 24: Fill24(p, bytes, v); break;
    default: Fill32(p, bytes, v); break;
    }
}

// Gives a raw span fill the signature that takes a colour. The colour is mapped once per span, and
// because the fill is a template argument the result is an ordinary function that fits the table.
template <SurfaceRoutines::SpanFill Fill>
void SpanColour(CContextDescriptor& s, s32 x1, s32 x2, s32 y, u32 colour) {
    Fill(s, x1, x2, y, s.MapColor(colour));
}

template <u32 Depth>
void CopyPixel(u8* d, const u8* s) {
    std::memcpy(d, s, Px<Depth>::kBytes);
}

// The mask byte is only a switch here: a value of 1 copies the pixel as fully as 255 does.
template <u32 Depth>
void CopyPixelIfMask(u8* d, const u8* s, const u8* mask) {
    if (*mask) std::memcpy(d, s, Px<Depth>::kBytes);
}

// Mixes one pixel into d, with a from 0 to 255 as the weight of s. The packed depths are split
// into channels first, so that no carry runs from one channel into the next. A 16-bit green of 63
// over 0 at a = 128 gives 63 * 128 / 255 = 31.
template <u32 Depth>
inline void Blend(u8* d, const u8* s, u32 a) {
    if (Depth == 15) {
        const u32 dv = Load16(d), sv = Load16(s);
        const u32 r = Mix255((dv >> 10) & 31, (sv >> 10) & 31, a) & 31;
        const u32 g = Mix255((dv >> 5) & 31, (sv >> 5) & 31, a) & 31;
        const u32 b = Mix255(dv & 31, sv & 31, a) & 31;
        // Bit 15 is no colour bit and stays as the destination has it.
        Store16(d, (dv & 0x8000) | (r << 10) | (g << 5) | b);
    } else if (Depth == 16) {
        const u32 dv = Load16(d), sv = Load16(s);
        const u32 r = Mix255(dv >> 11, sv >> 11, a) & 31;
        const u32 g = Mix255((dv >> 5) & 63, (sv >> 5) & 63, a) & 63;
        const u32 b = Mix255(dv & 31, sv & 31, a) & 31;
        Store16(d, (r << 11) | (g << 5) | b);
    } else {
        // At 32 bits the fourth byte is left alone, so the destination keeps its top byte.
        d[0] = u8(Mix255(d[0], s[0], a));
        d[1] = u8(Mix255(d[1], s[1], a));
        d[2] = u8(Mix255(d[2], s[2], a));
    }
}

template <u32 Depth>
void BlendPixel(u8* d, const u8* s, u32 a) {
    Blend<Depth>(d, s, a);
}

template <u32 Depth>
void CopyRow(const CContextDescriptor& source, s32 sx, s32 sy, s32 count, s32 dx, s32 dy, CContextDescriptor& dest) {
    // A negative count would turn into a huge size in the cast below.
    if (count <= 0) return;
    // memmove is needed because both rows may belong to one surface and overlap.
    std::memmove(Px<Depth>::At(dest, dx, dy), Px<Depth>::At(source, sx, sy),
                 static_cast<std::size_t>(count) * Px<Depth>::kBytes);
}

// The key is a raw pixel value, not a colour; at 32 bits the comparison includes the top byte.
// Matching pixels leave the destination as it was.
template <u32 Depth>
void KeyedCopyRow(const CContextDescriptor& source, s32 sx, s32 sy, s32 count, s32 dx, s32 dy, u32 key,
                  CContextDescriptor& dest) {
    const u32 bytes = Px<Depth>::kBytes;
    const u8* s = Px<Depth>::At(source, sx, sy);
    u8* d = Px<Depth>::At(dest, dx, dy);
    for (s32 i = 0; i < count; ++i, s += bytes, d += bytes)
        if (Px<Depth>::Load(s) != key) std::memcpy(d, s, bytes);
}

// BlendBlit of the depths with their own BlendPixel.
template <u32 Depth>
void BlendBlit(CContextDescriptor& source, s32 sx, s32 sy, s32 w, s32 h, s32 dx, s32 dy, u32 alpha,
               CContextDescriptor* destination) {
    CContextDescriptor& dest = destination ? *destination : source;
    // After the conversion the formats agree, so the second call passes this test and does the
    // drawing. It receives the original rectangle because it clips for itself. If the conversion
    // fails, nothing is drawn.
    if (source.GetFormat() != dest.GetFormat()) {
        // The converted source blends with the routine of its new depth.
        if (SurfaceRoutines::TakeFormatOf(source, dest, false)) source.BlendBlit(sx, sy, w, h, dx, dy, alpha, &dest);
        return;
    }
    Blit blit{sx, sy, w, h, dx, dy};
    if (!PrepareBlit(source, dest, blit)) return;
    const u32 bytes = Px<Depth>::kBytes;
    for (s32 r = 0; r < blit.height; ++r) {
        // Both pointers are taken anew for each row, so the code assumes nothing about the
        // distance between rows.
        const u8* s = Px<Depth>::At(source, blit.sourceX, blit.sourceY + r);
        u8* d = Px<Depth>::At(dest, blit.destX, blit.destY + r);
        // Alpha 0 and 255 need no case of their own: the division by 255 is exact there and gives
        // back the destination or the source.
        for (s32 i = 0; i < blit.width; ++i, s += bytes, d += bytes) Blend<Depth>(d, s, alpha);
    }
}

// Widens a 5- or 6-bit channel to 8 bits; narrowing drops the low bits again.
inline u32 Widen(u32 c, u32 max) { return c * 255 / max; }

// Mixes with a weight of 0 to 255. Unlike Blend, the 15- and 16-bit channels are mixed at 8-bit
// width and narrowed afterwards, which can round differently: a 16-bit green of 63 over 0 at
// weight 128 gives 128 >> 2 = 32, where Blend gives 31.
template <u32 Depth>
inline void MaskMix(u8* d, const u8* s, u32 w) {
    if (Depth == 8) {
        // The index bytes themselves are mixed, without a palette lookup: index 10 over 20 at
        // weight 128 gives 3820 / 255 = 14.
        d[0] = w == 255 ? s[0] : u8(((255 - w) * d[0] + w * s[0]) / 255);
    } else if (Depth == 15 || Depth == 16) {
        const u32 dv = Load16(d), sv = Load16(s);
        const u32 greenMax = Depth == 16 ? 63 : 31, greenShift = Depth == 16 ? 2 : 3;
        const u32 redShift = Depth == 16 ? 11 : 10;
        const u32 r = Mix255(Widen((dv >> redShift) & 31, 31), Widen((sv >> redShift) & 31, 31), w) >> 3;
        const u32 g = Mix255(Widen((dv >> 5) & greenMax, greenMax), Widen((sv >> 5) & greenMax, greenMax), w) >>
                      greenShift;
        const u32 b = Mix255(Widen(dv & 31, 31), Widen(sv & 31, 31), w) >> 3;
        const u32 keep = Depth == 15 ? dv & 0x8000 : 0;
        Store16(d, keep | (r << redShift) | (g << 5) | b);
    } else {
        d[0] = u8(Mix255(d[0], s[0], w));
        d[1] = u8(Mix255(d[1], s[1], w));
        d[2] = u8(Mix255(d[2], s[2], w));
    }
}

// Blends with a separate weight for each pixel, taken from an 8-bit mask and scaled by alpha. The
// source is not converted: surfaces of different depths are turned away by PrepareBlit.
template <u32 Depth>
void MaskBlend(CContextDescriptor& source, s32 sx, s32 sy, s32 w, s32 h, s32 dx, s32 dy, u32 alpha,
               const CContextDescriptor* mask, CContextDescriptor* destination) {
    CContextDescriptor& dest = destination ? *destination : source;
    // The mask is read as one byte per pixel, so only a depth of 8 will do.
    if (!mask || !mask->GetData() || mask->GetDepth() != 8) return;
    // The mask is read at the source positions, so it bounds them as well.
    const ClipRect maskArea{0, 0, mask->GetWidth() - 1, mask->GetHeight() - 1};
    Blit blit{sx, sy, w, h, dx, dy};
    // The first clip fits the blit to both surfaces, the second also to the mask. After both, each
    // position read or written lies inside all the areas.
    if (!PrepareBlit(source, dest, blit) || !SurfaceRoutines::ClipBlit(maskArea, dest.GetClip(), blit)) return;
    const u32 bytes = Px<Depth>::kBytes;
    for (s32 r = 0; r < blit.height; ++r) {
        // The mask pointer uses the clipped source position, so mask and source stay aligned when
        // the left or top is cut off.
        const u8* m = mask->RawRow(blit.sourceY + r) + blit.sourceX;
        const u8* s = Px<Depth>::At(source, blit.sourceX, blit.sourceY + r);
        u8* d = Px<Depth>::At(dest, blit.destX, blit.destY + r);
        for (s32 i = 0; i < blit.width; ++i, s += bytes, d += bytes) {
            // A mask of 128 with alpha 128 gives a weight of 64. Small products round down to 0,
            // and those pixels are skipped.
            const u32 weight = m[i] * alpha / 255;
            if (m[i] != 0 && weight != 0) MaskMix<Depth>(d, s, weight);
        }
    }
}

// Blends the pixels that differ from the key. The range of alpha depends on the depth: 0 to 255 at
// 15 and 16 bits, where Blend is used, but 0 to 32 at 24 and 32 bits, where Mix32 is used.
template <u32 Depth>
void KeyedBlendBlit(CContextDescriptor& source, s32 sx, s32 sy, s32 w, s32 h, s32 dx, s32 dy, u32 alpha, u32 key,
                    CContextDescriptor* destination) {
    CContextDescriptor& dest = destination ? *destination : source;
    Blit blit{sx, sy, w, h, dx, dy};
    if (!PrepareBlit(source, dest, blit)) return;
    // 32 bits compares the whole word with the key as given.
    const u32 rawKey = Depth == 32 ? key : source.MapColor(key);
    const u32 bytes = Px<Depth>::kBytes;
    for (s32 r = 0; r < blit.height; ++r) {
        const u8* s = Px<Depth>::At(source, blit.sourceX, blit.sourceY + r);
        u8* d = Px<Depth>::At(dest, blit.destX, blit.destY + r);
        for (s32 i = 0; i < blit.width; ++i, s += bytes, d += bytes) {
            if (Px<Depth>::Load(s) == rawKey) continue;
            if (Depth == 15 || Depth == 16) {
                // The copy takes over the whole word, so at 15 bits bit 15 comes from the source
                // here, while Blend keeps that of the destination.
                if (alpha == 255)
                    std::memcpy(d, s, 2);
                else
                    Blend<Depth>(d, s, alpha);
            } else {
                // A weight of 32 gives exactly the source and 16 gives the middle: 200 over 100
                // becomes (1600 + 3200) >> 5 = 150.
                d[0] = u8(Mix32(d[0], s[0], alpha));
                d[1] = u8(Mix32(d[1], s[1], alpha));
                d[2] = u8(Mix32(d[2], s[2], alpha));
            }
        }
    }
}

// Blends one colour over a rectangle. The pixel buffer and the step are two bytes wide, so this
// serves only the 15- and 16-bit depths.
template <u32 Depth>
void FillRectBlend(CContextDescriptor& s, s32 x, s32 y, s32 w, s32 h, u32 colour, u32 alpha) {
    if (!Drawable(s)) return;
    // A rectangle blended onto itself: the clip applies to it once.
    const ClipRect& clip = s.GetClip();
    Blit blit{x, y, w, h, x, y};
    if (!SurfaceRoutines::ClipBlit(clip, clip, blit)) return;
    u8 pixel[2];
    // The colour is stored as a pixel in memory so that Blend can read it like a source; its
    // pointer does not move in the loop.
    Store16(pixel, s.MapColor(colour));
    for (s32 r = 0; r < blit.height; ++r) {
        u8* d = Px<Depth>::At(s, blit.destX, blit.destY + r);
        for (s32 i = 0; i < blit.width; ++i, d += 2) Blend<Depth>(d, pixel, alpha);
    }
}

// Mixes one pixel with a weight of 0 to 32. Only 15 bits has a packed branch; the other branch
// writes three separate bytes.
template <u32 Depth>
inline void ScaledMix(u8* d, const u8* s, u32 w) {
    if (Depth == 15) {
        const u32 dv = Load16(d), sv = Load16(s);
        const u32 r = Mix32((dv >> 10) & 31, (sv >> 10) & 31, w) & 31;
        const u32 g = Mix32((dv >> 5) & 31, (sv >> 5) & 31, w) & 31;
        const u32 b = Mix32(dv & 31, sv & 31, w) & 31;
        Store16(d, (dv & 0x8000) | (r << 10) | (g << 5) | b);
    } else {
        d[0] = u8(Mix32(d[0], s[0], w));
        d[1] = u8(Mix32(d[1], s[1], w));
        d[2] = u8(Mix32(d[2], s[2], w));
    }
}

// Stretches the source over the destination rectangle by taking the nearest lower source pixel,
// without smoothing, and weights each pixel by the mask. The first two numbers do not affect the
// result and are only handed on.
template <u32 Depth>
void ScaledMaskBlend(CContextDescriptor& source, s32 unused1, s32 unused2, s32 sw, s32 sh, s32 dx, s32 dy, s32 dw,
                     s32 dh, u32 alpha, const CContextDescriptor* mask, CContextDescriptor* destination) {
    CContextDescriptor& dest = destination ? *destination : source;
    // One pair of source coordinates reads both the mask and the source, so their sizes must be
    // equal.
    if (!mask || !mask->GetData() || mask->GetDepth() != 8 || mask->GetWidth() != source.GetWidth() ||
        mask->GetHeight() != source.GetHeight())
        return;
    if (source.GetFormat() != dest.GetFormat()) {
        if (SurfaceRoutines::TakeFormatOf(source, dest, false))
            source.ScaledMaskBlend(unused1, unused2, sw, sh, dx, dy, dw, dh, alpha, mask, &dest);
        return;
    }
    if (!Drawable(source) || !Drawable(dest) || dw <= 0 || dh <= 0) return;

    // 16.16 steps through the source per destination pixel.
    const double stepXf = 65536.0 * sw / dw, stepYf = 65536.0 * sh / dh;
    // The steps are worked out in double because 65536 * sw can exceed 32 bits. Keeping them
    // within this limit lets a step times an offset inside the rectangle fit in 64 bits.
    const double limit = 2147483647.0;
    if (!(stepXf > -limit && stepXf < limit && stepYf > -limit && stepYf < limit)) return;
    // Stretching 64 columns to 128 gives a step of 32768, so destination columns 0 and 1 read
    // source column 0, and 2 and 3 read column 1.
    const s64 stepX = static_cast<s64>(stepXf), stepY = static_cast<s64>(stepYf);

    const ClipRect& clip = dest.GetClip();
    // The right and bottom edges are inclusive. The sums are made in 64 bits because dx + dw can
    // pass the 32-bit range.
    const s64 x0 = dx < clip.left ? clip.left : dx, x1 = std::min<s64>(s64(dx) + dw - 1, clip.right);
    const s64 y0 = dy < clip.top ? clip.top : dy, y1 = std::min<s64>(s64(dy) + dh - 1, clip.bottom);
    if (x0 > x1 || y0 > y1) return;

    const s32 width = source.GetWidth(), height = source.GetHeight();
    const u32 bytes = Px<Depth>::kBytes;
    // Counted from the unclipped top, so that clipping cuts the picture instead of shifting it.
    // Likewise for columns: with dx = -10, a clip starting at 0 and a step of 32768, the first
    // column read is 5.
    s64 fy = (y0 - dy) * stepY;
    for (s64 y = y0; y <= y1; ++y, fy += stepY) {
        const s64 ys = fy >> 16;
        // sw and sh may reach beyond the source image. Such rows are passed over, and the loop
        // header still advances the source position.
        if (ys < 0 || ys >= height) continue;
        const u8* maskRow = mask->RawRow(s32(ys));
        const u8* sourceRow = source.RawRow(s32(ys));
        u8* d = Px<Depth>::At(dest, s32(x0), s32(y));
        s64 fx = (x0 - dx) * stepX;
        for (s64 x = x0; x <= x1; ++x, fx += stepX, d += bytes) {
            const s64 xs = fx >> 16;
            if (xs < 0 || xs >= width) continue;
            // The weight must suit ScaledMix, so alpha runs from 0 to 32 here: a mask of 128 with
            // alpha 32 gives 16.
            const u32 w = maskRow[xs] * alpha / 255;
            if (w != 0) ScaledMix<Depth>(d, sourceRow + xs * bytes, w);
        }
    }
}

// ---- 4 bits: two pixels per byte, the left one in the high nibble

inline u32 Nibble(const u8* row, s32 x) { return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4; }
// Rewrites the byte with the neighbouring pixel kept. For a byte 0xAB and the value 5, an odd x
// gives 0xA5 and an even x gives 0x5B.
inline void SetNibble(u8* row, s32 x, u32 v) {
    u8& pair = row[x >> 1];
    pair = (x & 1) ? u8((pair & 0xF0) | (v & 0x0F)) : u8((pair & 0x0F) | ((v & 0x0F) << 4));
}

void Plot4(CContextDescriptor& s, s32 x, s32 y, u32 v) { SetNibble(s.RawRow(y), x, v); }
u32 Read4(const CContextDescriptor& s, s32 x, s32 y) { return PaletteRgb(s, Nibble(s.RawRow(y), x)); }

void Span4(CContextDescriptor& s, s32 x1, s32 x2, s32 y, u32 v) {
    // Odd ends go alone; the whole bytes between get the index in both nibbles.
    if (x1 & 1) {
        if (s.CanDrawAt(x1, y)) Plot4(s, x1, y, v);
        ++x1;
    }
    if (!(x2 & 1)) {
        if (s.CanDrawAt(x2, y)) Plot4(s, x2, y, v);
        --x2;
    }
    // Multiplying by 0x11 repeats the index in both halves of the byte: 0x0A becomes 0xAA.
    if (x1 < x2) Fill8(s.RawRow(y) + x1 / 2, static_cast<u32>(x2 - x1 + 1) / 2, u8((v & 0x0F) * 0x11));
}

void CopyRow4(const CContextDescriptor& source, s32 sx, s32 sy, s32 count, s32 dx, s32 dy, CContextDescriptor& dest) {
    if (count <= 0) return;
    const u8* s = source.RawRow(sy);
    u8* d = dest.RawRow(dy);
    // The low bit of sx ^ dx is 0 when both start in the same half of a byte; only then can whole
    // bytes be moved.
    if (((sx ^ dx) & 1) == 0) {
        // Same nibble: an odd start, the whole bytes, an odd end.
        if (sx & 1) {
            SetNibble(d, dx++, Nibble(s, sx++));
            --count;
        }
        const s32 pairs = count / 2;
        std::memmove(d + dx / 2, s + sx / 2, static_cast<std::size_t>(pairs));
        // Copying 6 pixels from 3 to 5 sets pixel 5 alone, moves two bytes for pixels 6 to 9 and
        // ends here with pixel 10.
        if (count & 1) SetNibble(d, dx + 2 * pairs, Nibble(s, sx + 2 * pairs));
    } else if (s == d && dx > sx) {
        // Within one row, a copy to the right runs backwards; going forwards it would read pixels
        // it had already overwritten.
        for (s32 i = count - 1; i >= 0; --i) SetNibble(d, dx + i, Nibble(s, sx + i));
    } else {
        for (s32 i = 0; i < count; ++i) SetNibble(d, dx + i, Nibble(s, sx + i));
    }
}

// The key is compared with the raw index of 0 to 15, so a larger key matches nothing and the whole
// run is copied.
void KeyedCopyRow4(const CContextDescriptor& source, s32 sx, s32 sy, s32 count, s32 dx, s32 dy, u32 key,
                   CContextDescriptor& dest) {
    const u8* s = source.RawRow(sy);
    u8* d = dest.RawRow(dy);
    for (s32 i = 0; i < count; ++i) {
        const u32 v = Nibble(s, sx + i);
        if (v != key) SetNibble(d, dx + i, v);
    }
}

// ---- 1 bit: eight pixels per byte, the left one in the top bit

void Plot1(CContextDescriptor& s, s32 x, s32 y, u32 v) {
    u8& byte = s.RawRow(y)[x >> 3];
    // Pixel 10 lies in byte 1 under the bit 0x80 >> 2 = 0x20. Any non-zero value sets the bit.
    const u8 bit = u8(0x80 >> (x & 7));
    byte = v ? u8(byte | bit) : u8(byte & ~bit);
}

// The shift brings the pixel's bit down to bit 0, which then picks palette entry 0 or 1.
u32 Read1(const CContextDescriptor& s, s32 x, s32 y) { return PaletteRgb(s, (s.RawRow(y)[x >> 3] >> (7 - (x & 7))) & 1); }

void Span1(CContextDescriptor& s, s32 x1, s32 x2, s32 y, u32 v) {
    // Pixels outside whole bytes go alone; the whole bytes are filled.
    s32 firstWhole = (x1 + 7) >> 3, lastWhole = ((x2 + 1) >> 3) - 1;
    // A span inside one byte is plotted pixel by pixel, even one from 8 to 15 that covers the
    // byte; this makes the range of whole bytes empty.
    if ((x1 >> 3) == (x2 >> 3)) firstWhole = lastWhole + 1;
    // From 5 to 20, pixels 5 to 7 come first, then byte 1 is filled, then 16 to 20 follow. With no
    // whole byte, as from 5 to 10, this first loop draws everything.
    const s32 leadEnd = firstWhole <= lastWhole ? firstWhole * 8 - 1 : x2;
    for (s32 x = x1; x <= leadEnd; ++x)
        if (s.CanDrawAt(x, y)) Plot1(s, x, y, v);
    if (firstWhole > lastWhole) return;
    Fill8(s.RawRow(y) + firstWhole, static_cast<u32>(lastWhole - firstWhole + 1), v ? 0xFF : 0x00);
    for (s32 x = (lastWhole + 1) * 8; x <= x2; ++x)
        if (s.CanDrawAt(x, y)) Plot1(s, x, y, v);
}

// Tests a run against the whole image, not the clip. Comparing count with the width less x avoids
// the overflow that x + count could cause.
inline bool RunInside(const CContextDescriptor& s, s32 x, s32 y, s32 count) {
    return s.GetData() && y >= 0 && y < s.GetHeight() && x >= 0 && count <= s.GetWidth() - x;
}

// Pixel by pixel through the direct access, which skips pixels outside either image; runs
// inside both move their whole bytes at once when source and destination share the bit
// position.
void CopyRow1(const CContextDescriptor& source, s32 sx, s32 sy, s32 count, s32 dx, s32 dy, CContextDescriptor& dest) {
    if (count <= 0) return;
    // Bytes can be moved only if both runs start at the same bit and lie fully inside their
    // images. A copy within one row is kept out because memcpy does not allow overlap.
    if (((sx ^ dx) & 7) != 0 || !RunInside(source, sx, sy, count) || !RunInside(dest, dx, dy, count) ||
        (&source == &dest && sy == dy)) {
        for (s32 i = 0; i < count; ++i) dest.PutDirectPixel(dx + i, dy, source.GetDirectPixel(sx + i, sy));
        return;
    }
    const u8* s = source.RawRow(sy);
    u8* d = dest.RawRow(dy);
    // Stops when sx reaches a byte boundary, and dx reaches one at the same time. Copying 20
    // pixels from 5 to 13 plots three pixels, moves two bytes and leaves one pixel for the last
    // loop.
    for (; (sx & 7) != 0 && count > 0; ++sx, ++dx, --count) Plot1(dest, dx, dy, (s[sx >> 3] >> (7 - (sx & 7))) & 1);
    const s32 bytes = count >> 3;
    std::memcpy(d + (dx >> 3), s + (sx >> 3), static_cast<std::size_t>(bytes));
    for (s32 i = bytes * 8; i < count; ++i) Plot1(dest, dx + i, dy, (s[(sx + i) >> 3] >> (7 - ((sx + i) & 7))) & 1);
}

// ---- Tables

PixelRoutines EmptyTable() {
    // The entries are given by position, so their order must follow the fields of PixelRoutines.
    // Each one gets a function, which lets callers use the table without testing for null.
    // BlendBlitGeneral is the one default that draws.
    return PixelRoutines{NoPlot,           NoSpan,      NoRead,           NoCopyPixel,      NoBlendPixel,
                         NoCopyPixelIfMask, BlendBlitGeneral, NoMaskBlend, NoScaledMaskBlend, NoKeyedBlendBlit,
                         NoFillRectBlend,  NoCopyRow,   NoKeyedCopyRow};
}

// Sets what all byte depths share. The entries left out keep their defaults, so BlendBlit at 8
// bits goes through BlendBlitGeneral.
template <u32 Depth>
void FillByteDepth(PixelRoutines& t) {
    t.PlotPixel = Plot<Depth>;
    t.FillSpan = SpanColour<Span<Depth>>;
    t.ReadPixel = Read<Depth>;
    t.CopyPixel = CopyPixel<Depth>;
    t.CopyPixelIfMask = CopyPixelIfMask<Depth>;
    t.MaskBlend = MaskBlend<Depth>;
    t.CopyRow = CopyRow<Depth>;
    t.KeyedCopyRow = KeyedCopyRow<Depth>;
}

// Adds blending by channels for 15 bits and up, replacing BlendBlitGeneral with the direct
// routine.
template <u32 Depth>
void FillTrueColour(PixelRoutines& t) {
    FillByteDepth<Depth>(t);
    t.BlendPixel = BlendPixel<Depth>;
    t.BlendBlit = BlendBlit<Depth>;
    t.KeyedBlendBlit = KeyedBlendBlit<Depth>;
}

} // namespace

namespace SurfaceRoutines {

// Starts from the defaults and overrides what the depth provides. An unknown depth therefore still
// gets a complete table, whose plots and copies do nothing.
PixelRoutines ForDepth(u32 depth) {
    PixelRoutines t = EmptyTable();
    switch (depth) {
    // KeyedCopyRow stays a stub at 1 bit, so a keyed row copy draws nothing.
    case 1:
        t.PlotPixel = Plot1;
        t.FillSpan = SpanColour<Span1>;
        t.ReadPixel = Read1;
        t.CopyRow = CopyRow1;
        break;
    case 4:
        t.PlotPixel = Plot4;
        t.FillSpan = SpanColour<Span4>;
        t.ReadPixel = Read4;
        t.CopyRow = CopyRow4;
        t.KeyedCopyRow = KeyedCopyRow4;
        break;
    case 8:
        FillByteDepth<8>(t);
        break;
    case 15:
        FillTrueColour<15>(t);
        t.ScaledMaskBlend = ScaledMaskBlend<15>;
        t.FillRectBlend = FillRectBlend<15>;
        break;
    // ScaledMaskBlend stays a stub at 16 bits; ScaledMix has no branch for that packing and would
    // treat the pixel as three separate bytes.
    case 16:
        FillTrueColour<16>(t);
        t.FillRectBlend = FillRectBlend<16>;
        break;
    // FillRectBlend stays a stub at 24 and 32 bits, since its routine steps by two bytes.
    case 24:
        FillTrueColour<24>(t);
        t.ScaledMaskBlend = ScaledMaskBlend<24>;
        break;
    case 32:
        FillTrueColour<32>(t);
        t.ScaledMaskBlend = ScaledMaskBlend<32>;
        break;
    default:
        break;
    }
    return t;
}

// Returns the fills that take a raw pixel value, unlike the table's FillSpan, which maps a colour
// on each call. A caller drawing many spans can map its colour once and use these.
SpanFill SpanFillForDepth(u32 depth) {
    switch (depth) {
    case 1: return Span1;
    case 4: return Span4;
    case 8: return Span<8>;
    case 15: return Span<15>;
    case 16: return Span<16>;
    case 24: return Span<24>;
    case 32: return Span<32>;
    default: return NoSpan;
    }
}

} // namespace SurfaceRoutines
