#pragma once
// Text that scrolls upward through a window of ten rows 18 pixels apart from y 140, one
// pixel per unit of scroll (the intro's story, the finale's congratulation). Line L stands
// at y = 338 + 18 * L - ceil(scroll) while it is in the window; the top row is where a
// line leaves, the bottom row where it enters, and each screen fades the two its own way.
#include "quellax/core/Types.h"
#include <cstddef>
#include <vector>

const int kScrollRows = 10;
const s32 kScrollTop = 140;
const s32 kScrollRowHeight = 18;

struct ScrollRow {
    int row;     // 0 (top) to 9 (bottom)
    size_t line; // index into the lines
    s32 y;       // where the line is drawn
    int offset;  // pixels the rows have moved up since the last whole line, 0 to 17
};

// The rows that show a line, top first.
std::vector<ScrollRow> VisibleScrollRows(f32 scroll, size_t lineCount);
