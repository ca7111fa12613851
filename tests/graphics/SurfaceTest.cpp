// Drawing surfaces at every depth against a plain per-pixel model.
//
// Each case draws on a surface that views a canvas of the test's own (rows padded past
// their pixels, a clip rectangle inside the image) and does the same on a byte-for-byte
// copy through the model's one-pixel-at-a-time rules; the two canvases must then be equal,
// padding included, so writes a pixel too far show up even where the sanitizers cannot
// see them.
#include "quellax/graphics/ContextDescriptor.h"
#include "quellax/graphics/GfxPage.h"
#include "quellax/graphics/Image.h"
#include "quellax/graphics/Palette.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Depth 15 is listed beside 16 because it has its own channel layout, although a pixel of either
// takes two bytes.
const u32 kDepths[] = {1, 4, 8, 15, 16, 24, 32};

// Counts the bytes the pixels of a row need, rounding a partly used last byte up: 21 pixels take 3
// bytes at depth 1 and 11 at depth 4. Depth 15 needs its own branch, since 21 * 15 bits would
// round to 40 bytes where two bytes a pixel make 42.
u32 RowSize(u32 depth, s32 width) { return depth == 15 ? 2 * width : (width * depth + 7) / 8; }

// Keeps the bits a raw pixel can hold. At depth 15 that leaves the top bit of the two bytes clear.
u32 ValueMask(u32 depth) {
    switch (depth) {
    case 1: return 0x1;
    case 4: return 0xF;
    case 8: return 0xFF;
    case 15: return 0x7FFF;
    case 16: return 0xFFFF;
    case 24: return 0xFFFFFF;
    default: return 0xFFFFFFFF;
    }
}

// Palette entry i: red i, so every entry is distinct and found exactly.
u32 EntryColour(u32 i) { return (i << 16) | ((255 - i) << 8) | (i ^ 0x5A); }

// Spells out the formula of EntryColour one component at a time. The two must change together,
// because the expected colours come from EntryColour while the surface looks them up in this
// palette.
CPalette MakePalette(u32 entries) {
    CPalette palette;
    palette.Create(entries);
    for (u32 i = 0; i < entries; ++i) palette.SetColor(i, u8(i), u8(255 - i), u8(i ^ 0x5A));
    return palette;
}

// Depths above 8 get a 256-entry palette as well, so Surface can hand one over without asking
// whether the depth is indexed.
u32 PaletteSize(u32 depth) { return depth == 1 ? 2 : depth == 4 ? 16 : 256; }

// The colour that maps to a raw value, and the colour the surface reads back for one.
u32 ColourOf(u32 depth, u32 v) {
    // For the indexed depths the raw value is the palette index itself.
    switch (depth) {
    case 1: case 4: case 8: return EntryColour(v);
    // Each channel is stretched to 0..255 with a truncating division, so a five-bit 16 reads back
    // as 16 * 255 / 31 = 131 and 31 reads back as 255.
    case 15: return (((v >> 10) & 31) * 255 / 31) << 16 | (((v >> 5) & 31) * 255 / 31) << 8 | (v & 31) * 255 / 31;
    case 16: return (((v >> 11) & 31) * 255 / 31) << 16 | (((v >> 5) & 63) * 255 / 63) << 8 | (v & 31) * 255 / 31;
    default: return v;
    }
}
// Places each channel in the top bits of its colour byte, so cutting the low bits off again gives
// exactly the raw value. Raw 0xF800 at depth 16 becomes 0xF80000, whereas ColourOf reads the same
// pixel as 0xFF0000. Use this one for colours passed in and ColourOf for colours read back.
u32 ColourFor(u32 depth, u32 v) {
    switch (depth) {
    case 15: return ((v >> 10) & 31) << 19 | ((v >> 5) & 31) << 11 | (v & 31) << 3;
    case 16: return ((v >> 11) & 31) << 19 | ((v >> 5) & 63) << 10 | (v & 31) << 3;
    default: return ColourOf(depth, v);
    }
}

// Pixels of one depth in rows padded to pitch, read and written one pixel at a time.
struct Canvas {
    u32 depth;
    s32 width, height, pitch;
    std::vector<u8> bytes;

    // The three extra bytes per row are the padding. The starting bytes depend only on their
    // index, so two canvases of the same depth and size begin equal, padding included, which the
    // final byte comparison relies on.
    Canvas(u32 d, s32 w, s32 h) : depth(d), width(w), height(h), pitch(s32(RowSize(d, w)) + 3) {
        bytes.resize(size_t(pitch) * h);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(0xA5 ^ (i * 29));
    }

    // The leftmost pixel sits in the highest bit or nibble of its byte, and wider pixels are
    // stored lowest byte first. Pixel 9 at depth 1 is bit 6 of byte 1. Coordinates are not
    // checked, so callers must stay inside the canvas.
    u32 Get(s32 x, s32 y) const {
        const u8* row = &bytes[size_t(pitch) * y];
        switch (depth) {
        case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
        case 4: return x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4;
        default: {
            // 15 / 8 would give one byte, hence the separate case for depth 15.
            const u32 n = depth == 15 ? 2 : depth / 8;
            u32 v = 0;
            for (u32 i = 0; i < n; ++i) v |= u32(row[x * n + i]) << (8 * i);
            return v;
        }
        }
    }
    // Changes only the bits of the one pixel and drops the bits of v that do not fit. At depth 4,
    // setting pixel 3 to 0x1C keeps the high nibble of byte 1 and puts 0xC in the low one. Like
    // Get, it expects coordinates inside the canvas.
    void Set(s32 x, s32 y, u32 v) {
        u8* row = &bytes[size_t(pitch) * y];
        switch (depth) {
        case 1: row[x / 8] = u8((row[x / 8] & ~(0x80 >> x % 8)) | ((v & 1) << (7 - x % 8))); break;
        case 4: row[x / 2] = x % 2 ? u8((row[x / 2] & 0xF0) | (v & 15)) : u8((row[x / 2] & 0x0F) | (v & 15) << 4); break;
        default: {
            const u32 n = depth == 15 ? 2 : depth / 8;
            for (u32 i = 0; i < n; ++i) row[x * n + i] = u8(v >> (8 * i));
        }
        }
    }
    // Every pixel gets a different-looking value.
    void Pattern(u32 seed) {
        // The multiplications wrap as unsigned values. Both factors are odd, so at depth 1 the
        // result is a checkerboard whose phase follows the seed's lowest bit: seeds 3 and 4 give
        // opposite boards. Without the mask, depth 15 would also get its unused top bit set.
        // Padding bytes are left as they are.
        for (s32 y = 0; y < height; ++y)
            for (s32 x = 0; x < width; ++x) Set(x, y, ((x * 0x9E3779B1u) ^ (y * 0x85EBCA77u) ^ seed) & ValueMask(depth));
    }
};

