#pragma once
// Drawing surfaces: image data that can be drawn on, with a bit depth, an inclusive clip
// rectangle, a disabled flag and a table of pixel routines chosen for the depth (1, 4, 8,
// 15, 16, 24 or 32 bits per pixel) whenever the pixels change.
//
// A surface owns its pixels, shows foreign memory, shows the rows of a CImage or looks
// into a window of the renderer's drawing page. It always owns its palette.
//
// Pixel values are raw values of the depth; colours are 0x00RRGGBB. The clipped
// operations (PutPixelClipped, GetPixelClipped, FillRect, CopyArea and the blits) test
// positions; PlotPixel, FillSpan, ReadPixel, the pixel-pointer routines and the row
// routines test nothing, and their callers pass positions inside the surfaces.
#include "ImageData.h"
#include <cstddef>

class CContextDescriptor;
class CGfxPage;
class CImage;

struct ClipRect {
    s32 left, top, right, bottom; // all inclusive
};

// The routines of one depth, in table order. A routine the depth does not provide is one
// that does nothing (reading 0), never a null pointer.
struct PixelRoutines {
    void (*PlotPixel)(CContextDescriptor& surface, s32 x, s32 y, u32 value);
    void (*FillSpan)(CContextDescriptor& surface, s32 x1, s32 x2, s32 y, u32 colour);
    u32 (*ReadPixel)(const CContextDescriptor& surface, s32 x, s32 y);
    void (*CopyPixel)(u8* destination, const u8* source);
    void (*BlendPixel)(u8* destination, const u8* source, u32 alpha);
    void (*CopyPixelIfMask)(u8* destination, const u8* source, const u8* mask);
    void (*BlendBlit)(CContextDescriptor& source, s32 sourceX, s32 sourceY, s32 width, s32 height, s32 destX,
                      s32 destY, u32 alpha, CContextDescriptor* destination);
    void (*MaskBlend)(CContextDescriptor& source, s32 sourceX, s32 sourceY, s32 width, s32 height, s32 destX,
                      s32 destY, u32 alpha, const CContextDescriptor* mask, CContextDescriptor* destination);
    void (*ScaledMaskBlend)(CContextDescriptor& source, s32 unused1, s32 unused2, s32 sourceWidth, s32 sourceHeight,
                            s32 destX, s32 destY, s32 destWidth, s32 destHeight, u32 alpha,
                            const CContextDescriptor* mask, CContextDescriptor* destination);
    void (*KeyedBlendBlit)(CContextDescriptor& source, s32 sourceX, s32 sourceY, s32 width, s32 height, s32 destX,
                           s32 destY, u32 alpha, u32 key, CContextDescriptor* destination);
    void (*FillRectBlend)(CContextDescriptor& surface, s32 x, s32 y, s32 width, s32 height, u32 colour, u32 alpha);
    void (*CopyRow)(const CContextDescriptor& source, s32 sourceX, s32 sourceY, s32 count, s32 destX, s32 destY,
                    CContextDescriptor& destination);
    void (*KeyedCopyRow)(const CContextDescriptor& source, s32 sourceX, s32 sourceY, s32 count, s32 destX, s32 destY,
                         u32 key, CContextDescriptor& destination);
};

class CContextDescriptor : public CImageData {
public:
    // No pixels, depth 0, disabled.
    CContextDescriptor();
    // An owning copy of the pixels (row by row, so a padded source comes out right) and
    // of the palette.
    explicit CContextDescriptor(const CImageData& source);
    CContextDescriptor(const CContextDescriptor& source) : CContextDescriptor(static_cast<const CImageData&>(source)) {}
    ~CContextDescriptor() override;

    // The image-data operations, followed by a fresh depth and routine table.
    bool ConvertSelfTo(u32 format, s32 pitch, bool keyFlag, u32 key, s32 x = 0, s32 y = 0, s32 width = 0,
                       s32 height = 0) override;
    // Keeps a non-zero pitch given here.
    void AttachData(s32 width, s32 height, s32 pitch, u32 format, void* data) override;
    // The pitch becomes the row size of the depth, whatever was asked for.
    bool CreateData(s32 width, s32 height, u32 format, s32 pitch = 0) override;
    // Shows the image's rows (not owned); a copy of the palette at depths up to 8.
    virtual bool AttachImage(CImage* image, const CPalette* palette);
    // Shows the page from its origin to its bottom-right corner, with its clip rectangle.
    virtual bool AttachView(const CGfxPage* page, const CPalette* palette);

    // The pixel value of a colour at this depth (the nearest palette entry up to 8 bits).
    u32 MapColor(u32 colour) const;
    void PutPixelClipped(s32 x, s32 y, u32 colour);
    // 0 outside the clip rectangle.
    u32 GetPixelClipped(s32 x, s32 y) const;
    // Raw values at 1, 4, 15, 16, 24 and 32 bits, tested against the image, not the clip.
    void PutDirectPixel(s32 x, s32 y, u32 value);
    u32 GetDirectPixel(s32 x, s32 y) const;

