// The height grid against a plain reference: cells inside, the default outside, wrapping
// axes, and resizing that keeps the overlap.
#include "HeightGrid.h"
#include <gtest/gtest.h>

namespace {

// A 4 x 3 grid whose cell (x, y) holds 10 y + x, default -1.
CHeightGrid NumberedGrid() {
    // The default is set before Create, which fills new cells with it. Each value then spells its
    // own place, so 23 can only be cell (3, 2), and as no cell is negative, -1 can only mean the
    // default.
    CHeightGrid grid;
    grid.SetDefault(-1.0f);
    grid.Create(4, 3);
    for (s32 y = 0; y < 3; ++y)
        for (s32 x = 0; x < 4; ++x) grid.Set(x, y, static_cast<f32>(10 * y + x));
    return grid;
}

TEST(HeightGridTest, WithoutCellsEverythingReadsTheDefaultAndNothingIsWritten) {
    CHeightGrid grid;
    grid.SetDefault(7.0f);
    // Fill returns the number of cells written, which is 0 before Create.
    EXPECT_EQ(0, grid.Fill(3.0f));
    grid.Set(0, 0, 3.0f);
    EXPECT_FLOAT_EQ(7.0f, grid.Get(0, 0));
    EXPECT_FALSE(grid.HasCells());
}

TEST(HeightGridTest, CreateFillsWithTheDefaultAndFillCountsTheCells) {
    CHeightGrid grid;
    grid.SetDefault(2.5f);
    grid.Create(3, 2);
    EXPECT_FLOAT_EQ(2.5f, grid.Get(2, 1));
    EXPECT_EQ(6, grid.Fill(4.0f));
    EXPECT_FLOAT_EQ(4.0f, grid.Get(0, 0));
    EXPECT_FLOAT_EQ(4.0f, grid.Get(2, 1));
}

TEST(HeightGridTest, ReadsAndWritesAgainstTheReferenceWithAndWithoutWrapping) {
    // Wrapping has to bring negative coordinates into range as well: x = -9 in a width of 4 is
    // column 3, where the plain % operator would give -1. Likewise y = 7 in a height of 3 is row
    // 1. Each axis wraps on its own.
    struct Case {
        bool wrapX, wrapY;
        s32 x, y;
        f32 expected; // -1: the default
    };
    const Case cases[] = {
        {false, false, 2, 1, 12},  {false, false, -1, 0, -1}, {false, false, 4, 0, -1},
        {false, false, 0, 3, -1},  {true, false, -1, 1, 13},  {true, false, 4, 2, 20},
        {true, false, -9, 0, 3},   {true, false, 0, -1, -1},  {false, true, 1, -1, 21},
        {false, true, 1, 7, 11},   {false, true, 5, 0, -1},   {true, true, -1, -1, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wrap " << c.wrapX << c.wrapY << " at " << c.x << "," << c.y);
        // A fresh grid for each case keeps the write below from reaching the next one.
        CHeightGrid grid = NumberedGrid();
        grid.wrapX = c.wrapX;
        grid.wrapY = c.wrapY;
        EXPECT_FLOAT_EQ(c.expected, grid.Get(c.x, c.y));
        // A write lands where the read came from, or nowhere.
        grid.Set(c.x, c.y, 99.0f);
        EXPECT_FLOAT_EQ(c.expected == -1 ? -1.0f : 99.0f, grid.Get(c.x, c.y));
        // The untouched cells add up to 6 + 46 + 86 = 138. Writing 99 over the 13 must give 224,
        // so a write that also hit a second cell would show.
        f32 sum = 0;
        for (f32 cell : grid.cells) sum += cell;
        EXPECT_FLOAT_EQ(c.expected == -1 ? 138.0f : 138.0f - c.expected + 99.0f, sum);
    }
}

TEST(HeightGridTest, WritingThroughTheOutsideValueLeavesTheDefaultAlone) {
    CHeightGrid grid = NumberedGrid();
    // Get returns a reference that can be written through. Outside the grid it must not refer to
    // defaultValue itself, and the next outside read must give -1 again.
    grid.Get(-5, -5) = 42.0f;
    EXPECT_FLOAT_EQ(-1.0f, grid.defaultValue);
    EXPECT_FLOAT_EQ(-1.0f, grid.Get(9, 9));
    grid.Get(1, 1) = 42.0f;
    // Cells are stored row by row: (1, 1) in a width of 4 is index 1 * 4 + 1 = 5.
    EXPECT_FLOAT_EQ(42.0f, grid.cells[5]);
}

TEST(HeightGridTest, ResizeKeepsTheOverlapAndFillsTheRestWithTheDefault) {
    CHeightGrid grid;
    grid.SetDefault(-1.0f);
    grid.Create(4, 4);
    for (s32 y = 0; y < 4; ++y)
        for (s32 x = 0; x < 4; ++x) grid.Set(x, y, static_cast<f32>(10 * y + x));
    // Narrower and taller at once, so kept cells change their index: (1, 3), holding 31, moves
    // from 13 to 7. Copying the storage straight across would mix up the rows.
    grid.Resize(2, 6);
    ASSERT_EQ(2, grid.width);
    ASSERT_EQ(6, grid.height);
    for (s32 y = 0; y < 6; ++y)
        for (s32 x = 0; x < 2; ++x)
            EXPECT_FLOAT_EQ(y < 4 ? static_cast<f32>(10 * y + x) : -1.0f, grid.Get(x, y)) << x << "," << y;
}

TEST(HeightGridTest, ResizeToANonPositiveOrTheSameSizeChangesNothing) {
    for (const auto& size : {std::make_pair(0, 3), std::make_pair(4, -1), std::make_pair(4, 3)}) {
        CHeightGrid grid = NumberedGrid();
        grid.Resize(size.first, size.second);
        EXPECT_EQ(4, grid.width);
        EXPECT_EQ(3, grid.height);
        EXPECT_FLOAT_EQ(23.0f, grid.Get(3, 2));
    }
}

TEST(HeightGridTest, ACopyTakesEveryCell) {
    CHeightGrid grid = NumberedGrid();
    CHeightGrid copy = grid;
    // Changes the original after the copy was made, so shared storage would show up as 5 in the
    // copy.
    grid.Set(0, 0, 5.0f);
    EXPECT_FLOAT_EQ(0.0f, copy.Get(0, 0));
    EXPECT_FLOAT_EQ(23.0f, copy.Get(3, 2));
    EXPECT_FLOAT_EQ(-1.0f, copy.Get(-1, 0));
}

} // namespace