// All four edges are inclusive, so the clip holds 16 columns and 5 rows, with spare pixels on each
// side of it to reveal a write that crosses an edge.
const ClipRect kClip = {2, 1, 17, 5}; // inside the 21 x 8 canvases

// Takes 64-bit coordinates so that sums of a position and a size can be tested before they are
// narrowed.
bool Inside(const ClipRect& c, s64 x, s64 y) { return x >= c.left && x <= c.right && y >= c.top && y <= c.bottom; }

// A surface on a canvas with the clip rectangle, through a page view.
struct Surface {
    // Declared before the surface so that it is destroyed after the surface attached to it.
    CGfxPage page;
    CContextDescriptor surface;

    // The view points straight into the canvas bytes, so drawing on the surface changes the
    // canvas. The canvas must outlive this object and its byte vector must not be resized
    // meanwhile.
    Surface(Canvas& canvas, const ClipRect& clip = kClip) {
        page.pixels = canvas.bytes.data();
        page.depth = s32(canvas.depth);
        page.width = canvas.width;
        page.height = canvas.height;
        page.pitch = canvas.pitch;
        page.clipLeft = clip.left;
        page.clipTop = clip.top;
        page.clipRight = clip.right;
        page.clipBottom = clip.bottom;
        // The palette ends with the constructor, so the palette lookups made later in the tests
        // depend on the surface holding its own copy.
        const CPalette palette = MakePalette(PaletteSize(canvas.depth));
        surface.AttachView(&page, &palette);
    }
};

std::string DepthName(u32 depth) { return "depth " + std::to_string(depth); }

// Compares pixels first, since a coordinate and two values say more than a byte mismatch, and only
// then the raw bytes.
void ExpectSame(const Canvas& expected, const Canvas& actual) {
    for (s32 y = 0; y < expected.height; ++y)
        for (s32 x = 0; x < expected.width; ++x)
            if (expected.Get(x, y) != actual.Get(x, y)) {
                // One message is enough, so the function returns at the first difference. The
                // switch to hex comes after the coordinates, which therefore stay decimal.
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): expected " << std::hex << expected.Get(x, y)
                              << ", got " << actual.Get(x, y);
                return;
            }
    // Reached only when the pixels agree, so a failure here lies in the row padding or in the
    // spare bits of a row's last pixel byte: 21 pixels leave three such bits at depth 1 and a
    // nibble at depth 4.
    EXPECT_TRUE(expected.bytes == actual.bytes) << "bytes outside the pixels changed";
}

// ---- Fill and clipped access

struct Rect {
    // Width and height may be zero or negative, and the fill tests use such values on purpose.
    s32 x, y, w, h;
};

// Rectangles across every clip edge, odd nibble and bit starts, and empty ones.
const Rect kFillRects[] = {
    {4, 2, 5, 2},     {0, 0, 21, 8},    {-5, 2, 9, 2},  {15, 3, 10, 1}, {3, -4, 4, 6},   {6, 4, 3, 9},
    {10, 2, -3, 2},   {10, 2, 0, 1},    {3, 1, 1, 1},   {3, 1, 6, 1},   {4, 1, 1, 1},    {2, 1, 16, 5},
    {9, 3, 8, 2},     {17, 5, 1, 1},    {18, 1, 3, 3},  {-9, 1, 5, 3},  {2, 6, 5, 3},    {2, -3, 5, 3},
    {5, 2, 4, 0},     {5, 2, 4, -2},    {1, 2, 17, 1},  {7, 2, 9, 3},   {16, 1, -14, 2}, {8, 3, 1, 1},
};

TEST(SurfaceDepths, FillRectMatchesTheModel) {
    for (u32 depth : kDepths) {
        SCOPED_TRACE(DepthName(depth));
        for (const Rect& r : kFillRects) {
            SCOPED_TRACE(testing::Message() << "rect " << r.x << "," << r.y << " " << r.w << "x" << r.h);
            Canvas actual(depth, 21, 8), expected(depth, 21, 8);
            actual.Pattern(1);
            expected.Pattern(1);
            Surface s(actual);
            // One constant serves all depths after trimming: it becomes 0xD at depth 4 and 0x4F3D
            // at depth 16. The surface gets it as a colour, the model as the raw value.
            const u32 value = 0x6B5A4F3Du & ValueMask(depth);
            s.surface.FillRect(r.x, r.y, r.w, r.h, ColourFor(depth, value));

            // The expected columns run between r.x and r.x + r.w - 1, whichever is smaller. At x
            // 10, width -3 therefore covers columns 6 to 10 and width 0 covers 9 and 10. Rows get
            // no such swap, so a height of zero or less draws nothing.
            const s64 x1 = std::min<s64>(r.x, s64(r.x) + r.w - 1), x2 = std::max<s64>(r.x, s64(r.x) + r.w - 1);
            for (s64 y = r.y; y < s64(r.y) + r.h; ++y)
                for (s64 x = x1; x <= x2; ++x)
                    if (Inside(kClip, x, y)) expected.Set(s32(x), s32(y), value);
            ExpectSame(expected, actual);
        }
    }
}

TEST(SurfaceDepths, ClippedPixelAccessStaysInTheClip) {
    for (u32 depth : kDepths) {
        SCOPED_TRACE(DepthName(depth));
        Canvas actual(depth, 21, 8), expected(depth, 21, 8);
        actual.Pattern(2);
        expected.Pattern(2);
        Surface s(actual);
        // The loops go past the canvas on all sides, so some coordinates are outside the pixels
        // altogether and not just outside the clip.
        for (s32 y = -2; y < 10; ++y)
            for (s32 x = -2; x < 23; ++x) {
                const u32 read = s.surface.GetPixelClipped(x, y);
                // The clip test comes first, which keeps Get from being called with coordinates
                // outside the canvas. A read outside the clip must give 0.
                const u32 wanted = Inside(kClip, x, y) ? ColourOf(depth, actual.Get(x, y)) : 0;
                ASSERT_EQ(wanted, read) << "(" << x << ", " << y << ")";
            }
        for (s32 y = -2; y < 10; ++y)
            for (s32 x = -2; x < 23; ++x) {
                // Negative coordinates wrap to large unsigned values, and the masks cut these back
                // to something the depth can hold.
                const u32 value = u32(x * 7 + y * 3 + 1) & ValueMask(depth) & 0x7FFF;
                s.surface.PutPixelClipped(x, y, ColourFor(depth, value));
                if (Inside(kClip, x, y)) expected.Set(x, y, value);
            }
        ExpectSame(expected, actual);
    }
}

