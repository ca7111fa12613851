#pragma once
// What the drawing surface and its per-depth routines share: the routine tables and the
// clipping of rectangle operations.
#include "ContextDescriptor.h"

namespace SurfaceRoutines {

// The table of a depth; depths without routines get the general BlendBlit alone.
PixelRoutines ForDepth(u32 depth);

// Fills pixels x1 to x2 (x1 <= x2) of row y with a raw value; the sub-byte depths draw
// their odd ends through the clip test, the other depths test nothing.
typedef void (*SpanFill)(CContextDescriptor& surface, s32 x1, s32 x2, s32 y, u32 value);
SpanFill SpanFillForDepth(u32 depth);

// Bytes of a row of width pixels at a depth: 2 * width at 15 bits, else rounded up bits.
u32 RowSizeOfDepth(u32 depth, s32 width);

// A rectangle copied from (sourceX, sourceY) of one surface to (destX, destY) of another.
struct Blit {
    s32 sourceX, sourceY, width, height, destX, destY;
};

// Cuts the blit to the source's clip rectangle, then to the destination's; a part cut
// off on the left or top of one side moves the other side's position by as much. False
// when nothing is left.
bool ClipBlit(const ClipRect& sourceClip, const ClipRect& destClip, Blit& blit);

// Converts source to the destination's pixel format when they differ; false when the
// conversion failed. With copyAreaMessages the steps are logged as CopyArea does.
bool TakeFormatOf(CContextDescriptor& source, const CContextDescriptor& destination, bool copyAreaMessages);

} // namespace SurfaceRoutines
