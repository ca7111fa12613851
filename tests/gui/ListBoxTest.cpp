/*
 * Drives a list box with mouse events sent through the manager and key events sent straight to the
 * list, and checks what it selects, scrolls, announces and draws. ListBoxOnPage sets up the list,
 * its items and a listener whose log is compared as a whole, so the order and number of
 * notifications count too. The scroll bar and the index of the top row are tied together: setting
 * the bar moves the top, and selecting an item out of view moves both. Time for double clicks
 * comes from FakeClickClock and stands still until a test advances it.
 */
#include "FakeClickClock.h"
#include "ManagerRig.h"
#include "quellax/gui/ListBox.h"
#include <gtest/gtest.h>

namespace {

// "7000(index,data)" and "7001(index)" as the list box's own listener hears them.
struct SelectionLog : INotifyListener {
    bool OnNotify(const GUINotify& n) override {
        if (n.code == NOTIFY_SELECTION_CHANGED)
            heard.push_back("7000(" + std::to_string(static_cast<s32>(n.p1)) + "," + std::to_string(n.p2) + ")");
        if (n.code == NOTIFY_ITEM_DOUBLE_CLICKED) heard.push_back("7001(" + std::to_string(static_cast<s32>(n.p1)) + ")");
        return false;
    }
    Journal heard;
};

// A list box at (100, 100), 200 x 102: a sunken frame round a client area of 196 x 98,
// so six rows of 16 fit. Item i reads "item i" and carries i * 10.
struct ListBoxOnPage {
    // The log and the clock stand before the rig so that they are destroyed after it. While the
    // rig goes down, the list can still notify its listener or ask for the time.
    SelectionLog log;
    FakeClickClock clock;
    ManagerRig rig;
    CListBox* list;
    explicit ListBoxOnPage(int items, u32 style = STYLE_LISTBOX_CLICK_SELECT | STYLE_LISTBOX_COLLAPSE_BAR) {
        list = new CListBox(100, 100, 200, 102, 4, style);
        rig.Page()->AddChild(list);
        for (int i = 0; i < items; ++i) list->AddItem("item " + std::to_string(i), static_cast<u32>(i * 10));
        // Added last, so that nothing from the setup reaches the log.
        list->AddListener(&log);
    }
    // Screen point in the middle of the row shown at that place.
    static s16 RowY(int row) { return static_cast<s16>(102 + row * 16 + 8); }
    // The first move has no button down, so the press that follows is a fresh one at that point
    // and not part of a drag. Mind the order of the arguments: y comes before x.
    void Click(s16 y, s16 x = 150) {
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

// The client area is 98 high, which holds six whole rows of 16. When the items do not fit, the
// range ends at items - 6 + 1, such as 10 - 6 + 1 = 5, and the column narrows to 196 - 20 = 176. A
// collapsed bar loses its width but keeps its height.
TEST(ListBoxTest, TheBarFollowsHowManyItemsFit) {
    struct Row {
        int items;
        u32 style;
        u32 visible;
        s32 barWidth, rangeEnd;
    } rows[] = {
        {0, 5, 0, 0, 0},
        {3, 5, 3, 0, 0},
        {6, 5, 6, 0, 0},
        {7, 5, 6, 20, 2},  // one empty row past the last can be scrolled into view
        {10, 5, 6, 20, 5},
        {3, 1, 3, 20, 0},  // without 0x4 the bar stays
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.items);
        ListBoxOnPage l(row.items, row.style);
        EXPECT_EQ(row.visible, l.list->GetVisibleRows());
        EXPECT_EQ(row.barWidth, l.list->scrollbar->GetWidth());
        EXPECT_EQ(98, l.list->scrollbar->GetHeight());
        EXPECT_EQ(row.rangeEnd, l.list->scrollbar->GetMaximum());
        EXPECT_EQ(196 - row.barWidth, l.list->GetColumnWidth());
        RECT area;
        l.list->GetListRect(area);
        EXPECT_EQ(196 - row.barWidth, area.right);
    }
}

// An item below the view is scrolled just far enough to become the last whole row: for item 8 the
// top becomes 8 - 5 = 3. An item above the view becomes the top row itself.
TEST(ListBoxTest, SelectingScrollsTheItemIntoView) {
    struct Row {
        const char* name;
        s32 top; // bar position before
        s32 select;
        u32 topAfter;
    } rows[] = {
        {"below the view: last whole row", 0, 8, 3},
        {"above the view: first row", 4, 1, 1},
        {"in view: no scrolling", 3, 5, 3},
        {"the last row shown", 0, 5, 0},
        {"one past it", 0, 6, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListBoxOnPage l(10);
        l.list->scrollbar->SetValue(row.top);
        EXPECT_EQ(static_cast<u32>(row.top), l.list->GetTopIndex()); // the top follows the bar
        l.list->SetSelected(row.select);
        EXPECT_EQ(row.topAfter, l.list->GetTopIndex());
        EXPECT_EQ(static_cast<s32>(row.topAfter), l.list->scrollbar->GetValue());
        EXPECT_EQ(Journal{"7000(" + std::to_string(row.select) + "," + std::to_string(row.select * 10) + ")"},
                  l.log.heard);
    }
}

// Key codes 0x80 apart act alike. With six rows in view, 0xD1 moves on by six and stops at the
// last item (1 to 7, 7 to 9), and 0xC9 goes back by six. With nothing selected, 0xD0 and 0xC8 both
// pick item 0, while 0xD1 picks item 5. A key that cannot change the selection is reported as not
// handled and announces nothing.
TEST(ListBoxTest, KeysMoveTheSelection) {
    struct Row {
        s32 from;
        u16 key;
        s32 to;
        bool handled;
    } rows[] = {
        {-1, 0xD0, 0, true},  {3, 0xD0, 4, true},   {9, 0xD0, 9, false},  {3, 0x50, 4, true},
        {-1, 0xC8, 0, true},  {0, 0xC8, 0, false},  {5, 0xC8, 4, true},   {5, 0x48, 4, true},
        {7, 0xD1, 9, true},   {1, 0xD1, 7, true},   {-1, 0xD1, 5, true},  {1, 0x51, 7, true},
        {7, 0xC9, 1, true},   {3, 0xC9, 0, true},   {-1, 0xC9, 0, true},  {7, 0x49, 1, true},
        {0, 0xC7, 0, false},  {5, 0xC7, 0, true},   {-1, 0x47, 0, true},
        {9, 0xCF, 9, false},  {-1, 0xCF, 9, true},  {2, 0x4F, 9, true},
        {4, 0x1E, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " key " + Hex(row.key));
        ListBoxOnPage l(10);
        l.list->SetSelected(row.from);
        // Setting the start is announced too, even for -1, and must not be counted with the key's
        // own notification.
        l.log.heard.clear();
        EXPECT_EQ(row.handled, l.Key(row.key));
        EXPECT_EQ(row.to, l.list->GetSelected());
        EXPECT_EQ(row.handled ? 1u : 0u, l.log.heard.size());
    }
    ListBoxOnPage empty(0);
    EXPECT_FALSE(empty.Key(0xD0));
    ListBoxOnPage disabled(10);
    disabled.list->Enable(false);
    EXPECT_FALSE(disabled.Key(0xD0));
    EXPECT_EQ(-1, disabled.list->GetSelected());
}

// A second click on the same item announces the selection again and then the double click. The
// limit of 500 ms is inclusive: 500 still counts and 501 does not. Clicks below the last item give
// index -1 and do not pair up.
TEST(ListBoxTest, ClicksSelectAndTwoOnOneItemInTimeMakeADoubleClick) {
    enum Op { kClick, kWait, kPressHere, kDragTo, kRelease };
    struct Step {
        Op op;
        int row; // row for the pointer, or milliseconds to wait
    };
    struct Row {
        const char* name;
        int items;
        std::vector<Step> steps;
        Journal heard;
        s32 selected;
    } rows[] = {
        {"same item in time", 10, {{kClick, 2}, {kWait, 300}, {kClick, 2}}, {"7000(2,20)", "7000(2,20)", "7001(2)"}, 2},
        {"exactly at the limit", 10, {{kClick, 2}, {kWait, 500}, {kClick, 2}}, {"7000(2,20)", "7000(2,20)", "7001(2)"}, 2},
        {"same item too late", 10, {{kClick, 2}, {kWait, 501}, {kClick, 2}}, {"7000(2,20)", "7000(2,20)"}, 2},
        {"different items", 10, {{kClick, 2}, {kWait, 100}, {kClick, 3}}, {"7000(2,20)", "7000(3,30)"}, 3},
        {"a held press dragged over others selects the first only", 10,
         {{kPressHere, 1}, {kDragTo, 2}, {kDragTo, 4}, {kRelease, 4}}, {"7000(1,10)"}, 1},
        {"below the last item clears", 3, {{kClick, 1}, {kClick, 5}}, {"7000(1,10)", "7000(-1,0)"}, -1},
        {"twice below the items is no double click", 3, {{kClick, 5}, {kWait, 100}, {kClick, 5}},
         {"7000(-1,0)", "7000(-1,0)"}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListBoxOnPage l(row.items);
        for (const Step& step : row.steps) {
            // For kWait the row holds milliseconds, so y means nothing there and goes unused.
            const s16 y = ListBoxOnPage::RowY(step.row);
            switch (step.op) {
                case kClick: l.Click(y); break;
                case kWait: l.clock.Advance(static_cast<u32>(step.row)); break;
                case kPressHere:
                    l.rig.Mouse(150, y, 0);
                    l.rig.Mouse(150, y, 1);
                    break;
                // The button stays down, so the list sees the pointer move but no new press.
                case kDragTo: l.rig.Mouse(150, y, 1); break;
                case kRelease: l.rig.Mouse(150, y, 0); break;
            }
        }
        EXPECT_EQ(row.heard, l.log.heard);
        EXPECT_EQ(row.selected, l.list->GetSelected());
    }
}

TEST(ListBoxTest, WithoutClickSelectTheHoverStillFollowsThePointer) {
    ListBoxOnPage l(10, STYLE_LISTBOX_COLLAPSE_BAR);
    l.Click(ListBoxOnPage::RowY(3));
    EXPECT_TRUE(l.log.heard.empty());
    EXPECT_EQ(-1, l.list->GetSelected());
    EXPECT_EQ(3, l.list->GetHoverIndex());
    EXPECT_EQ(l.list, l.rig.manager->GetKeyboardFocus()); // the press still focuses the list
    l.rig.Mouse(10, 10, 0);
    EXPECT_EQ(-1, l.list->GetHoverIndex());
}

// The client area is 196 wide and a shown bar would take the last 20, so x 190 lies in its strip.
TEST(ListBoxTest, ACollapsedBarsStripBelongsToTheItems) {
    ListBoxOnPage l(3);
    ASSERT_EQ(0, l.list->scrollbar->GetWidth());
    l.Click(ListBoxOnPage::RowY(1), 102 + 190); // where the bar would be
    EXPECT_EQ(Journal{"7000(1,10)"}, l.log.heard);
}

TEST(ListBoxTest, AListWithoutRoomHitsNothing) {
    // A closed combo box's list: no size at all, so its cells have a negative width.
    ListBoxOnPage l(0);
    auto* closed = new CListBox(0, 0, 0, 0, 5, 5);
    l.rig.manager->GetChildren()[0]->AddChild(closed);
    closed->AddItem("a", 1);
    closed->AddItem("b", 2);
    EXPECT_EQ(0u, closed->GetVisibleRows());
    // A cell of negative width ends to the left of where it starts, so points on both sides of 0
    // are tried. The button is down, so a wrong hit would change the selection as well as the
    // hover.
    for (s32 x : {-30, -1, 0, 5}) {
        GUIEvent move(EVENT_MOUSE_STATE);
        move.buttons = 1;
        move.x = x;
        move.y = 0;
        closed->HandleEvent(move);
    }
    EXPECT_EQ(-1, closed->GetSelected());
    EXPECT_EQ(-1, closed->GetHoverIndex());
    RECT cell;
    EXPECT_FALSE(closed->GetItemRect(0, cell));
}

TEST(ListBoxTest, TheWheelScrollsThreeRowsAndIsNeverPassedOn) {
    ListBoxOnPage l(20);
    // The pointer is put over the list first, since the wheel scrolls it only while it is hovered.
    l.rig.Mouse(150, 150, 0);
    InputMessage message;
    message.type = kInputWheelUp;
    message.x = 150;
    message.y = 150;
    l.rig.manager->OnInput(&message);
    EXPECT_EQ(3u, l.list->GetTopIndex());
    l.rig.Mouse(10, 10, 0);
    GUIEvent wheel(EVENT_MOUSE_WHEEL);
    wheel.value = 1;
    EXPECT_TRUE(l.list->HandleEvent(wheel)); // not over it: taken all the same, no scrolling
    EXPECT_EQ(3u, l.list->GetTopIndex());
}

// Out of range, reads give an empty text or 0, and writes and selections are ignored. Cast to
// unsigned, -1 becomes the largest index, so it lies past the end just as 3 does.
TEST(ListBoxTest, ItemsAreReadAndWrittenByIndexInRange) {
    ListBoxOnPage l(3);
    EXPECT_EQ("", l.list->GetItemText(static_cast<u32>(-1)));
    EXPECT_EQ(0u, l.list->GetItemData(static_cast<u32>(-1)));
    EXPECT_EQ("item 2", l.list->GetItemText(2));
    l.list->SetItemText(3, "beyond");
    l.list->SetItemData(static_cast<u32>(-1), 7);
    l.list->SetItemText(1, "renamed");
    l.list->SetItemData(1, 77);
    EXPECT_EQ(1, l.list->FindItem("renamed"));
    EXPECT_EQ(-1, l.list->FindItem("Renamed"));
    EXPECT_EQ(-1, l.list->FindItem("beyond"));
    l.list->SetSelected(3);
    EXPECT_TRUE(l.log.heard.empty());
    l.list->SetSelected(-1); // nothing was selected: still announced
    l.list->SetSelected(1);
    EXPECT_EQ((Journal{"7000(-1,0)", "7000(1,77)"}), l.log.heard);
    // Selection and hover are both set before Clear, so that their return to -1 is its doing.
    l.rig.Mouse(150, ListBoxOnPage::RowY(0), 0);
    EXPECT_EQ(0, l.list->GetHoverIndex());
    l.list->Clear();
    EXPECT_EQ(0u, l.list->GetCount());
    EXPECT_EQ(-1, l.list->GetSelected());
    EXPECT_EQ(-1, l.list->GetHoverIndex());
}

TEST(ListBoxTest, DrawsTheRowsInViewWithSelectionAndHover) {
    ListBoxOnPage l(10);
    CListBox* list = l.list;
    // Each slot set here holds its own number in the low byte, so a drawn colour tells where it
    // came from: 5 for the background, 13 for the selected row, 25 for the hovered one, 8 for
    // plain text and 14 for text on either of those two rows.
    for (int i : {5, 8, 13, 14, 25}) list->SetColor(i, 0xFF000000u + static_cast<u32>(i));
    list->scrollbar->SetValue(2); // items 2 to 7 shown
    list->SetSelected(3);
    l.rig.Mouse(150, ListBoxOnPage::RowY(2), 0); // hovers item 4
    ASSERT_EQ(4, list->GetHoverIndex());
    FakeRenderer& r = l.rig.renderer;
    list->Display(&r, 102, 102);
    ASSERT_EQ(3u, r.rects.size());
    EXPECT_EQ((std::vector<int>{102, 102, 200, 102}), (std::vector<int>{r.rects[0].x, r.rects[0].y, r.rects[0].width, r.rects[0].height}));
    EXPECT_EQ(0xFF000005u, r.rects[0].colour);
    // Item 3 is the second row in view, so it starts at 102 + 16 = 118.
    EXPECT_EQ((std::vector<int>{102, 118, 176, 16}), (std::vector<int>{r.rects[1].x, r.rects[1].y, r.rects[1].width, r.rects[1].height}));
    EXPECT_EQ(0xFF00000Du, r.rects[1].colour);
    EXPECT_EQ(134, r.rects[2].y);
    EXPECT_EQ(0xFF000019u, r.rects[2].colour);
    EXPECT_EQ(nullptr, r.boundTextures.at(0));
    EXPECT_EQ(kBlendAlphaTested, r.blendPresets.at(0));
    // Six rows take 96 of the 98 pixels, and the last 2 show the top of item 8.
    ASSERT_EQ(7u, r.texts.size()); // six whole rows and the one cut by the bottom edge
    for (size_t i = 0; i < r.texts.size(); ++i) {
        SCOPED_TRACE(i);
        const int item = static_cast<int>(i) + 2;
        EXPECT_EQ("item " + std::to_string(item), r.texts[i].text);
        EXPECT_EQ(102, r.texts[i].x);
        EXPECT_EQ(102 + static_cast<int>(i) * 16, r.texts[i].y); // the fake font is 16 high
        EXPECT_EQ(item == 3 || item == 4 ? 0xFF00000Eu : 0xFF000008u, r.texts[i].colour);
    }
}

TEST(ListBoxTest, ColumnModeLaysCellsOutInRows) {
    ListBoxOnPage l(10, STYLE_LISTBOX_COLUMNS | STYLE_LISTBOX_CLICK_SELECT);
    l.list->SetItemSize(20, 50); // a list area 176 wide: three cells a row
    EXPECT_EQ(3, l.list->GetColumns());
    RECT cell;
    ASSERT_TRUE(l.list->GetItemRect(4, cell));
    EXPECT_EQ((std::vector<s32>{50, 20, 100, 40}), (std::vector<s32>{cell.left, cell.top, cell.right, cell.bottom}));
    l.list->SetSize(200, 102); // a resize keeps the cells
    EXPECT_EQ(3, l.list->GetColumns());
    // Within the client area this is x 120, y 30: cell 120 / 50 = 2 of row 30 / 20 = 1, which is
    // item 1 * 3 + 2 = 5. The key below then moves by a whole row of cells, to 5 + 3 = 8.
    l.Click(102 + 30, 102 + 120); // row 1, cell 2
    EXPECT_EQ(5, l.list->GetSelected());
    EXPECT_TRUE(l.Key(0xD0));
    EXPECT_EQ(8, l.list->GetSelected());
}

// A bar shared with the original, or still reporting to it, would scroll the original when the
// copy's bar moves. Selecting item 8 puts the original's top at 3, and there it must stay.
TEST(ListBoxTest, ACopyHasItsOwnBar) {
    ListBoxOnPage l(10);
    l.list->SetSelected(8);
    auto* copy = static_cast<CListBox*>(l.list->Clone());
    l.rig.manager->GetChildren()[0]->AddChild(copy);
    ASSERT_NE(l.list->scrollbar, copy->scrollbar);
    EXPECT_EQ(copy, copy->scrollbar->GetParentComponent());
    EXPECT_EQ(10u, copy->GetCount());
    copy->RemoveListener(&l.log);
    copy->scrollbar->SetValue(0);
    EXPECT_EQ(0u, copy->GetTopIndex());
    EXPECT_EQ(3u, l.list->GetTopIndex());
}

} // namespace