TEST(SurfaceDepths, EveryDepthHasEveryRoutine) {
    // Entries a depth lacks do nothing; none of them is a null pointer.
    for (u32 depth : {0u, 1u, 2u, 4u, 8u, 15u, 16u, 24u, 32u}) {
        SCOPED_TRACE(DepthName(depth));
        CImage image(16, 4, depth, 0);
        CContextDescriptor surface, mask;
        ASSERT_TRUE(surface.AttachImage(&image, nullptr));
        mask.CreateData(16, 4, PF_A8);
        // Four bytes hold one pixel of the widest depth, and the mask byte is nonzero so that the
        // masked copy is not skipped on its account. No pixel results are checked below: the test
        // passes if every call returns.
        u8 a[4] = {}, b[4] = {}, m = 1;
        surface.PutPixelClipped(1, 1, 0xFFFFFF);
        surface.GetPixelClipped(1, 1);
        surface.FillRect(0, 0, 16, 4, 0x123456);
        surface.CopyPixel(a, b);
        surface.BlendPixel(a, b, 128);
        surface.CopyPixelIfMask(a, b, &m);
        surface.BlendBlit(0, 0, 4, 4, 8, 0, 128);
        surface.MaskBlend(0, 0, 4, 4, 8, 0, 128, &mask, &surface);
        surface.ScaledMaskBlend(0, 0, 4, 4, 0, 0, 8, 2, 16, &mask);
        surface.KeyedBlendBlit(0, 0, 4, 4, 8, 0, 16, 0, &surface);
        surface.FillRectBlend(0, 0, 4, 4, 0xFFFFFF, 128);
        surface.CopyRow(0, 0, 4, 8, 1, surface);
        surface.KeyedCopyRow(0, 0, 4, 8, 1, 0, surface);
    }
}

// ---- Copies and blends between two surfaces

struct BlitCase {
    // Source position, size, then destination position, in the order the blit calls take them.
    s32 sx, sy, w, h, dx, dy;
};

// Straddling each edge of the source clip, then of the destination clip, then both.
const BlitCase kBlits[] = {
    {3, 2, 6, 3, 5, 2},   {0, 0, 21, 8, 0, 0},  {-3, 2, 8, 2, 4, 2},  {12, 1, 9, 3, 1, 1}, {3, -2, 5, 5, 6, 2},
    {4, 4, 5, 6, 2, 1},   {3, 2, 6, 2, -4, 3},  {3, 2, 8, 2, 14, 3},  {3, 2, 4, 5, 6, -1}, {3, 1, 4, 5, 7, 4},
    {-6, -6, 30, 20, -4, -2}, {3, 2, 1, 1, 17, 5}, {5, 3, 7, 1, 4, 2}, {2, 2, 0, 3, 4, 2},  {2, 2, 3, -1, 4, 2},
    {18, 2, 3, 3, 3, 2},  {3, 2, 3, 3, 18, 2},  {6, 3, 9, 2, 3, 3},   {7, 1, 10, 4, 2, 2},
};

using PixelRule = std::function<void(Canvas& dest, s32 dx, s32 dy, u32 source, s32 sx, s32 sy)>;

// The model of a rectangle operation between two surfaces: every pixel whose source lies
// in the source clip and whose destination lies in the destination clip gets the rule.
void ModelBlit(const Canvas& source, Canvas& dest, const BlitCase& b, const PixelRule& rule) {
    // A size of zero or less runs no iterations, so such cases expect an untouched destination.
    for (s64 j = 0; j < b.h; ++j)
        for (s64 i = 0; i < b.w; ++i) {
            // Source and destination advance together, so clipping one side also shifts the start
            // on the other. In the case {-3, 2, 8, 2, 4, 2} the first source column inside the
            // clip is 2, at i = 5, and it lands in destination column 9; columns 9 to 11 of two
            // rows change.
            const s64 sx = b.sx + i, sy = b.sy + j, dx = b.dx + i, dy = b.dy + j;
            if (Inside(kClip, sx, sy) && Inside(kClip, dx, dy))
                rule(dest, s32(dx), s32(dy), source.Get(s32(sx), s32(sy)), s32(sx), s32(sy));
        }
}

using BlitCall = std::function<void(CContextDescriptor& source, CContextDescriptor& dest, const BlitCase& b)>;

// Runs the real call and the model rule on equal destinations for every depth and blit case, with
// fresh canvases each time so that no case sees the result of another. The seeds matter to
// callers: a rule that needs to know a source pixel in advance must build it with Pattern(3).
void RunBlits(const std::vector<u32>& depths, const BlitCall& call, const PixelRule& rule) {
    for (u32 depth : depths) {
        SCOPED_TRACE(DepthName(depth));
        for (const BlitCase& b : kBlits) {
            SCOPED_TRACE(testing::Message() << "blit " << b.sx << "," << b.sy << " " << b.w << "x" << b.h << " to "
                                            << b.dx << "," << b.dy);
            Canvas source(depth, 21, 8), actual(depth, 21, 8), expected(depth, 21, 8);
            source.Pattern(3);
            actual.Pattern(4);
            expected.Pattern(4);
            // A full copy of the bytes, kept because the model reads the source after the call and
            // a blit that altered it could otherwise go unnoticed.
            const Canvas sourceBefore = source;
            Surface s(source), d(actual);
            call(s.surface, d.surface, b);
            ModelBlit(source, expected, b, rule);
            ExpectSame(expected, actual);
            EXPECT_TRUE(sourceBefore.bytes == source.bytes) << "the source changed";
        }
    }
}

TEST(SurfaceDepths, CopyAreaMatchesTheModel) {
    // Both surfaces share depth and palette, so the copy is expected to carry raw values over
    // unchanged.
    RunBlits({1, 4, 8, 15, 16, 24, 32},
             [](CContextDescriptor& s, CContextDescriptor& d, const BlitCase& b) {
                 s.CopyArea(b.sx, b.sy, b.w, b.h, b.dx, b.dy, &d);
             },
             [](Canvas& dest, s32 x, s32 y, u32 v, s32, s32) { dest.Set(x, y, v); });
}

// The position of the channel's lowest bit and its width in a raw pixel.
struct Channel {
    u32 shift, bits;
};

// Depths 24 and 32 share one layout, so the top byte of a 32-bit pixel belongs to no channel, and
// neither does bit 15 at depth 15.
std::vector<Channel> ChannelsOf(u32 depth) {
    if (depth == 15) return {{10, 5}, {5, 5}, {0, 5}};
    if (depth == 16) return {{11, 5}, {5, 6}, {0, 5}};
    return {{16, 8}, {8, 8}, {0, 8}};
}

// Mixes the colour channels of two raw pixels; the bits outside them stay the destination's.
u32 MixChannels(u32 depth, u32 d, u32 s, const std::function<u32(u32 d, u32 s, u32 bits)>& mix) {
    // Starting from the destination is what preserves its bits outside the channels.
    u32 result = d & ValueMask(depth);
    for (const Channel& c : ChannelsOf(depth)) {
        const u32 max = (1u << c.bits) - 1;
        result &= ~(max << c.shift);
        // The result of the mix is cut to the channel's width before it is shifted in, so it
        // cannot run into the neighbouring channel.
        result |= (mix((d >> c.shift) & max, (s >> c.shift) & max, c.bits) & max) << c.shift;
    }
    return result;
}