    // Copies a rectangle into the destination (this surface when null). A destination of
    // another pixel format converts this surface to it for good first.
    void CopyArea(s32 sourceX, s32 sourceY, s32 width, s32 height, s32 destX, s32 destY,
                  CContextDescriptor* destination = nullptr);
    // A negative width fills leftwards from x.
    void FillRect(s32 x, s32 y, s32 width, s32 height, u32 colour);

    // The routine table.
    void PlotPixel(s32 x, s32 y, u32 value) { routines_.PlotPixel(*this, x, y, value); }
    void FillSpan(s32 x1, s32 x2, s32 y, u32 colour) { routines_.FillSpan(*this, x1, x2, y, colour); }
    u32 ReadPixel(s32 x, s32 y) const { return routines_.ReadPixel(*this, x, y); }
    void CopyPixel(u8* destination, const u8* source) const { routines_.CopyPixel(destination, source); }
    void BlendPixel(u8* destination, const u8* source, u32 alpha) const {
        routines_.BlendPixel(destination, source, alpha);
    }
    void CopyPixelIfMask(u8* destination, const u8* source, const u8* mask) const {
        routines_.CopyPixelIfMask(destination, source, mask);
    }
    void BlendBlit(s32 sourceX, s32 sourceY, s32 width, s32 height, s32 destX, s32 destY, u32 alpha,
                   CContextDescriptor* destination = nullptr) {
        routines_.BlendBlit(*this, sourceX, sourceY, width, height, destX, destY, alpha, destination);
    }
    // Source pixels weighted by the 8-bit mask (read at the source position) times alpha.
    void MaskBlend(s32 sourceX, s32 sourceY, s32 width, s32 height, s32 destX, s32 destY, u32 alpha,
                   const CContextDescriptor* mask, CContextDescriptor* destination) {
        routines_.MaskBlend(*this, sourceX, sourceY, width, height, destX, destY, alpha, mask, destination);
    }
    // Stretches the source rectangle at (0, 0) onto the destination rectangle; alpha 0
    // to 32. The first two arguments are not used.
    void ScaledMaskBlend(s32 unused1, s32 unused2, s32 sourceWidth, s32 sourceHeight, s32 destX, s32 destY,
                         s32 destWidth, s32 destHeight, u32 alpha, const CContextDescriptor* mask,
                         CContextDescriptor* destination = nullptr) {
        routines_.ScaledMaskBlend(*this, unused1, unused2, sourceWidth, sourceHeight, destX, destY, destWidth,
                                  destHeight, alpha, mask, destination);
    }
    // Source pixels equal to the key are skipped; alpha 0 to 255 at 15 and 16 bits, 0 to
    // 32 at 24 and 32 bits.
    void KeyedBlendBlit(s32 sourceX, s32 sourceY, s32 width, s32 height, s32 destX, s32 destY, u32 alpha, u32 key,
                        CContextDescriptor* destination) {
        routines_.KeyedBlendBlit(*this, sourceX, sourceY, width, height, destX, destY, alpha, key, destination);
    }
    void FillRectBlend(s32 x, s32 y, s32 width, s32 height, u32 colour, u32 alpha) {
        routines_.FillRectBlend(*this, x, y, width, height, colour, alpha);
    }
    void CopyRow(s32 sourceX, s32 sourceY, s32 count, s32 destX, s32 destY, CContextDescriptor& destination) const {
        routines_.CopyRow(*this, sourceX, sourceY, count, destX, destY, destination);
    }
    // Source pixels equal to the raw key value leave the destination pixel alone.
    void KeyedCopyRow(s32 sourceX, s32 sourceY, s32 count, s32 destX, s32 destY, u32 key,
                      CContextDescriptor& destination) const {
        routines_.KeyedCopyRow(*this, sourceX, sourceY, count, destX, destY, key, destination);
    }

    u32 GetDepth() const { return depth_; }
    const ClipRect& GetClip() const { return clip_; }
    bool IsDisabled() const { return disabled_ != 0; }
    // Row y with no test.
    u8* RawRow(s32 y) const { return data_ + static_cast<std::ptrdiff_t>(pitch_) * y; }
    // True when there are pixels, the surface is enabled and (x, y) lies in the clip.
    bool CanDrawAt(s32 x, s32 y) const {
        return data_ && !disabled_ && x >= clip_.left && x <= clip_.right && y >= clip_.top && y <= clip_.bottom;
    }

private:
    // Depth from the format, then the routine table and the pitch of that depth.
    void SetUpDepth();
    void SetUpRoutines();
    // Deletes the palette the surface holds (it always owns it).
    void DropPalette();

    u8 disabled_ = 1;
    u32 depth_ = 0;
    ClipRect clip_ = {0, 0, 0, 0};
    PixelRoutines routines_;
};

// Byte-block fills of count bytes from destination upwards.
void Fill8(void* destination, u32 count, u8 value);
// An odd count starts with the value's low byte.
void Fill16(void* destination, u32 count, u16 value);
// Pixels blue, green, red of a 0x00RRGGBB colour; a count that is not a multiple of 3
// ends with the first bytes of one more pixel.
void Fill24(void* destination, u32 count, u32 colour);
// count / 4 words; nothing below 4 bytes.
void Fill32(void* destination, u32 count, u32 value);
