/*
 * Gives image data a drawing surface: a clip rectangle, a pixel depth and the routines chosen for
 * that depth. The attach and create methods set up size, format and palette first and then derive
 * depth, row size, pitch and routines from them, so a special pitch has to be put back afterwards.
 * Drawing cuts its area to the clip, maps the colour to the stored form and works row by row. A
 * disabled surface ignores copies and fills.
 */
#include "ContextDescriptor.h"
#include "GfxPage.h"
#include "Image.h"
#include "Palette.h"
#include "SurfaceRoutines.h"
#include "quellax/core/Log.h"
#include <algorithm>
#include <cstring>

using SurfaceRoutines::Blit;

namespace {

bool IsPaletteFormat(u32 format) { return format == PF_P8 || format == PF_P4 || format == PF_P2 || format == PF_P1; }

// Clip edges are inclusive, so a width of 640 gives a right edge of 639. A width of 0 gives -1, a
// range that holds no pixel.
ClipRect WholeImage(s32 width, s32 height) { return ClipRect{0, 0, width - 1, height - 1}; }

// One axis of a blit: cuts [position, position + size) to [low, high] and moves the
// partner position by what was cut on the low side.
bool ClipAxis(s64& position, s64& partner, s64& size, s64 low, s64 high) {
    // Position 0 is the partner's reference too: with position -3, size 10 and limits 0 to 4, the
    // low cut moves the partner by 3 and leaves 7, and the high cut leaves 5. The 64-bit values
    // keep position + size from overflowing for any 32-bit input.
    if (size <= 0 || position > high || position + size - 1 < low) return false;
    if (position < low) {
        const s64 cut = low - position;
        position = low;
        partner += cut;
        size -= cut;
    }
    if (position + size - 1 > high) size = high - position + 1;
    return size > 0;
}

} // namespace

namespace SurfaceRoutines {

// Bits are rounded up to whole bytes: 10 pixels at depth 1 take 2 bytes, 5 pixels at depth 4 take
// 3. Depth 15 is handled apart because its pixels occupy 16 bits.
u32 RowSizeOfDepth(u32 depth, s32 width) {
    if (width <= 0) return 0;
    const u32 w = static_cast<u32>(width);
    return depth == 15 ? 2 * w : (w * depth + 7) / 8;
}

// Cuts each axis first to the source clip, moving the destination along, and then to the
// destination clip, moving the source along. The second cut only shrinks the area, so it stays
// inside the source clip. On a miss blit keeps its old values.
bool ClipBlit(const ClipRect& sourceClip, const ClipRect& destClip, Blit& blit) {
    s64 sx = blit.sourceX, sy = blit.sourceY, w = blit.width, h = blit.height, dx = blit.destX, dy = blit.destY;
    if (!ClipAxis(sx, dx, w, sourceClip.left, sourceClip.right) ||
        !ClipAxis(sy, dy, h, sourceClip.top, sourceClip.bottom) ||
        !ClipAxis(dx, sx, w, destClip.left, destClip.right) || !ClipAxis(dy, sy, h, destClip.top, destClip.bottom))
        return false;
    blit = Blit{s32(sx), s32(sy), s32(w), s32(h), s32(dx), s32(dy)};
    return true;
}

// Converts the source surface itself, not a copy, so it keeps the new format after the blit.
// copyAreaMessages affects only the logging.
bool TakeFormatOf(CContextDescriptor& source, const CContextDescriptor& destination, bool copyAreaMessages) {
    const u32 format = destination.GetFormat();
    if (source.GetFormat() == format) return true;
    if (copyAreaMessages)
        Log("CContextDescriptor::CopyArea  Format not matching  (%d != %d)", static_cast<int>(source.GetFormat()),
            static_cast<int>(format));
    if (!source.ConvertSelfTo(format, 0, false, 0)) {
        if (copyAreaMessages) Log("CopyArea: ConvertSelfTo failed");
        return false;
    }
    if (copyAreaMessages)
        Log("CopyArea - %x (%d,%d) Converted To %d!", static_cast<unsigned>(reinterpret_cast<uptr>(&source)),
            static_cast<int>(source.GetWidth()), static_cast<int>(source.GetHeight()),
            static_cast<int>(source.GetDepth()));
    return true;
}

} // namespace SurfaceRoutines

CContextDescriptor::CContextDescriptor() : routines_(SurfaceRoutines::ForDepth(0)) {}