TEST(SurfaceDepths, BlendBlitMatchesTheModel) {
    for (u32 alpha : {0u, 77u, 200u, 255u}) {
        SCOPED_TRACE(alpha);
        RunBlits({15, 16, 24, 32},
                 [alpha](CContextDescriptor& s, CContextDescriptor& d, const BlitCase& b) {
                     s.BlendBlit(b.sx, b.sy, b.w, b.h, b.dx, b.dy, alpha, &d);
                 },
                 [alpha](Canvas& dest, s32 x, s32 y, u32 v, s32, s32) {
                     dest.Set(x, y, MixChannels(dest.depth, dest.Get(x, y), v, [alpha](u32 d, u32 s, u32) {
                         // Channels mix at their own width, without being widened to eight bits,
                         // and the division truncates: d = 10, s = 31 and alpha 77 give (1780 +
                         // 2387) / 255 = 16. Alpha 0 returns d and alpha 255 returns s.
                         return (d * (255 - alpha) + s * alpha) / 255;
                     }));
                 });
    }
}

TEST(SurfaceDepths, GeneralBlendBlitMixesPaletteColours) {
    for (u32 alpha : {0u, 90u, 255u}) {
        SCOPED_TRACE(alpha);
        RunBlits({1, 4, 8},
                 [alpha](CContextDescriptor& s, CContextDescriptor& d, const BlitCase& b) {
                     s.BlendBlit(b.sx, b.sy, b.w, b.h, b.dx, b.dy, alpha, &d);
                 },
                 [alpha](Canvas& dest, s32 x, s32 y, u32 v, s32, s32) {
                     if (alpha == 0) return;
                     // The mix is made between the colours behind the two indices, since the
                     // indices themselves have no useful middle. The source colour goes first.
                     const u32 mixed = LerpColour(EntryColour(v), EntryColour(dest.Get(x, y)), alpha);
                     // The nearest entry among the depth's own.
                     const CPalette own = MakePalette(PaletteSize(dest.depth));
                     // Full alpha keeps the source index, as both surfaces use the same palette.
                     // Otherwise the top byte of the mix is dropped before the search. At depth 1
                     // the search has just two entries to choose from.
                     dest.Set(x, y, alpha == 255 ? v : own.FindColour(mixed & 0xFFFFFF));
                 });
    }
}

TEST(SurfaceDepths, KeyedBlendBlitSkipsTheKeyAndScalesAlphaByDepth) {
    // 15 and 16 bits blend in 0..255, 24 and 32 bits in 0..32.
    struct Case {
        u32 depth, alpha;
    } cases[] = {{15, 128}, {15, 255}, {16, 128}, {16, 255}, {16, 0}, {24, 16}, {24, 32}, {24, 0}, {32, 16}, {32, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha);
        // The key is the source's pixel at (5, 2), so some pixels are skipped.
        Canvas probe(c.depth, 21, 8);
        // Must use the same seed and size as the source in RunBlits, or the key would name a value
        // that the source does not have at (5, 2).
        probe.Pattern(3);
        const u32 rawKey = probe.Get(5, 2);
        // At 15 and 16 bits the key is passed as a colour with its channels in the high bits. At
        // 24 and 32 bits colour and raw value are the same number.
        const u32 keyArgument = c.depth == 32 ? rawKey : ColourFor(c.depth, rawKey);
        const u32 alpha = c.alpha;
        RunBlits({c.depth},
                 [&](CContextDescriptor& s, CContextDescriptor& d, const BlitCase& b) {
                     s.KeyedBlendBlit(b.sx, b.sy, b.w, b.h, b.dx, b.dy, alpha, keyArgument, &d);
                 },
                 [&](Canvas& dest, s32 x, s32 y, u32 v, s32, s32) {
                     // The model compares whole raw pixels, so at depth 32 the top byte has to
                     // match as well.
                     if (v == rawKey) return;
                     const u32 old = dest.Get(x, y);
                     if (dest.depth <= 16) {
                         dest.Set(x, y, alpha == 255 ? v : MixChannels(dest.depth, old, v, [&](u32 d, u32 s, u32) {
                             return (d * (255 - alpha) + s * alpha) / 255;
                         }));
                     } else {
                         dest.Set(x, y, MixChannels(dest.depth, old, v, [&](u32 d, u32 s, u32) {
                             // The weights add up to 32, so a shift by 5 replaces the division: s
                             // = 40, d = 200 and alpha 16 give (640 + 3200) >> 5 = 120. At depth
                             // 32 the destination's top byte stays even at alpha 32.
                             return (s * alpha + d * (32 - alpha)) >> 5;
                         }));
                     }
                 });
    }
}

TEST(SurfaceDepths, KeyedBlendBlitMixesHalfAndHalfAtTheMiddleAlpha) {
    for (u32 depth : {16u, 24u}) {
        CContextDescriptor source, dest;
        source.CreateData(1, 1, depth == 16 ? PF_R5G6B5 : PF_R8G8B8);
        dest.CreateData(1, 1, source.GetFormat());
        source.PutPixelClipped(0, 0, 0xFFFFFF);
        dest.PutPixelClipped(0, 0, 0x000000);
        // The middle is 128 on the 0..255 scale and 16 on the 0..32 scale. The key matches no
        // pixel, so nothing is skipped.
        source.KeyedBlendBlit(0, 0, 1, 1, 0, 0, depth == 16 ? 128 : 16, 0x123456, &dest);
        const u32 red = dest.GetPixelClipped(0, 0) >> 16;
        // The tolerance covers truncation. By the blend rule, depth 16 gives 31 * 128 / 255 = 15,
        // read back as 123, and depth 24 gives 255 * 16 >> 5 = 127.
        EXPECT_NEAR(128.0, double(red), 8.0) << depth;
    }
}

// The mask holds a value per source pixel, zero in places.
void FillMask(CContextDescriptor& mask, s32 width, s32 height) {
    // Creates the mask's pixels as well as filling them, so the caller passes in a bare surface.
    mask.CreateData(width, height, PF_A8);
    for (s32 y = 0; y < height; ++y)
        for (s32 x = 0; x < width; ++x) mask.RawRow(y)[x] = u8((x + y) % 5 == 0 ? 0 : (x * 37 + y * 91) & 0xFF);
}

