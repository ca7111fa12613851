#pragma once
// A rectangular grid of 32-bit cells with a default value outside it; the Dranth keeps its
// corner heights in one. Cell (x, y) is cells[y * width + x]. An axis may wrap around.
#include "quellax/core/Types.h"
#include <vector>

class CHeightGrid {
public:
    CHeightGrid() = default;
    virtual ~CHeightGrid() = default;
    CHeightGrid(const CHeightGrid&) = default;
    CHeightGrid& operator=(const CHeightGrid&) = default;

    // New cells of that size, filled with the default.
    virtual void Create(s32 newWidth, s32 newHeight);
    // Every cell set to value; answers how many (0 without cells).
    virtual s32 Fill(f32 value);
    // Nothing without cells or outside the grid (after wrapping on a wrapping axis).
    virtual void Set(s32 x, s32 y, f32 value);
    // The cell, or the scratch value set to the default outside the grid; writing through
    // the scratch value never changes the default.
    virtual const f32& Get(s32 x, s32 y) const;
    virtual f32& Get(s32 x, s32 y);
    // Keeps the overlapping cells, fills the rest with the default; nothing for a size
    // below 1 or the same size.
    virtual void Resize(s32 newWidth, s32 newHeight);
    // Default and scratch value become value.
    virtual void SetDefault(f32 value);

    bool HasCells() const { return !cells.empty(); }

    f32 defaultValue = 0.0f;
    mutable f32 scratch = 0.0f;
    s32 width = 0;
    s32 height = 0;
    bool wrapX = false;
    bool wrapY = false;
    std::vector<f32> cells; // empty before Create
};
