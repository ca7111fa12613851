/*
 * Stores a rectangle of floats row by row and answers reads outside it with a default. Writes and
 * reads first wrap the coordinates on wrapping axes and then check the range, so only an axis
 * without wrapping can miss. Create discards the old contents, while Resize carries the overlap
 * over.
 */
#include "HeightGrid.h"
#include <algorithm>

namespace {

// Brings a coordinate into 0..size-1 by whole turns of the axis; size must be positive.
s32 WrapCoordinate(s32 value, s32 size) {
    // The remainder takes the sign of value: with size 8, -3 stays -3 and becomes 5 below, while
    // -8 gives 0.
    value %= size;
    return value < 0 ? value + size : value;
}

} // namespace

void CHeightGrid::Create(s32 newWidth, s32 newHeight) {
    width = std::max<s32>(newWidth, 0);
    height = std::max<s32>(newHeight, 0);
    cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), defaultValue);
}

s32 CHeightGrid::Fill(f32 value) {
    std::fill(cells.begin(), cells.end(), value);
    return static_cast<s32>(cells.size());
}

void CHeightGrid::Set(s32 x, s32 y, f32 value) {
    if (cells.empty()) return;
    if (wrapX) x = WrapCoordinate(x, width);
    if (wrapY) y = WrapCoordinate(y, height);
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    cells[static_cast<std::size_t>(y) * width + x] = value;
}

const f32& CHeightGrid::Get(s32 x, s32 y) const {
    if (cells.empty() || width == 0 || height == 0) {
        // Refilled on each miss, since a caller of the non-const Get may have written into it. All
        // misses share this one value.
        scratch = defaultValue;
        return scratch;
    }
    if (wrapX) x = WrapCoordinate(x, width);
    if (wrapY) y = WrapCoordinate(y, height);
    if (x < 0 || x >= width || y < 0 || y >= height) {
        scratch = defaultValue;
        return scratch;
    }
    return cells[static_cast<std::size_t>(y) * width + x];
}

f32& CHeightGrid::Get(s32 x, s32 y) { return const_cast<f32&>(static_cast<const CHeightGrid&>(*this).Get(x, y)); }

void CHeightGrid::Resize(s32 newWidth, s32 newHeight) {
    if (newWidth < 1 || newHeight < 1 || (newWidth == width && newHeight == height)) return;
    std::vector<f32> resized(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), defaultValue);
    const s32 keptWidth = std::min(width, newWidth), keptHeight = std::min(height, newHeight);
    // Rows are copied singly because their offsets depend on the width: growing from 4 to 6 moves
    // row 1 from cell 4 to cell 6.
    if (!cells.empty())
        for (s32 y = 0; y < keptHeight; ++y)
            std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(y) * width, keptWidth,
                        resized.begin() + static_cast<std::ptrdiff_t>(y) * newWidth);
    cells.swap(resized);
    width = newWidth;
    height = newHeight;
}

void CHeightGrid::SetDefault(f32 value) {
    defaultValue = value;
    scratch = value;
}