CContextDescriptor::CContextDescriptor(const CImageData& source) : CContextDescriptor() {
    if (!CreateData(source.GetWidth(), source.GetHeight(), source.GetFormat(), source.GetPitch())) return;
    // The new pitch is the row size; the source's rows may be padded.
    const s32 sourcePitch = source.GetPitch();
    // The smaller of the two pitches keeps each copied row inside both buffers.
    const std::size_t bytes = static_cast<std::size_t>(sourcePitch < pitch_ ? sourcePitch : pitch_);
    if (data_ && source.GetData() && sourcePitch > 0)
        for (s32 y = 0; y < height_; ++y) std::memcpy(RawRow(y), source.RowPointer(y), bytes);
    if (const CPalette* palette = source.GetPalette()) {
        // Creating the data may already have given this surface a palette; it is then overwritten
        // in place, otherwise a copy is allocated. Either way the source's palette is not shared.
        if (palette_)
            *palette_ = *palette;
        else
            palette_ = new CPalette(*palette);
    }
}

CContextDescriptor::~CContextDescriptor() {
    // Owned pixels take their palette with them in the image data; otherwise it goes here.
    if (!ownsData_) DropPalette();
}

void CContextDescriptor::DropPalette() {
    delete palette_;
    palette_ = nullptr;
}

// Sets the pitch to the tight row size. Callers whose rows are padded must assign pitch_ after
// this call, as AttachData and AttachView do.
void CContextDescriptor::SetUpRoutines() {
    rowBytes_ = SurfaceRoutines::RowSizeOfDepth(depth_, width_);
    pitch_ = static_cast<s32>(rowBytes_);
    routines_ = SurfaceRoutines::ForDepth(depth_);
}

void CContextDescriptor::SetUpDepth() {
    depth_ = BitsPerPixel();
    SetUpRoutines();
}

bool CContextDescriptor::ConvertSelfTo(u32 format, s32 pitch, bool keyFlag, u32 key, s32 x, s32 y, s32 width,
                                       s32 height) {
    // On failure the depth, row size and routines stay as they were.
    if (!ConvertPixelsTo(format, pitch, keyFlag, key, x, y, width, height, true)) return false;
    // The converted rows lie at the pitch the conversion chose.
    const s32 convertedPitch = pitch_;
    SetUpDepth();
    pitch_ = convertedPitch;
    return true;
}

// A pitch of 0 stands for tightly packed rows and keeps the value SetUpDepth computed.
void CContextDescriptor::AttachData(s32 width, s32 height, s32 pitch, u32 format, void* data) {
    CImageData::AttachData(width, height, pitch, format, data);
    disabled_ = 0;
    SetUpDepth();
    clip_ = WholeImage(width_, height_);
    if (pitch != 0) pitch_ = pitch;
}

bool CContextDescriptor::CreateData(s32 width, s32 height, u32 format, s32 pitch) {
    // The image data replaces the palette of a palette format, deleting it only along
    // with owned pixels; the surface's palette is always its own.
    if (!ownsData_ && IsPaletteFormat(format)) DropPalette();
    const bool created = CImageData::CreateData(width, height, format, pitch);
    // After a failed creation the surface is disabled, so CopyArea and FillRect return without
    // touching pixels.
    disabled_ = created ? 0 : 1;
    SetUpDepth();
    clip_ = WholeImage(width_, height_);
    return created;
}

bool CContextDescriptor::AttachImage(CImage* image, const CPalette* palette) {
    if (!image) return false;
    const u32 bits = image->GetBitsPerPixel();
    CImageData::AttachData(static_cast<s32>(image->GetWidth()), static_cast<s32>(image->GetHeight()), 0,
                           FormatFromBits(bits), image->GetData());
    DropPalette();
    // Only depths up to 8 bits use a palette. The surface takes its own copy, so the caller keeps
    // the one passed in.
    if (bits <= 8 && palette) palette_ = new CPalette(*palette);
    disabled_ = 0;
    // The depth comes straight from the image here, where SetUpDepth would derive it from the
    // format.
    depth_ = bits;
    SetUpRoutines();
    clip_ = WholeImage(width_, height_);
    if (image->GetExtra()) colourKey_ = image->KeyColourAsRGB(nullptr);
    return true;
}