TEST(SurfaceDepths, MaskBlendMatchesTheModel) {
    CContextDescriptor mask;
    FillMask(mask, 21, 8);
    for (u32 alpha : {255u, 120u}) {
        SCOPED_TRACE(alpha);
        RunBlits({8, 15, 16, 24, 32},
                 [&](CContextDescriptor& s, CContextDescriptor& d, const BlitCase& b) {
                     s.MaskBlend(b.sx, b.sy, b.w, b.h, b.dx, b.dy, alpha, &mask, &d);
                 },
                 [&](Canvas& dest, s32 x, s32 y, u32 v, s32 sx, s32 sy) {
                     // The mask is indexed by source coordinates, so it moves with the source and
                     // not with the destination. The division can bring a small mask value down to
                     // nothing: at alpha 120, a value of 2 gives 240 / 255 = 0 and the pixel is
                     // left alone.
                     const u32 m = mask.RawRow(sy)[sx], w = m * alpha / 255;
                     if (w == 0) return;
                     const u32 old = dest.Get(x, y);
                     if (dest.depth == 8) {
                         // At depth 8 the raw bytes themselves are mixed, without looking at the
                         // palette, unlike the palette mixing of BlendBlit.
                         dest.Set(x, y, w == 255 ? v : ((255 - w) * old + w * v) / 255);
                         return;
                     }
                     dest.Set(x, y, MixChannels(dest.depth, old, v, [w](u32 d, u32 s, u32 bits) {
                         const u32 max = (1u << bits) - 1;
                         // Channels are widened to eight bits, mixed there, and cut back by a
                         // shift. A five-bit s = 31 over d = 0 at weight 128 gives 255 * 128 / 255
                         // = 128, which is stored as 16.
                         const u32 mixed = (s * 255 / max * w + d * 255 / max * (255 - w)) / 255;
                         return mixed >> (8 - bits);
                     }));
                 });
    }
}

TEST(SurfaceDepths, MaskBlendNeverReadsPastASmallerMask) {
    CContextDescriptor mask;
    FillMask(mask, 4, 3);
    Canvas source(16, 21, 8), actual(16, 21, 8), expected(16, 21, 8);
    source.Pattern(5);
    actual.Pattern(6);
    expected.Pattern(6);
    Surface s(source), d(actual);
    // Asks for 10 x 5 pixels from (2, 1), but the 4 x 3 mask reaches only columns 2 and 3 of rows
    // 1 and 2. Pixels beyond the mask must stay as they were.
    s.surface.MaskBlend(2, 1, 10, 5, 2, 1, 255, &mask, &d.surface);
    for (s32 y = 1; y < 3; ++y)
        for (s32 x = 2; x < 4; ++x) {
            const u32 m = mask.RawRow(y)[x];
            // Both mask values in row 2 are zero: (2, 2) because 74 + 182 = 256 wraps to 0, and
            // (3, 2) by the every-fifth rule. Only (2, 1) and (3, 1) change, with weights 165 and
            // 202.
            if (m == 0) continue;
            expected.Set(x, y, MixChannels(16, expected.Get(x, y), source.Get(x, y), [m](u32 dc, u32 sc, u32 bits) {
                const u32 max = (1u << bits) - 1;
                return ((sc * 255 / max * m + dc * 255 / max * (255 - m)) / 255) >> (8 - bits);
            }));
        }
    ExpectSame(expected, actual);
}

TEST(SurfaceDepths, FillRectBlendMatchesTheModel) {
    for (u32 depth : {15u, 16u}) {
        SCOPED_TRACE(DepthName(depth));
        for (const Rect& r : kFillRects) {
            SCOPED_TRACE(testing::Message() << "rect " << r.x << "," << r.y << " " << r.w << "x" << r.h);
            Canvas actual(depth, 21, 8), expected(depth, 21, 8);
            actual.Pattern(7);
            expected.Pattern(7);
            Surface s(actual);
            // Bit 15 is clear in the constant, so both depths draw the same raw value.
            const u32 value = 0x5A3C & ValueMask(depth);
            s.surface.FillRectBlend(r.x, r.y, r.w, r.h, ColourFor(depth, value), 100);
            // Here the columns run from r.x up to r.x + r.w, so a width of zero or less draws
            // nothing, in contrast to FillRect. The weights 155 and 100 below are 255 - alpha and
            // alpha.
            for (s64 y = r.y; y < s64(r.y) + r.h; ++y)
                for (s64 x = r.x; x < s64(r.x) + r.w; ++x)
                    if (Inside(kClip, x, y))
                        expected.Set(s32(x), s32(y),
                                     MixChannels(depth, expected.Get(s32(x), s32(y)), value,
                                                 [](u32 d, u32 s, u32) { return (d * 155 + s * 100) / 255; }));
            ExpectSame(expected, actual);
        }
    }
}

TEST(SurfaceDepths, ScaledMaskBlendMatchesTheModel) {
    struct Case {
        // Source size, destination position and destination size. The source position is (0, 0) in
        // every case.
        s32 sw, sh, dx, dy, dw, dh;
    } cases[] = {{21, 8, 0, 0, 21, 8},  {10, 4, 1, 0, 20, 8}, {21, 8, 3, 2, 7, 3},  {8, 4, -6, -2, 16, 8},
                 {6, 3, 10, 3, 12, 9},  {30, 12, 2, 1, 15, 6}, {5, 5, 2, 1, 0, 4},  {5, 5, 2, 1, 4, 0},
                 {5, 5, 2, 1, -3, 4}};
    CContextDescriptor mask;
    FillMask(mask, 21, 8);
    for (u32 depth : {15u, 24u, 32u}) {
        SCOPED_TRACE(DepthName(depth));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.dx << "," << c.dy << " " << c.dw
                                            << "x" << c.dh);
            Canvas source(depth, 21, 8), actual(depth, 21, 8), expected(depth, 21, 8);
            source.Pattern(8);
            actual.Pattern(9);
            expected.Pattern(9);
            Surface s(source), d(actual);
            // Alpha is on the 0..32 scale here, so a full mask value of 255 gives a weight of 24
            // out of 32.
            const u32 alpha = 24;
            s.surface.ScaledMaskBlend(0, 0, c.sw, c.sh, c.dx, c.dy, c.dw, c.dh, alpha, &mask, &d.surface);
            // Guards the divisions below as well as skipping the empty cases, which must leave the
            // destination untouched.
            if (c.dw > 0 && c.dh > 0) {
                // The step is the source distance per destination pixel in 16.16 fixed point,
                // truncated. Scaling 8 rows to 3 gives 174762, so row 2 samples source row 349524
                // >> 16 = 5.
                const s64 stepX = s64(65536.0 * c.sw / c.dw), stepY = s64(65536.0 * c.sh / c.dh);
                for (s32 j = 0; j < c.dh; ++j)
                    for (s32 i = 0; i < c.dw; ++i) {
                        const s32 x = c.dx + i, y = c.dy + j;
                        // Sampling counts from the unclipped destination corner. With 8 columns
                        // stretched to 16 at dx = -6, the first visible column 2 is i = 8 and
                        // reads source column 4, not column 0.
                        const s64 sx = (i * stepX) >> 16, sy = (j * stepY) >> 16;
                        // The source is limited by the canvas size and not by its clip rectangle.
                        // The 30 x 12 case depends on this limit: its step is 2, so i = 11 would
                        // read column 22 of 21.
                        if (!Inside(kClip, x, y) || sx >= 21 || sy >= 8) continue;
                        const u32 w = mask.RawRow(s32(sy))[sx] * alpha / 255;
                        if (w == 0) continue;
                        expected.Set(x, y, MixChannels(depth, expected.Get(x, y), source.Get(s32(sx), s32(sy)),
                                                       [w](u32 dc, u32 sc, u32) { return (dc * (32 - w) + sc * w) >> 5; }));
                    }
            }
            ExpectSame(expected, actual);
        }
    }
}

