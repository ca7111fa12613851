/*
 * Works out from the scroll value alone which text lines stand in the window and at what height.
 */
#include "ScrollingText.h"
#include <cmath>

std::vector<ScrollRow> VisibleScrollRows(f32 scroll, size_t lineCount) {
    const int n = static_cast<int>(std::ceil(scroll));
    // Floor division, so that a scroll below 0 keeps the rows in step.
    int first = n / kScrollRowHeight, offset = n % kScrollRowHeight;
    if (offset < 0) {
        offset += kScrollRowHeight;
        --first;
    }
    first -= 11;
    std::vector<ScrollRow> rows;
    for (int row = 0; row < kScrollRows; ++row) {
        const int line = first + row;
        if (line < 0 || static_cast<size_t>(line) >= lineCount) continue;
        rows.push_back(ScrollRow{row, static_cast<size_t>(line), kScrollTop + kScrollRowHeight * row - offset, offset});
    }
    return rows;
}