bool CContextDescriptor::AttachView(const CGfxPage* page, const CPalette* palette) {
    if (!page) return false;
    const u32 depth = static_cast<u32>(page->depth);
    CImageData::AttachData(page->width, page->height, 0, FormatFromBits(depth), page->pixels);
    DropPalette();
    if (depth <= 8 && palette) palette_ = new CPalette(*palette);
    disabled_ = 0;
    depth_ = depth;
    SetUpRoutines();
    // Has to follow SetUpRoutines, which resets the pitch, and precede the origin shift below,
    // which steps over rows with it.
    pitch_ = page->pitch;
    clip_ = ClipRect{page->clipLeft, page->clipTop, page->clipRight, page->clipBottom};
    const s32 originX = page->originX, originY = page->originY;
    if (originX == 0 && originY == 0) return true;

    if (page->width + originX < page->clipLeft || page->height + originY < page->clipTop) {
        disabled_ = 1;
        return true;
    }
    // Below 8 bits a pixel has no byte offset: only the rows move.
    data_ += static_cast<std::ptrdiff_t>(originY) * pitch_ + static_cast<std::ptrdiff_t>(originX) * BytesPerPixel();
    // The surface now starts at the page's origin, so size and clip move into its coordinates. A
    // page 100 wide with origin 10 and clip 0 to 99 becomes 90 wide with clip 0 to 89.
    width_ = page->width - originX;
    height_ = page->height - originY;
    rowBytes_ = SurfaceRoutines::RowSizeOfDepth(depth_, width_);
    clip_.left = std::max(clip_.left - originX, 0);
    clip_.top = std::max(clip_.top - originY, 0);
    clip_.right = std::min(clip_.right - originX, width_ - 1);
    clip_.bottom = std::min(clip_.bottom - originY, height_ - 1);
    return true;
}

// Turns a colour with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7 into the value
// stored at this depth, dropping the low bits that do not fit. 0xFF8000 becomes 0x7E00 at depth 15
// and 0xFC00 at depth 16. Palette depths give the index FindColour returns, or 0 without a
// palette.
u32 CContextDescriptor::MapColor(u32 c) const {
    switch (depth_) {
    case 1: case 4: case 8:
        return palette_ ? palette_->FindColour(c) : 0;
    case 15:
        return ((c >> 9) & 0x7C00) + ((c >> 6) & 0x03E0) + ((c >> 3) & 0x1F);
    case 16:
        return ((c >> 8) & 0xF800) + ((c >> 5) & 0x07E0) + ((c >> 3) & 0x1F);
    case 24:
        return c & 0xFFFFFF;
    default:
        return c;
    }
}

void CContextDescriptor::PutPixelClipped(s32 x, s32 y, u32 colour) {
    if (CanDrawAt(x, y)) PlotPixel(x, y, MapColor(colour));
}

u32 CContextDescriptor::GetPixelClipped(s32 x, s32 y) const { return CanDrawAt(x, y) ? ReadPixel(x, y) : 0; }

// Takes the value as stored, without MapColor, and is limited by the surface's size instead of its
// clip rectangle.
void CContextDescriptor::PutDirectPixel(s32 x, s32 y, u32 value) {
    if (!data_ || x < 0 || x >= width_ || y < 0 || y >= height_) return;
    u8* row = RawRow(y);
    switch (depth_) {
    case 1: {
        // The leftmost pixel of a byte is its highest bit: x = 10 lies in byte 1 under the mask
        // 0x20.
        const u8 bit = static_cast<u8>(0x80 >> (x & 7));
        row[x >> 3] = value ? row[x >> 3] | bit : row[x >> 3] & ~bit;
        break;
    }
    case 4: {
        u8& pair = row[x >> 1];
        // An even x is the high half of the byte. The neighbouring pixel in the other half is
        // kept.
        pair = (x & 1) ? u8((pair & 0xF0) | (value & 0x0F)) : u8((pair & 0x0F) | (value << 4));
        break;
    }
    case 15: case 16:
        row[2 * x] = u8(value);
        row[2 * x + 1] = u8(value >> 8);
        break;
    case 24:
        row[3 * x] = u8(value);
        row[3 * x + 1] = u8(value >> 8);
        row[3 * x + 2] = u8(value >> 16);
        break;
    case 32:
        for (int i = 0; i < 4; ++i) row[4 * x + i] = u8(value >> (8 * i));
        break;
    default:
        Log("CContextDescriptor::PutDirectPixel unsupported depth %d\n", static_cast<int>(depth_));
        break;
    }
}

// Reads the layout PutDirectPixel writes and returns the stored value, not a mapped colour.
// Outside the surface, or without data, the answer is 0.
u32 CContextDescriptor::GetDirectPixel(s32 x, s32 y) const {
    if (!data_ || x < 0 || x >= width_ || y < 0 || y >= height_) return 0;
    const u8* row = RawRow(y);
    switch (depth_) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 15: case 16: return row[2 * x] | (u32(row[2 * x + 1]) << 8);
    case 24: return row[3 * x] | (u32(row[3 * x + 1]) << 8) | (u32(row[3 * x + 2]) << 16);
    case 32:
        return row[4 * x] | (u32(row[4 * x + 1]) << 8) | (u32(row[4 * x + 2]) << 16) | (u32(row[4 * x + 3]) << 24);
    default:
        Log("CContextDescriptor::GetDirectPixel unsupported depth %d\n", static_cast<int>(depth_));
        return 0;
    }
}