TEST(SurfaceDepths, BlendsRefuseSurfacesTheyCannotPair) {
    CContextDescriptor wide, narrow, smallMask;
    wide.CreateData(4, 4, PF_R8G8B8);
    narrow.CreateData(4, 4, PF_R5G6B5);
    smallMask.CreateData(2, 2, PF_A8);
    // A full mask, so an untouched destination cannot be put down to zero weights.
    std::fill_n(smallMask.GetData(), 4, u8(255));
    wide.FillRect(0, 0, 4, 4, 0xFFFFFF);
    // Capturing starts after the setup, so only messages from the blends below are counted.
    CaptureMonitor monitor;
    wide.KeyedBlendBlit(0, 0, 4, 4, 0, 0, 32, 0, &narrow);
    wide.MaskBlend(0, 0, 4, 4, 0, 0, 255, &smallMask, &narrow);
    // The mask of a scaled blend must be as large as the source.
    narrow.ScaledMaskBlend(0, 0, 4, 4, 0, 0, 4, 4, 32, &smallMask);
    wide.ScaledMaskBlend(0, 0, 4, 4, 0, 0, 4, 4, 32, nullptr);
    // The destination was never drawn on, so any nonzero pixel means that one of the calls wrote
    // to it.
    for (s32 y = 0; y < 4; ++y)
        for (s32 x = 0; x < 4; ++x) EXPECT_EQ(0u, narrow.GetDirectPixel(x, y));
    const std::vector<std::string> lines = monitor.Texts();
    // Four calls leave two lines in all, and only the text of the first is compared. The assertion
    // stops the test before lines[0] could be read from an empty list.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("[Warning]CContextDescriptor: no blend from depth 24 onto depth 16\n", lines[0]);
}

// ---- Rows

TEST(SurfaceRows, FourBitRowsCopyBetweenNibbles) {
    // Even and odd starts on both sides cover copies where the nibbles line up and copies where
    // each one changes its half of the byte.
    for (s32 sx : {0, 1, 2, 3})
        for (s32 dx : {0, 1, 4, 5})
            for (s32 count : {1, 2, 5, 8}) {
                SCOPED_TRACE(testing::Message() << sx << " -> " << dx << " x" << count);
                Canvas source(4, 21, 8), actual(4, 21, 8), expected(4, 21, 8);
                source.Pattern(10);
                actual.Pattern(11);
                expected.Pattern(11);
                Surface s(source), d(actual);
                // The arguments are source column, source row, count, destination column and
                // destination row. Some columns lie left of the clip and are still expected to be
                // copied, so CopyRow leaves clipping to its caller.
                s.surface.CopyRow(sx, 3, count, dx, 4, d.surface);
                for (s32 i = 0; i < count; ++i) expected.Set(dx + i, 4, source.Get(sx + i, 3));
                ExpectSame(expected, actual);
            }
}

TEST(SurfaceRows, KeyedRowsKeepTheDestinationUnderTheKey) {
    for (u32 depth : {4u, 8u, 15u, 16u, 24u, 32u}) {
        SCOPED_TRACE(DepthName(depth));
        Canvas source(depth, 21, 8), actual(depth, 21, 8), expected(depth, 21, 8);
        source.Pattern(12);
        for (s32 x = 0; x < 21; x += 3) source.Set(x, 2, 5); // the key, every third pixel
        actual.Pattern(13);
        expected.Pattern(13);
        Surface s(source), d(actual);
        // The key is the raw value 5, not a colour. Row 6 lies below the clip and is drawn all the
        // same, so the caller has to keep the row inside the pixels here too.
        s.surface.KeyedCopyRow(1, 2, 15, 3, 6, 5, d.surface);
        for (s32 i = 0; i < 15; ++i)
            if (source.Get(1 + i, 2) != 5) expected.Set(3 + i, 6, source.Get(1 + i, 2));
        ExpectSame(expected, actual);
    }
}

TEST(SurfaceRows, FourBitSpansDrawTheirOddEndsAlone) {
    Canvas actual(4, 21, 8), expected(4, 21, 8);
    actual.Pattern(14);
    expected.Pattern(14);
    // The clip is opened to the whole canvas so that it plays no part in where the spans end.
    Surface s(actual, ClipRect{0, 0, 20, 7});
    // Both end columns are inclusive. Pixel 3 is the low nibble of byte 1 and pixel 8 the high
    // nibble of byte 4, so their neighbours 2 and 9 must survive, while bytes 2 and 3 are filled
    // whole.
    s.surface.FillSpan(3, 8, 1, EntryColour(9));
    // A span that starts and ends on the same column must change a single nibble.
    s.surface.FillSpan(4, 4, 2, EntryColour(9));
    for (s32 x = 3; x <= 8; ++x) expected.Set(x, 1, 9);
    expected.Set(4, 2, 9);
    ExpectSame(expected, actual);
    EXPECT_EQ(0x99, actual.bytes[size_t(actual.pitch) + 2]);
    EXPECT_EQ(0x99, actual.bytes[size_t(actual.pitch) + 3]);
}

// ---- Fills

TEST(Fills, WriteExactlyTheirCount) {
    // Every count from 0 to 40 into a block exactly that large: the sanitizer sees any
    // byte written past it, and the bytes written repeat the pixel from the start.
    for (u32 count = 0; count <= 40; ++count) {
        SCOPED_TRACE(count);
        std::vector<u8> block(count);
        Fill8(block.data(), count, 0x3C);
        for (u32 i = 0; i < count; ++i) ASSERT_EQ(0x3C, block[i]);
        // Counts are in bytes, so only even ones hold whole 16-bit pixels. Odd counts follow a
        // different byte order, tested after the loop.
        if (count % 2 == 0) {
            Fill16(block.data(), count, 0xBEEF);
            for (u32 i = 0; i < count; ++i) ASSERT_EQ(i % 2 ? 0xBE : 0xEF, block[i]);
        }
        Fill24(block.data(), count, 0x112233);
        // Fill24 also writes part of a pixel at the end: a count of 4 gives 33 22 11 33 in hex.
        for (u32 i = 0; i < count; ++i) ASSERT_EQ((0x112233u >> (8 * (i % 3))) & 0xFF, block[i]);
        // A fresh zeroed block is needed because Fill32 writes whole groups of four only. With a
        // count of 7, four bytes are written and the last three must still be 0.
        std::vector<u8> words(count, 0);
        Fill32(words.data(), count, 0xA1B2C3D4);
        for (u32 i = 0; i < count; ++i) ASSERT_EQ(i < count / 4 * 4 ? (0xA1B2C3D4u >> (8 * (i % 4))) & 0xFF : 0, words[i]);
    }
    // An odd 16-bit count starts with the value's low byte.
    u8 odd[5] = {};
    // The extra byte comes first and the pairs follow it, so the block starts EF EF BE.
    Fill16(odd, 5, 0xBEEF);
    EXPECT_EQ(0xEF, odd[0]);
    EXPECT_EQ(0xEF, odd[1]);
    EXPECT_EQ(0xBE, odd[2]);
}

