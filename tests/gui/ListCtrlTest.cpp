/*
 * Puts a list of rows and columns on a page and checks how the columns share the width, which cell
 * a point hits, how clicks and keys select, and what is drawn. Hit tests and rectangles count from
 * the list's client area, while the mouse and Display use the screen, where that area starts at
 * (102, 102). Setting a bar moves the top row or the horizontal offset with it. Where a log is
 * compared as a whole, the order of the notifications and the absence of extra ones are checked as
 * well.
 */
#include "FakeClickClock.h"
#include "ManagerRig.h"
#include "quellax/gui/ListCtrl.h"
#include <gtest/gtest.h>

namespace {

// "7000(row)", "7001(row)", "7002(row)" and "7003(row,column)" as the list's own
// listener hears them.
struct ListLog : INotifyListener {
    // The cell click is handled apart because its column is logged too. Codes outside the range
    // are dropped, and row and column are read as signed so that a miss shows as -1.
    bool OnNotify(const GUINotify& n) override {
        const std::string row = std::to_string(static_cast<s32>(n.p1));
        if (n.code == NOTIFY_CELL_CLICKED)
            heard.push_back("7003(" + row + "," + std::to_string(static_cast<s32>(n.p2)) + ")");
        else if (n.code >= NOTIFY_SELECTION_CHANGED && n.code <= NOTIFY_ROW_ENTER)
            heard.push_back(Hex(n.code) + "(" + row + ")");
        return false;
    }
    Journal heard;
};

// A list at (100, 100), 444 x 204: a sunken frame round a client area of 440 x 200 that
// starts at (102, 102) on the screen. Row i reads "r<i>" in its first cell, carrying i.
struct ListCtrlOnPage {
    ListLog log;
    FakeClickClock clock;
    ManagerRig rig;
    CListCtrl* list;
    // A width of -1 asks for what the other columns leave. Columns go in before rows, since a list
    // without columns refuses rows, and the listener comes last to keep the setup out of the log.
    explicit ListCtrlOnPage(u32 style, std::vector<s32> widths = {140, -1}, int rows = 0) {
        list = new CListCtrl(100, 100, 444, 204, style, 8);
        rig.Page()->AddChild(list);
        for (size_t i = 0; i < widths.size(); ++i) list->AddColumn("c" + std::to_string(i), widths[i], ALIGN_LEFT);
        for (int i = 0; i < rows; ++i) list->AddRow("r" + std::to_string(i), static_cast<u32>(i));
        list->AddListener(&log);
    }
    void Click(s16 x, s16 y) {
        rig.Mouse(x, y, 0);
        rig.Mouse(x, y, 1);
        rig.Mouse(x, y, 0);
    }
    bool Key(u16 code) {
        GUIEvent event(EVENT_KEY_DOWN);
        event.code = code;
        return list->HandleEvent(event);
    }
};

// The vertical bar stays in this style and takes 20 of the 440, so a stretch column beside one of
// 140 gets 420 - 140 = 280. Fixed columns that use up the room leave it 0, and it then shares its
// x with the next column. A shown horizontal bar takes 20 off the height and sits at y 180; a
// hidden one has no height and sits at 200.
TEST(ListCtrlTest, ColumnsShareTheWidthAndOverflowIntoTheHorizontalBar) {
    struct Row {
        const char* name;
        std::vector<s32> wanted, widths, xs;
        s32 barHeight, rangeEnd;
    } rows[] = {
        {"fixed and stretch", {140, -1}, {140, 280}, {0, 140}, 0, 0},
        {"too wide", {300, 300}, {300, 300}, {0, 300}, 20, 160},
        {"a stretch column between wide ones gets nothing", {300, -1, 300}, {300, 0, 300}, {0, 300, 300}, 20, 160},
        {"only the first stretch column stretches", {-1, -1, 100}, {320, 0, 100}, {0, 320, 320}, 0, 0},
        {"narrow", {100}, {100}, {0}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListCtrlOnPage l(0, row.wanted);
        std::vector<s32> widths, xs;
        for (const auto& c : l.list->GetColumns()) widths.push_back(c.width), xs.push_back(c.x);
        EXPECT_EQ(row.widths, widths);
        EXPECT_EQ(row.xs, xs);
        EXPECT_EQ(row.barHeight, l.list->horizontalBar->GetHeight());
        EXPECT_EQ(200 - row.barHeight, l.list->horizontalBar->GetPosition().y);
        EXPECT_EQ(row.rangeEnd, l.list->horizontalBar->GetMaximum());
        EXPECT_EQ(200 - row.barHeight, l.list->verticalBar->GetHeight());
    }
}

// Column 1 starts at 300 in the content, so an offset of 100 puts both its cells and its header at
// 200. In the other direction, y 27 less the header's 12 leaves 15, which falls in row 1 as rows
// are 12 high.
TEST(ListCtrlTest, TheHorizontalBarMovesTheCellsLeft) {
    ListCtrlOnPage l(STYLE_LISTCTRL_HEADER, {300, 300}, 3);
    l.list->horizontalBar->SetValue(100);
    EXPECT_EQ(100, l.list->GetHorizontalOffset());
    RECT cell, header, list;
    ASSERT_TRUE(l.list->GetCellRect(0, 1, cell));
    EXPECT_EQ(200, cell.left);
    EXPECT_EQ(500, cell.right);
    l.list->GetColumnRect(1, header);
    EXPECT_EQ((std::vector<s32>{200, 0, 500, 12}), (std::vector<s32>{header.left, header.top, header.right, header.bottom}));
    l.list->GetListRect(list);
    EXPECT_EQ(-100, list.left);
    EXPECT_EQ(-100 + 420 + 160, list.right);
    s32 row, column;
    ASSERT_TRUE(l.list->HitTestCell(POINT{250, 12 + 12 + 3}, row, column));
    EXPECT_EQ(1, row);
    EXPECT_EQ(1, column); // 350 into the content
    // The bar stops at the end of its range, and the offset follows the bar, not the value asked
    // for.
    l.list->horizontalBar->SetValue(500);
    EXPECT_EQ(160, l.list->GetHorizontalOffset());
}

// A point below the last row still counts as inside: y 61 would be row 5 of five rows, so the row
// is -1 but the column is real. On the header, over the bar or left of the list the answer is
// false and both are -1. The header ends at y 11, so y 12 is already row 0.
TEST(ListCtrlTest, HitTestsFindRowAndColumnOrMinusOne) {
    struct Row {
        const char* name;
        u32 style;
        s32 x, y;
        bool inside;
        s32 row, column;
    } rows[] = {
        {"first cell", 0, 5, 0, true, 0, 0},
        {"second column", 0, 150, 25, true, 2, 1},
        {"below the rows", 0, 5, 12 * 5 + 1, true, -1, 0},
        {"on the header", STYLE_LISTCTRL_HEADER, 5, 11, false, -1, -1},
        {"under the header", STYLE_LISTCTRL_HEADER, 5, 12, true, 0, 0},
        {"header pushes rows down", STYLE_LISTCTRL_HEADER, 5, 12 + 12 * 4 + 11, true, 4, 0},
        {"over the vertical bar", 0, 425, 5, false, -1, -1},
        {"left of the list", 0, -1, 5, false, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListCtrlOnPage l(row.style, {140, -1}, 5);
        // Starting from 7 shows that both results are written even when the hit test fails.
        s32 r = 7, c = 7;
        EXPECT_EQ(row.inside, l.list->HitTestCell(POINT{row.x, row.y}, r, c));
        EXPECT_EQ(row.row, r);
        EXPECT_EQ(row.column, c);
    }
}

TEST(ListCtrlTest, CellsWithoutWidthOrRowsWithoutHeightAreNeverHit) {
    // Fixed columns wider than the list leave the stretch column no width at all.
    ListCtrlOnPage l(STYLE_LISTCTRL_CLICK_SELECT, {200, -1, 300}, 3);
    s32 row, column;
    // The stretch column has no width and starts at 200 just as column 2 does, so the point lies
    // on both starts and must go to the column that has a width.
    ASSERT_TRUE(l.list->HitTestCell(POINT{200, 5}, row, column));
    EXPECT_EQ(2, column); // the stretch column is skipped
    l.list->rowHeight = 0; // the owner's to set
    // A height of 0 must not be divided by: the point is still inside the list, but on no row.
    ASSERT_TRUE(l.list->HitTestCell(POINT{10, 5}, row, column));
    EXPECT_EQ(-1, row);
    l.Click(120, 110);
    EXPECT_EQ((Journal{"7000(-1)", "7003(-1,0)"}), l.log.heard);
}

// Selection comes first, then the cell, then a double click. Unlike in the list box, a second
// click on the selected row does not announce the selection again. A click 30 below the top of the
// client area hits row 30 / 12 = 2; one at 72 would be row 6 of five and clears the selection.
TEST(ListCtrlTest, ClicksSelectThenReportTheCell) {
    enum Op { kClick, kWait };
    struct Step {
        Op op;
        // For kWait, x holds the milliseconds and y is not used.
        s16 x, y;
    };
    struct Row {
        const char* name;
        u32 style;
        std::vector<Step> steps;
        Journal heard;
        s32 selected;
    } rows[] = {
        {"a cell", 1, {{kClick, 300, 102 + 12 * 2 + 5}}, {"7000(2)", "7003(2,1)"}, 2},
        {"below the rows", 1, {{kClick, 120, 102 + 30}, {kClick, 120, 102 + 12 * 6}},
         {"7000(2)", "7003(2,0)", "7000(-1)", "7003(-1,0)"}, -1},
        {"twice in time", 1, {{kClick, 120, 110}, {kWait, 200, 0}, {kClick, 120, 110}},
         {"7000(0)", "7003(0,0)", "7003(0,0)", "7001(0)"}, 0},
        {"twice too slowly", 1, {{kClick, 120, 110}, {kWait, 501, 0}, {kClick, 120, 110}},
         {"7000(0)", "7003(0,0)", "7003(0,0)"}, 0},
        {"without click selection only the cell", 0, {{kClick, 300, 110}}, {"7003(0,1)"}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListCtrlOnPage l(row.style, {140, -1}, 5);
        for (const Step& step : row.steps) {
            if (step.op == kWait)
                l.clock.Advance(static_cast<u32>(step.x));
            else
                l.Click(step.x, step.y);
        }
        EXPECT_EQ(row.heard, l.log.heard);
        EXPECT_EQ(row.selected, l.list->GetSelected());
    }
}

// 0xD1 and 0xC9 move by the 15 rows in view and stop at the ends: 2 to 17, 20 to 29, 3 to 0. With
// nothing selected, 0xD0 is not handled, 0xC8 is handled but announces nothing, and 0xD1 picks row
// 14. 0x1C and 0x9C leave the selection alone and report its row; without a selection 0x1C is not
// handled.
TEST(ListCtrlTest, KeysMoveTheSelectionAndEnterReportsIt) {
    struct Row {
        s32 from;
        u16 key;
        s32 to;
        bool handled;
        Journal heard;
    } rows[] = {
        {-1, 0xD0, -1, false, {}},        {3, 0xD0, 4, true, {"7000(4)"}},  {29, 0x50, 29, false, {}},
        {-1, 0xC8, -1, true, {}},         {0, 0xC8, 0, false, {}},          {5, 0x48, 4, true, {"7000(4)"}},
        {-1, 0xD1, 14, true, {"7000(14)"}}, {20, 0xD1, 29, true, {"7000(29)"}}, {2, 0x51, 17, true, {"7000(17)"}},
        {-1, 0xC9, 0, true, {"7000(0)"}}, {20, 0xC9, 5, true, {"7000(5)"}}, {3, 0x49, 0, true, {"7000(0)"}},
        {0, 0xC7, 0, false, {}},          {9, 0x47, 0, true, {"7000(0)"}},
        {29, 0xCF, 29, false, {}},        {-1, 0x4F, 29, true, {"7000(29)"}},
        {-1, 0x1C, -1, false, {}},        {6, 0x1C, 6, true, {"7002(6)"}}, {6, 0x9C, 6, true, {"7002(6)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " key " + Hex(row.key));
        // The header leaves 200 - 12 = 188 pixels, and the row cut by the bottom edge is not
        // counted.
        ListCtrlOnPage l(STYLE_LISTCTRL_HEADER, {140, -1}, 30); // 15 rows visible under the header
        ASSERT_EQ(15u, l.list->GetVisibleRows());
        if (row.from != -1) l.list->SetSelected(row.from);
        l.log.heard.clear();
        EXPECT_EQ(row.handled, l.Key(row.key));
        EXPECT_EQ(row.to, l.list->GetSelected());
        EXPECT_EQ(row.heard, l.log.heard);
    }
    ListCtrlOnPage empty(0, {100}, 0);
    EXPECT_FALSE(empty.Key(0xCF));
}

// Sixteen whole rows of 12 fit into 200. With 20 rows the bar ends at 20 - 16 = 4, with no empty
// row after the last, unlike in the list box. Selecting 19 needs the top at 19 - 15 = 4, and
// selecting 2 from there makes it the top row.
TEST(ListCtrlTest, SelectionScrollsAndTheBarFollowsTheRows) {
    ListCtrlOnPage l(STYLE_LISTCTRL_COLLAPSE_BAR, {140, -1}, 4);
    EXPECT_EQ(0, l.list->verticalBar->GetWidth()); // four rows fit
    EXPECT_EQ(0, l.list->verticalBar->GetMaximum());
    EXPECT_EQ(300, l.list->GetColumns()[1].width); // the stretch column takes the bar's room
    for (int i = 4; i < 20; ++i) l.list->AddRow("r" + std::to_string(i), static_cast<u32>(i));
    EXPECT_EQ(16u, l.list->GetVisibleRows());
    EXPECT_EQ(20, l.list->verticalBar->GetWidth());
    EXPECT_EQ(420, l.list->verticalBar->GetPosition().x);
    EXPECT_EQ(4, l.list->verticalBar->GetMaximum());
    EXPECT_EQ(280, l.list->GetColumns()[1].width);
    l.list->SetSelected(19);
    EXPECT_EQ(4u, l.list->GetTopRow());
    l.list->SetSelected(19); // already selected: nothing
    l.list->SetSelected(20); // out of range: nothing
    l.list->SetSelected(2);
    EXPECT_EQ(2u, l.list->GetTopRow());
    EXPECT_EQ((Journal{"7000(19)", "7000(2)"}), l.log.heard);
    RECT rect;
    EXPECT_FALSE(l.list->GetRowRect(1, rect)); // above the top row
    ASSERT_TRUE(l.list->GetRowRect(2, rect));
    EXPECT_EQ(0, rect.top);
    // With row 2 on top, row 18 would span y 192 to 204 and is clipped to 200. Row 19 would start
    // at 204, outside the list, so it has no rectangle.
    ASSERT_TRUE(l.list->GetRowRect(18, rect)); // the row cut by the bottom edge
    EXPECT_EQ(200, rect.bottom);
    EXPECT_FALSE(l.list->GetRowRect(19, rect));
    l.list->ClearRows();
    EXPECT_EQ(-1, l.list->GetSelected());
    EXPECT_EQ(0u, l.list->GetTopRow());
    EXPECT_EQ(0, l.list->verticalBar->GetWidth());
    l.list->SetSelected(-1); // nothing selected: still announced
    EXPECT_EQ("7000(-1)", l.log.heard.back());
}

// A row's text and data go into its first cell, so without a column AddRow answers -1 and adds
// nothing. Likewise, clearing the columns takes the rows along. Out of range, reads give an empty
// text or 0 and writes are ignored.
TEST(ListCtrlTest, CellsAreReadAndWrittenInRange) {
    ListCtrlOnPage l(0, {}, 0);
    EXPECT_EQ(-1, l.list->AddRow("early", 1));
    EXPECT_EQ(0u, l.list->GetRowCount());
    l.list->AddColumn("Action", 200, ALIGN_LEFT);
    l.list->AddRow("Fire", 5);
    l.list->AddRow("Turn", 6);
    EXPECT_EQ(1, l.list->AddColumn("Key", -1, ALIGN_RIGHT));
    EXPECT_EQ("", l.list->GetCellText(0, 1)); // earlier rows gain an empty cell
    l.list->SetCellText(1, 1, "Left");
    l.list->SetCellData(1, 1, 75);
    l.list->SetCellText(2, 0, "beyond");
    l.list->SetCellData(static_cast<u32>(-1), 0, 9);
    EXPECT_EQ("Left", l.list->GetCellText(1, 1));
    EXPECT_EQ(75u, l.list->GetCellData(1, 1));
    EXPECT_EQ(5u, l.list->GetCellData(0, 0));
    EXPECT_EQ(0u, l.list->GetCellData(0, 2));
    EXPECT_EQ("", l.list->GetCellText(static_cast<u32>(-1), 0));
    EXPECT_EQ(1, l.list->FindRow(1, "Left"));
    EXPECT_EQ(-1, l.list->FindRow(1, "left"));
    // An empty text could match an empty cell, but column 2 does not exist, so no row is found.
    EXPECT_EQ(-1, l.list->FindRow(2, ""));
    l.list->ClearColumns();
    EXPECT_EQ(0u, l.list->GetRowCount());
    EXPECT_TRUE(l.list->GetColumns().empty());
}

// Once a font is set, a row takes its height but at least 4, and the header is 2 higher: 14 gives
// 14 and 16, while 2 gives 4 and 6. A null font leaves the row height as it was.
TEST(ListCtrlTest, TheFontSetsRowAndHeaderHeights) {
    ManagerRig rig;
    CListCtrl list(0, 0, 200, 100, STYLE_LISTCTRL_HEADER, 1);
    EXPECT_EQ(12, list.rowHeight);
    EXPECT_EQ(12, list.headerHeight);
    FakeFont fourteen(8, 14), tiny(8, 2);
    list.SetFont(&fourteen);
    EXPECT_EQ(14, list.rowHeight);
    EXPECT_EQ(16, list.headerHeight);
    list.SetFont(&tiny);
    EXPECT_EQ(4, list.rowHeight);
    EXPECT_EQ(6, list.headerHeight);
    list.SetFont(nullptr);
    EXPECT_EQ(4, list.rowHeight);
}

TEST(ListCtrlTest, TheWheelScrollsThreeRows) {
    ListCtrlOnPage l(0, {140, -1}, 40);
    l.rig.Mouse(200, 150, 0);
    InputMessage message;
    message.type = kInputWheelUp;
    message.x = 200;
    message.y = 150;
    l.rig.manager->OnInput(&message);
    EXPECT_EQ(3u, l.list->GetTopRow());
}

TEST(ListCtrlTest, DrawsHeaderBarsAndTheCellsInView) {
    ListCtrlOnPage l(STYLE_LISTCTRL_HEADER | STYLE_LISTCTRL_CLICK_SELECT, {140, -1}, 30);
    CListCtrl* list = l.list;
    // As in the list box test, the low byte of a drawn colour names its slot: 6 for the header, 13
    // for the selected row, 25 for the hovered one, 8 for text and 14 for text on the selected
    // row. Here the hovered row keeps the plain text colour.
    for (int i : {6, 8, 13, 14, 25}) list->SetColor(i, 0xFF000000u + static_cast<u32>(i));
    list->SetCellText(3, 1, "second");
    list->verticalBar->SetValue(2);
    list->SetSelected(3);
    // Less the client origin and the header, y is 28, which is the third row in view; with row 2
    // on top that is row 4.
    l.rig.Mouse(120, 102 + 12 + 12 * 2 + 4, 0); // hovers row 4
    ASSERT_EQ(4, list->GetHoverRow());
    FakeRenderer& r = l.rig.renderer;
    list->Display(&r, 102, 102);
    ASSERT_EQ(4u, r.rects.size());
    EXPECT_EQ((std::vector<int>{102, 102, 140, 12}), (std::vector<int>{r.rects[0].x, r.rects[0].y, r.rects[0].width, r.rects[0].height}));
    EXPECT_EQ(0xFF000006u, r.rects[0].colour);
    EXPECT_EQ((std::vector<int>{242, 102, 280, 12}), (std::vector<int>{r.rects[1].x, r.rects[1].y, r.rects[1].width, r.rects[1].height}));
    EXPECT_EQ((std::vector<int>{102, 126, 420, 12}), (std::vector<int>{r.rects[2].x, r.rects[2].y, r.rects[2].width, r.rects[2].height}));
    EXPECT_EQ(0xFF00000Du, r.rects[2].colour);
    EXPECT_EQ(138, r.rects[3].y);
    EXPECT_EQ(0xFF000019u, r.rects[3].colour);
    // Two captions, then two cells for each of the 15 whole rows and the one the bottom cuts.
    ASSERT_EQ(2u + 2u * 16u, r.texts.size());
    EXPECT_EQ("c0", r.texts[0].text);
    EXPECT_EQ(0xFF000008u, r.texts[0].colour);
    // The two captions come first and the top row is 2, so row n has its first cell at index 2 + 2
    // * (n - 2): row 3 at 4, row 4 at 6 and row 17 at 32, the last but one.
    EXPECT_EQ("r2", r.texts[2].text);
    EXPECT_EQ("r3", r.texts[4].text);
    EXPECT_EQ("second", r.texts[5].text);
    EXPECT_EQ(0xFF00000Eu, r.texts[4].colour);
    EXPECT_EQ(0xFF000008u, r.texts[6].colour);
    EXPECT_EQ("r17", r.texts[r.texts.size() - 2].text);
}

TEST(ListCtrlTest, ACopyHasBarsOfItsOwn) {
    // Wide columns and 30 rows give both bars a range, so that the values 5 and 50 set below can
    // be reached. Bars shared with the original would move its top row and offset as well.
    ListCtrlOnPage l(0, {300, 300}, 30);
    auto* copy = static_cast<CListCtrl*>(l.list->Clone());
    l.rig.manager->GetChildren()[0]->AddChild(copy);
    copy->RemoveListener(&l.log);
    ASSERT_NE(l.list->verticalBar, copy->verticalBar);
    EXPECT_EQ(copy, copy->horizontalBar->GetParentComponent());
    copy->verticalBar->SetValue(5);
    copy->horizontalBar->SetValue(50);
    EXPECT_EQ(5u, copy->GetTopRow());
    EXPECT_EQ(50, copy->GetHorizontalOffset());
    EXPECT_EQ(0u, l.list->GetTopRow());
    EXPECT_EQ(0, l.list->GetHorizontalOffset());
}

} // namespace