void CContextDescriptor::CopyArea(s32 sourceX, s32 sourceY, s32 width, s32 height, s32 destX, s32 destY,
                                  CContextDescriptor* destination) {
    // A null destination copies within this surface.
    CContextDescriptor& target = destination ? *destination : *this;
    if (!SurfaceRoutines::TakeFormatOf(*this, target, true)) return;
    if (disabled_ || !data_ || target.disabled_ || !target.data_) return;
    Blit blit{sourceX, sourceY, width, height, destX, destY};
    if (!SurfaceRoutines::ClipBlit(clip_, target.clip_, blit)) return;
    // Within one surface, rows moving down are copied from the bottom up.
    if (&target == this && blit.destY > blit.sourceY) {
        // Going top down would overwrite rows before they are read: moving rows 0 to 2 down by one
        // would put row 0 into all three.
        for (s32 r = blit.height - 1; r >= 0; --r)
            CopyRow(blit.sourceX, blit.sourceY + r, blit.width, blit.destX, blit.destY + r, target);
    } else {
        for (s32 r = 0; r < blit.height; ++r)
            CopyRow(blit.sourceX, blit.sourceY + r, blit.width, blit.destX, blit.destY + r, target);
    }
}

void CContextDescriptor::FillRect(s32 x, s32 y, s32 width, s32 height, u32 colour) {
    if (height <= 0 || disabled_ || !data_) return;
    // The far edges are computed in 64 bits, because x + width can exceed the 32-bit range before
    // the clip cuts it.
    s64 x1 = x, x2 = s64(x) + width - 1;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max<s64>(x1, clip_.left);
    x2 = std::min<s64>(x2, clip_.right);
    const s64 y1 = std::max<s64>(y, clip_.top), y2 = std::min<s64>(s64(y) + height - 1, clip_.bottom);
    if (x1 > x2 || y1 > y2) return;
    // Colour and span routine are settled once, since neither changes from row to row.
    const u32 value = MapColor(colour);
    const SurfaceRoutines::SpanFill fill = SurfaceRoutines::SpanFillForDepth(depth_);
    for (s32 row = s32(y1); row <= s32(y2); ++row) fill(*this, s32(x1), s32(x2), row, value);
}

namespace {

// Repeats the first count bytes of a block that holds a whole number of periods of the
// pattern. Fixed-size copies of the block compile to wide stores.
template <u32 BlockBytes>
void RepeatBlock(u8* out, u32 count, const u8 (&block)[BlockBytes]) {
    // Each full block ends on a whole period, so the next one, and the partial copy at the end,
    // can start again from the block's first byte.
    for (; count >= BlockBytes; count -= BlockBytes, out += BlockBytes) std::memcpy(out, block, BlockBytes);
    if (count != 0) std::memcpy(out, block, count);
}

template <u32 BlockBytes>
void RepeatPattern(u8* out, u32 count, const u8* pattern, u32 period) {
    // BlockBytes must be a multiple of period, or the last copy into the block would run past its
    // end. The callers use 64 with 2 and 4, and 192 with 3.
    u8 block[BlockBytes];
    for (u32 i = 0; i < BlockBytes; i += period) std::memcpy(block + i, pattern, period);
    RepeatBlock(out, count, block);
}

} // namespace

void Fill8(void* destination, u32 count, u8 value) {
    // memset requires a valid pointer even for zero bytes, so an empty fill skips the call.
    if (count != 0) std::memset(destination, value, count);
}

// count is in bytes, not pixels. Five bytes of 0x1234 come out as 34, 34 12, 34 12 in hexadecimal.
void Fill16(void* destination, u32 count, u16 value) {
    u8* out = static_cast<u8*>(destination);
    const u8 pattern[2] = {u8(value), u8(value >> 8)};
    // An odd count starts with the low byte; the pairs follow from the next byte on.
    if (count & 1) *out++ = pattern[0];
    RepeatPattern<64>(out, count & ~1u, pattern, 2);
}

// count is again in bytes and may end inside a pixel: 7 bytes of 0x112233 are 33 22 11, 33 22 11,
// 33 in hexadecimal.
void Fill24(void* destination, u32 count, u32 c) {
    // Pixels blue, green, red; 192 bytes hold 64 of them.
    const u8 pattern[3] = {u8(c), u8(c >> 8), u8(c >> 16)};
    RepeatPattern<192>(static_cast<u8*>(destination), count, pattern, 3);
}

void Fill32(void* destination, u32 count, u32 value) {
    const u8 pattern[4] = {u8(value), u8(value >> 8), u8(value >> 16), u8(value >> 24)};
    // Writes whole pixels only. A count of 10 bytes fills 8 and leaves the last 2 unchanged.
    RepeatPattern<64>(static_cast<u8*>(destination), count & ~3u, pattern, 4);
}