// ---- Construction, attachment and conversion

TEST(Surface, DefaultSurfaceIgnoresDrawing) {
    CContextDescriptor surface;
    EXPECT_TRUE(surface.IsDisabled());
    surface.PutPixelClipped(0, 0, 0xFFFFFF);
    surface.FillRect(0, 0, 4, 4, 0xFFFFFF);
    EXPECT_EQ(0u, surface.GetPixelClipped(0, 0));
    CContextDescriptor other;
    other.CreateData(4, 4, PF_R5G6B5);
    other.CopyArea(0, 0, 4, 4, 0, 0, &surface); // into a surface without pixels
    // The same object becomes usable once it has pixels, so the ignored calls above must not have
    // left it in a bad state.
    ASSERT_TRUE(surface.CreateData(4, 4, PF_X8R8G8B8));
    EXPECT_FALSE(surface.IsDisabled());
    surface.PutPixelClipped(3, 3, 0x123456);
    EXPECT_EQ(0x123456u, surface.GetPixelClipped(3, 3));
    EXPECT_EQ(0u, surface.GetPixelClipped(4, 3));
}

TEST(Surface, CreateDataMakesThePitchTheRowSize) {
    const struct {
        u32 format;
        s32 width;
        u32 depth, pitch;
    } cases[] = {{PF_P1, 20, 1, 3}, {PF_P4, 5, 4, 3}, {PF_P8, 5, 8, 5}, {PF_X1R5G5B5, 5, 15, 10},
                 {PF_R5G6B5, 5, 16, 10}, {PF_R8G8B8, 5, 24, 15}, {PF_A8R8G8B8, 5, 32, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CContextDescriptor surface;
        // Rows are rounded up to whole bytes and no further: 20 one-bit pixels take 3 bytes, and
        // so do 5 four-bit ones.
        ASSERT_TRUE(surface.CreateData(c.width, 2, c.format, 64));
        EXPECT_EQ(c.depth, surface.GetDepth());
        EXPECT_EQ(s32(c.pitch), surface.GetPitch());
        EXPECT_EQ(c.width - 1, surface.GetClip().right);
        EXPECT_EQ(1, surface.GetClip().bottom);
    }
    CContextDescriptor bits;
    bits.CreateData(20, 1, PF_P1);
    // Only the lowest bit of 5 is kept, and pixel 0 is the highest bit of the first byte, hence
    // 0x80.
    bits.PutDirectPixel(0, 0, 5);
    EXPECT_EQ(0x80, bits.GetData()[0]);
    EXPECT_EQ(1u, bits.GetDirectPixel(0, 0));
    // Column 20 is past the width although its bit still exists in the row's third byte. The read
    // gives 0.
    EXPECT_EQ(0u, bits.GetDirectPixel(20, 0));
}

TEST(Surface, DirectPixelsOfEveryDepth) {
    const struct {
        // The value passed in and what remains of it in the pixel. Depth 24 drops the top byte,
        // while the 32-bit format keeps it even though its name marks it as unused.
        u32 format, value, stored;
    } cases[] = {{PF_P1, 7, 1}, {PF_P4, 0x1C, 0xC}, {PF_X1R5G5B5, 0x1234, 0x1234}, {PF_R5G6B5, 0xF00F, 0xF00F},
                 {PF_R8G8B8, 0xAB123456, 0x123456}, {PF_X8R8G8B8, 0xAB123456, 0xAB123456}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CContextDescriptor surface;
        surface.CreateData(5, 3, c.format);
        surface.PutDirectPixel(3, 2, c.value);
        surface.PutDirectPixel(-1, 0, c.value);
        surface.PutDirectPixel(5, 0, c.value);
        EXPECT_EQ(c.stored, surface.GetDirectPixel(3, 2));
        // At depth 4, pixels 2 and 3 share a byte, so the upper part of 0x1C would show up here if
        // it were not cut off.
        EXPECT_EQ(0u, surface.GetDirectPixel(2, 2));
        EXPECT_EQ(0u, surface.GetDirectPixel(0, 0));
    }
    CaptureMonitor monitor;
    CContextDescriptor bytes;
    // Direct access has no depth 8: the write is dropped, the read gives 0, and each logs one
    // line.
    bytes.CreateData(2, 2, PF_P8);
    bytes.PutDirectPixel(0, 0, 1);
    EXPECT_EQ(0u, bytes.GetDirectPixel(0, 0));
    const std::vector<std::string> lines = monitor.Texts();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("CContextDescriptor::PutDirectPixel unsupported depth 8\n\n", lines[0]);
    EXPECT_EQ("CContextDescriptor::GetDirectPixel unsupported depth 8\n\n", lines[1]);
}

TEST(Surface, CopiesFromImageDataRowByRow) {
    // Padded rows: the surface keeps only the pixels of each.
    std::vector<u8> pixels(3 * 8);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = u8(i);
    CImageData padded;
    // Two 16-bit pixels use 4 of the 8 bytes in a row. The surface's rows are packed to 4 bytes,
    // so its row 1 must start with byte 8 of the block and not byte 4.
    padded.AttachData(2, 3, 8, PF_R5G6B5, pixels.data());
    CContextDescriptor surface(padded);
    ASSERT_EQ(4, surface.GetPitch());
    for (s32 y = 0; y < 3; ++y)
        for (s32 i = 0; i < 4; ++i) EXPECT_EQ(u8(8 * y + i), surface.RawRow(y)[i]) << y << "," << i;

    CImageData indexed;
    indexed.CreateData(3, 1, PF_P8);
    // The colour 10, 20, 30 is 0x0A141E, which can only be read back if the palette is carried
    // over with the pixels, first from the image data and then from surface to surface.
    indexed.GetPalette()->SetColor(2, 10, 20, 30);
    indexed.GetData()[1] = 2;
    CContextDescriptor copy(indexed);
    EXPECT_EQ(0x0A141Eu, copy.GetPixelClipped(1, 0));
    CContextDescriptor again(copy);
    EXPECT_EQ(0x0A141Eu, again.GetPixelClipped(1, 0));
}

TEST(Surface, CopyAreaConvertsTheSourceToTheDestinationFormat) {
    CContextDescriptor source, dest;
    source.CreateData(4, 2, PF_R8G8B8);
    dest.CreateData(4, 2, PF_R5G6B5);
    source.PutPixelClipped(1, 1, 0xFF0000);
    CaptureMonitor monitor;
    source.CopyArea(0, 0, 4, 2, 0, 0, &dest);
    // The conversion changes the source surface itself, not a temporary copy, so a caller that
    // goes on using the source finds it in the destination's format.
    EXPECT_EQ(16u, source.GetDepth());
    EXPECT_EQ(u32(PF_R5G6B5), source.GetFormat());
    EXPECT_EQ(0xF800u, dest.GetDirectPixel(1, 1));
    const std::vector<std::string> lines = monitor.Texts();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("CContextDescriptor::CopyArea  Format not matching  (5 != 4)\n", lines[0]);
    char converted[64];
    // The message contains the source's address cut to 32 bits, so the expected text has to be
    // built at run time.
    std::snprintf(converted, sizeof converted, "CopyArea - %x (4,2) Converted To 16!\n",
                  static_cast<unsigned>(reinterpret_cast<uptr>(&source)));
    EXPECT_EQ(converted, lines[1]);

    // A pair without a conversion stops the copy.
    CContextDescriptor nibbles;
    nibbles.CreateData(4, 2, PF_A4R4G4B4);
    monitor.Clear();
    nibbles.CopyArea(0, 0, 4, 2, 0, 0, &dest);
    const std::vector<std::string> failed = monitor.Texts();
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ("CopyArea: ConvertSelfTo failed\n", failed.back());
    // A failed conversion must leave the source in the format it had.
    EXPECT_EQ(u32(PF_A4R4G4B4), nibbles.GetFormat());
}

TEST(Surface, CopyAreaWithinOneSurfaceMovesRowsDown) {
    CContextDescriptor surface;
    surface.CreateData(3, 4, PF_P8);
    for (s32 y = 0; y < 4; ++y) std::fill_n(surface.RawRow(y), 3, u8(y + 1));
    // Without a destination the surface copies onto itself, and the two areas overlap. Rows copied
    // from the top down would spread row 0 everywhere and give 1 1 1 1; the result must be 1 1 2
    // 3.
    surface.CopyArea(0, 0, 3, 3, 0, 1);
    EXPECT_EQ(1, surface.RawRow(0)[0]);
    EXPECT_EQ(1, surface.RawRow(1)[0]);
    EXPECT_EQ(2, surface.RawRow(2)[0]);
    EXPECT_EQ(3, surface.RawRow(3)[0]);
}

TEST(Surface, AttachViewShowsTheWindowFromTheOrigin) {
    std::vector<u8> pixels(100 * 2 * 50);
    CGfxPage page;
    page.pixels = pixels.data();
    page.depth = 16;
    page.width = 100;
    page.height = 50;
    page.pitch = 200;
    page.clipRight = 99;
    page.clipBottom = 49;
    // The origin becomes the view's pixel (0, 0). Width and height shrink to 90 and 45, the clip's
    // right and bottom edges move to 89 and 44, and the pitch stays that of the page.
    page.originX = 10;
    page.originY = 5;
    CContextDescriptor view;
    ASSERT_TRUE(view.AttachView(&page, nullptr));
    EXPECT_FALSE(view.IsDisabled());
    EXPECT_EQ(90, view.GetWidth());
    EXPECT_EQ(45, view.GetHeight());
    EXPECT_EQ(200, view.GetPitch());
    EXPECT_EQ(pixels.data() + 5 * 200 + 10 * 2, view.GetData());
    const ClipRect& clip = view.GetClip();
    EXPECT_EQ(0, clip.left);
    EXPECT_EQ(0, clip.top);
    EXPECT_EQ(89, clip.right);
    EXPECT_EQ(44, clip.bottom);
    view.PutPixelClipped(0, 0, 0xFFFFFF);
    // Byte 1020 is the view's first pixel: 5 rows of 200 bytes plus 10 pixels of 2 bytes.
    EXPECT_EQ(0xFF, pixels[5 * 200 + 20]);

    // A window left of the page's clip is disabled.
    page.clipLeft = 200;
    CContextDescriptor outside;
    // An empty window is not an error: attaching succeeds and the surface is merely disabled. Only
    // a null page makes it return false.
    ASSERT_TRUE(outside.AttachView(&page, nullptr));
    EXPECT_TRUE(outside.IsDisabled());
    EXPECT_FALSE(outside.AttachView(nullptr, nullptr));
}

TEST(Surface, AttachImageShowsItsRowsAndOwnsItsPalette) {
    CImage image(5, 2, 8, 3);
    // With rows of 5 bytes, byte 6 is pixel (1, 1).
    image.GetData()[6] = 4;
    CContextDescriptor surface;
    {
        // The inner scope destroys the palette before the lookup below, which proves that the
        // surface does not depend on the caller's object.
        CPalette palette = MakePalette(256);
        ASSERT_TRUE(surface.AttachImage(&image, &palette));
    }
    EXPECT_EQ(image.GetData(), surface.GetData());
    EXPECT_EQ(8u, surface.GetDepth());
    EXPECT_EQ(u32(PF_P8), surface.GetFormat());
    EXPECT_EQ(EntryColour(4), surface.GetPixelClipped(1, 1));
    EXPECT_FALSE(surface.AttachImage(nullptr, nullptr));

    CImage high(3, 3, 15, 0);
    // Attaching again replaces the earlier image, and passing no palette also removes the one the
    // surface had.
    ASSERT_TRUE(surface.AttachImage(&high, nullptr));
    EXPECT_EQ(nullptr, surface.GetPalette());
    EXPECT_EQ(u32(PF_X1R5G5B5), surface.GetFormat());
    EXPECT_EQ(6, surface.GetPitch());
}

TEST(Surface, ConvertSelfToKeepsTheClipAndSetsTheDepth) {
    CContextDescriptor surface;
    surface.CreateData(4, 4, PF_R8G8B8);
    surface.PutPixelClipped(2, 2, 0x00FF00);
    ASSERT_TRUE(surface.ConvertSelfTo(PF_X8R8G8B8, 0, false, 0));
    EXPECT_EQ(32u, surface.GetDepth());
    EXPECT_EQ(16, surface.GetPitch());
    // The conversion sets the added top byte to 0xFF, and at 32 bits the read returns all four
    // bytes.
    EXPECT_EQ(0xFF00FF00u, surface.GetPixelClipped(2, 2));
    EXPECT_EQ(3, surface.GetClip().right);
}

} // namespace
