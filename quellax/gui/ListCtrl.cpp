/*
 * Runs a table of rows and columns with an optional header and two scroll bars. Changes to the
 * rows, the columns or the size lead to UpdateScrollbars, which settles the visible rows, the
 * column widths and both bars together, because each depends on the others. The bars report back
 * through OnNotify, which sets the top row and the horizontal offset. The rectangle methods, the
 * hit test and Display all read these two, so what is drawn and what is clicked stay aligned.
 * Throughout, each row holds one cell for each column, and several methods index cells on the
 * strength of that.
 */
#include "ListCtrl.h"
#include "ClickClock.h"
#include "ListKeys.h"
#include "quellax/core/IFont.h"
#include "quellax/core/IRenderer.h"
#include <algorithm>

namespace {
const s32 kBarSize = 20;
// Tall capitals with accents and letters with descenders, in Latin-1: the line height.
const char* const kHeightSample = "\xC4\xD6\xDC\xDFylgA0";

// Turns content coordinates into view coordinates: scrolled 10 to the right, a column at 80 is
// drawn at 70.
RECT Shifted(const RECT& r, s32 dx) { return RECT{r.left - dx, r.top, r.right - dx, r.bottom}; }
} // namespace

CListCtrlBase::CListCtrlBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CSkinnedComponent(x, y, w, h, id) {
    name = "ListCtrl";
    flags_ |= FLAG_TABSTOP;
    style_ = style;
    RecalcClientRect();
    RECT client;
    GetClientRect(client);
    verticalBar = new CScrollbar(w - kBarSize, 0, kBarSize, h, 0, id);
    // Layout and resize code checks only verticalBar before using both bars, so nothing that can
    // lead to a layout may come between these two creations.
    horizontalBar = new CScrollbar(0, client.bottom - kBarSize, w - kBarSize, kBarSize, STYLE_SCROLLBAR_HORIZONTAL, id);
    AdoptBars();
    verticalBar->SetRange(0, 0, 0);
    horizontalBar->SetRange(0, 0, 0);
    UpdateScrollbars();
}

// Rows, columns, selection and scroll position are copied, while the arrow latch starts fresh.
// Each bar is cloned, taken away from the original's notifications and adopted by the copy.
CListCtrlBase::CListCtrlBase(const CListCtrlBase& other)
    : CSkinnedComponent(other), headerHeight(other.headerHeight), rowHeight(other.rowHeight), rows_(other.rows_),
      columns_(other.columns_), visibleRows_(other.visibleRows_), selection_(other.selection_),
      hoverRow_(other.hoverRow_), topRow_(other.topRow_), horizontalOffset_(other.horizontalOffset_),
      lastClickTime_(other.lastClickTime_), armed_(other.armed_) {
    INotifyListener* original = const_cast<CListCtrlBase*>(&other);
    verticalBar = static_cast<CScrollbar*>(other.verticalBar->Clone());
    horizontalBar = static_cast<CScrollbar*>(other.horizontalBar->Clone());
    verticalBar->RemoveListener(original);
    horizontalBar->RemoveListener(original);
    AdoptBars();
}

void CListCtrlBase::AdoptBars() {
    for (CScrollbar* bar : {verticalBar, horizontalBar}) {
        // The bars are no tab stops of their own; the list keeps the keyboard and moves them
        // itself.
        bar->ModifyFlags(0, FLAG_TABSTOP);
        AddChild(bar);
        bar->AddListener(this);
    }
}

// Without a font the heights stay as they were. A sample 14 high gives rows of 14 and a header of
// 16; the floor of 4 keeps a tiny font from making rows of no height.
void CListCtrlBase::SetFont(IFont* font) {
    font_ = font;
    if (!font) return;
    rowHeight = std::max(font->GetTextHeight(kHeightSample), 4);
    headerHeight = rowHeight + 2;
}

s32 CListCtrlBase::AddColumn(const std::string& caption, s32 wantedWidth, u32 alignment) {
    columns_.push_back(Column{caption, wantedWidth, 0, 0, alignment});
    // Rows already present get an empty cell with data 0, so that they stay as long as the column
    // list.
    for (Row& row : rows_) row.resize(columns_.size(), Cell{std::string(), 0});
    // The whole layout: a new column may bring the horizontal bar, which takes rows.
    UpdateScrollbars();
    return static_cast<s32>(columns_.size()) - 1;
}

s32 CListCtrlBase::AddRow(const std::string& text, u32 data) {
    // The text goes into cell 0, so a row cannot exist before the first column; -1 tells the
    // caller that nothing was added.
    if (columns_.empty()) return -1;
    Row row(columns_.size(), Cell{std::string(), 0});
    row[0] = Cell{text, data};
    rows_.push_back(row);
    UpdateScrollbars();
    return static_cast<s32>(rows_.size()) - 1;
}

void CListCtrlBase::ClearRows() {
    // Must go before UpdateScrollbars, which scrolls to any selection other than -1 without
    // checking that the row still exists.
    selection_ = -1;
    hoverRow_ = -1;
    rows_.clear();
    UpdateScrollbars();
}

void CListCtrlBase::ClearColumns() {
    // Rows cannot outlive their columns, so they go too. With the columns removed first, the one
    // layout in ClearRows covers both changes.
    columns_.clear();
    ClearRows();
}

std::string CListCtrlBase::GetCellText(u32 row, u32 column) const {
    return row < rows_.size() && column < rows_[row].size() ? rows_[row][column].text : std::string();
}

void CListCtrlBase::SetCellText(u32 row, u32 column, const std::string& text) {
    if (row < rows_.size() && column < rows_[row].size()) rows_[row][column].text = text;
}

void CListCtrlBase::SetCellData(u32 row, u32 column, u32 data) {
    if (row < rows_.size() && column < rows_[row].size()) rows_[row][column].data = data;
}

u32 CListCtrlBase::GetCellData(u32 row, u32 column) const {
    return row < rows_.size() && column < rows_[row].size() ? rows_[row][column].data : 0;
}

// Answers -1 both for an unknown column and for no match. The text must match exactly and the
// first such row wins; checking the column once is enough because all rows are equally long.
s32 CListCtrlBase::FindRow(u32 column, const std::string& text) const {
    if (column >= columns_.size()) return -1;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i][column].text == text) return static_cast<s32>(i);
    return -1;
}

void CListCtrlBase::SetSelected(s32 row) {
    if (row == -1) {
        selection_ = -1;
        Notify(NOTIFY_SELECTION_CHANGED, static_cast<uptr>(-1));
        return;
    }
    // Selecting the current row again is silent, unlike in the list box; only -1 announces itself
    // even when nothing was selected.
    if (static_cast<u32>(row) >= GetRowCount() || row == selection_) return;
    selection_ = row;
    ScrollIntoView(row);
    Notify(NOTIFY_SELECTION_CHANGED, static_cast<uptr>(row));
}

// Moves the bar just far enough: with 5 visible rows and top row 0, row 7 sets it to 3 and rows 3
// to 7 show. topRow_ changes when the bar's notification comes back.
void CListCtrlBase::ScrollIntoView(s32 row) {
    const s32 top = static_cast<s32>(topRow_), visible = static_cast<s32>(visibleRows_);
    if (row < top)
        verticalBar->SetValue(row);
    else if (row >= top + visible)
        verticalBar->SetValue(row - visible + 1);
}

// The area of the rows at its full scrollable width, in view coordinates. A client 300 wide with a
// bar of 20, a horizontal maximum of 40 and an offset of 10 spans -10 to 310. Vertically it runs
// from below the header to the client's bottom.
void CListCtrlBase::GetListRect(RECT& rect) const {
    RECT client;
    GetClientRect(client);
    const s32 left = -horizontalOffset_, top = HeaderSpace();
    const s32 width = client.right - verticalBar->GetWidth() + horizontalBar->GetMaximum();
    rect = RECT{left, top, left + width, top + client.bottom - HeaderSpace()};
}

void CListCtrlBase::GetColumnRect(s32 column, RECT& rect) const {
    if (static_cast<u32>(column) >= columns_.size()) {
        rect = RECT{0, 0, 0, 0};
        return;
    }
    RECT client;
    GetClientRect(client);
    const Column& c = columns_[static_cast<size_t>(column)];
    // Without a header the rectangle has no height and spans the client's width, whichever column
    // was asked for.
    rect = HasHeader() ? RECT{c.x, 0, c.x + c.width, headerHeight} : RECT{0, 0, client.right, 0};
    rect = Shifted(rect, horizontalOffset_);
}

// False for a row above the top one, below the client area or out of range. A last row that is
// only partly in view is cut off at the client's bottom, so its highlight bar does not run past
// it; GetCellRect does not cut.
bool CListCtrlBase::GetRowRect(s32 row, RECT& rect) const {
    if (static_cast<u32>(row) >= GetRowCount() || row < static_cast<s32>(topRow_)) return false;
    RECT client, list;
    GetClientRect(client);
    GetListRect(list);
    const s32 top = (row - static_cast<s32>(topRow_)) * rowHeight + HeaderSpace();
    rect = RECT{0, top, list.right - list.left, top + rowHeight};
    if (rect.bottom <= 0 || rect.top >= client.bottom) return false;
    rect.bottom = std::min(rect.bottom, client.bottom);
    rect = Shifted(rect, horizontalOffset_);
    return true;
}

bool CListCtrlBase::GetCellRect(s32 row, s32 column, RECT& rect) const {
    if (static_cast<u32>(row) >= GetRowCount() || row < static_cast<s32>(topRow_)) return false;
    RECT client, list;
    GetClientRect(client);
    GetListRect(list);
    const s32 top = (row - static_cast<s32>(topRow_)) * rowHeight + HeaderSpace();
    if (top + rowHeight <= 0 || top >= client.bottom) return false;
    // Column -1 stands for the whole row.
    if (column == -1) {
        rect = RECT{0, top, list.right - list.left, top + rowHeight};
    } else {
        if (static_cast<u32>(column) >= columns_.size()) return false;
        s32 left = 0;
        // Widths are added up from the left: after columns of 80 and 50, column 2 starts at 130.
        for (s32 i = 0; i < column; ++i) left += columns_[static_cast<size_t>(i)].width;
        rect = RECT{left, top, left + columns_[static_cast<size_t>(column)].width, top + rowHeight};
    }
    rect = Shifted(rect, horizontalOffset_);
    return true;
}

// True means that the point is in the list area, not that it hit a cell: row and column may each
// still be -1. With a header of 16, rows of 14 and top row 3, a point at y 50 gives 34 / 14 + 3 =
// row 5.
bool CListCtrlBase::HitTestCell(const POINT& point, s32& row, s32& column) {
    row = column = -1;
    RECT list;
    GetListRect(list);
    if (point.x < list.left || point.x >= list.right || point.y < list.top || point.y >= list.bottom) return false;
    // A row height the owner set to 0 or below has no rows to hit.
    if (rowHeight > 0) row = (point.y - HeaderSpace()) / rowHeight + static_cast<s32>(topRow_);
    if (row < 0 || static_cast<u32>(row) >= GetRowCount()) {
        row = -1;
        // A click below the last row must not pair with the next one into a double click.
        lastClickTime_ = 0;
    }
    // Columns laid out to no width (a stretch column with nothing left) hold no point.
    const s32 x = point.x + horizontalOffset_;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (x >= columns_[i].x && x < columns_[i].x + columns_[i].width) {
            column = static_cast<s32>(i);
            break;
        }
    }
    return true;
}

bool CListCtrlBase::OnNotify(const GUINotify& notification) {
    if (notification.code != NOTIFY_SCROLLED) return false;
    if (notification.sender == verticalBar) topRow_ = static_cast<u32>(notification.p1);
    if (notification.sender == horizontalBar) horizontalOffset_ = static_cast<s32>(notification.p1);
    return false;
}

// Fixed columns take what they ask for and the first one with -1 gets the rest: 300 wide less a
// bar of 20, with columns of 80, -1 and 100, leaves 100 for the middle one. Any further -1 column
// keeps the width 0 it was added with. The horizontal bar appears once the total exceeds the
// client: 350 in 300 gives it the range 0 to 50.
void CListCtrlBase::LayoutColumns() {
    if (!verticalBar) return;
    RECT client;
    GetClientRect(client);
    // The column count stands for no stretch column.
    size_t stretch = columns_.size();
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].wantedWidth == -1) {
            stretch = i;
            break;
        }
    s32 rest = client.right - verticalBar->GetWidth(), total = 0;
    for (Column& c : columns_) {
        if (c.wantedWidth == -1) continue;
        c.width = c.wantedWidth;
        rest -= c.wantedWidth;
        total += c.wantedWidth;
    }
    if (stretch < columns_.size()) {
        // Fixed columns wider than the list leave the stretch column nothing; it must
        // not eat into their width, or the horizontal bar would not reach them.
        columns_[stretch].width = std::max(rest, 0);
        total += columns_[stretch].width;
    }
    s32 x = 0;
    for (Column& c : columns_) {
        c.x = x;
        x += c.width;
    }
    if (total > client.right) {
        horizontalBar->SetPosition(0, client.bottom - kBarSize);
        horizontalBar->SetSize(horizontalBar->GetWidth(), kBarSize);
        horizontalBar->SetRange(0, total - client.right, 0);
    } else {
        // Makes the limit below come out as 0, so that hiding the bar also scrolls the columns
        // back to the left.
        total = client.right;
        horizontalBar->SetPosition(0, client.bottom);
        horizontalBar->SetSize(horizontalBar->GetWidth(), 0);
        horizontalBar->SetRange(0, 0, 0);
    }
    // A wider list or narrower columns can leave the old offset beyond the end: with a total of
    // 350, growing the client from 300 to 320 pulls an offset of 50 back to 30.
    horizontalOffset_ = std::max(std::min(horizontalOffset_, static_cast<s32>(total - client.right)), 0);
}

// A client 200 high with a horizontal bar of 20, a header of 16 and rows of 14 has room for 164 /
// 14 = 11 rows, capped at the row count. The cap makes the collapse test below true just when all
// rows fit. The vertical bar ends where the horizontal one begins.
void CListCtrlBase::ComputeVisibleRows() {
    RECT client;
    GetClientRect(client);
    const s32 room = std::max(static_cast<s32>(client.bottom - horizontalBar->GetHeight() - HeaderSpace()), 0);
    visibleRows_ = std::min(static_cast<u32>(rowHeight > 0 ? room / rowHeight : 0), GetRowCount());
    const s32 barHeight = std::max(static_cast<s32>(client.bottom - horizontalBar->GetHeight()), 0);
    if ((style_ & STYLE_LISTCTRL_COLLAPSE_BAR) && GetRowCount() <= visibleRows_) {
        verticalBar->SetSize(0, barHeight);
    } else {
        verticalBar->SetSize(kBarSize, barHeight);
        verticalBar->SetPosition(client.right - kBarSize, 0);
    }
}

void CListCtrlBase::UpdateScrollbars() {
    if (!verticalBar) return;
    ComputeVisibleRows();
    // Taken after the first row count and before the columns, to show whether the columns changed
    // what that count relied on.
    const s32 barWidth = verticalBar->GetWidth(), barHeight = horizontalBar->GetHeight();
    LayoutColumns();
    // The columns may have brought or taken the horizontal bar, and its height the rows;
    // a narrower vertical bar in turn widens the columns.
    if (horizontalBar->GetHeight() != barHeight) {
        ComputeVisibleRows();
        if (verticalBar->GetWidth() != barWidth) LayoutColumns();
    }
    // Cannot go below 0, as visibleRows_ is capped at the row count: 30 rows with 11 visible
    // scroll from 0 to 19.
    verticalBar->SetRange(0, static_cast<s32>(GetRowCount() - visibleRows_), 0);
    if (selection_ != -1) ScrollIntoView(selection_);
}

bool CListCtrlBase::HandleMouseState(const GUIEvent& event) {
    const bool leftDown = (event.buttons & 1) != 0;
    // Only a release arms the list again, so a button held down over it acts once.
    if (!leftDown) armed_ = true;
    s32 row, column;
    if (!HitTestCell(POINT{event.x, event.y}, row, column)) {
        hoverRow_ = -1;
        return false;
    }
    hoverRow_ = row;
    if (!leftDown || !armed_) return false;
    armed_ = false;
    // Without click selection the list just reports the cell and lets the event go on to the
    // component. Row or column may be -1 in the notification, for a press beside the cells.
    if (!(style_ & STYLE_LISTCTRL_CLICK_SELECT)) {
        Notify(NOTIFY_CELL_CLICKED, static_cast<uptr>(row), static_cast<uptr>(column));
        return false;
    }
    // Compared with the selection and time of the previous click, so it has to come before both
    // are replaced. Listeners hear of the selection first, then of the cell, then of the double
    // click.
    const bool doubleClick = selection_ == row && IsWithinDoubleClickTime(lastClickTime_);
    SetSelected(row);
    Notify(NOTIFY_CELL_CLICKED, static_cast<uptr>(row), static_cast<uptr>(column));
    lastClickTime_ = ClickTickCount();
    if (doubleClick) Notify(NOTIFY_ITEM_DOUBLE_CLICKED, static_cast<uptr>(selection_));
    return true;
}

// Called only with at least one row. Without a selection Next is passed on, while the page keys
// start inside the first page: with 11 visible rows PageDown picks row 10. A page key at the end
// is taken, but SetSelected ignores the unchanged row and nobody is notified.
bool CListCtrlBase::HandleKey(u16 code) {
    const s32 last = static_cast<s32>(GetRowCount()) - 1, sel = selection_;
    const s32 visible = static_cast<s32>(visibleRows_);
    switch (ClassifyListKey(code)) {
        case ListKey::Next:
            if (sel < 0 || sel >= last) return false;
            SetSelected(sel + 1);
            return true;
        case ListKey::Previous:
            if (sel == 0) return false;
            if (sel > 0) SetSelected(sel - 1); // without a selection the key is taken and changes nothing
            return true;
        case ListKey::PageUp: SetSelected(sel < 0 ? 0 : std::max(sel - visible, 0)); return true;
        case ListKey::PageDown: SetSelected(sel < 0 ? std::max(visible - 1, 0) : std::min(sel + visible, last)); return true;
        case ListKey::First:
            if (sel == 0) return false;
            SetSelected(0);
            return true;
        case ListKey::Last:
            if (sel == last) return false;
            SetSelected(last);
            return true;
        case ListKey::Confirm:
            if (sel < 0) return false;
            Notify(NOTIFY_ROW_ENTER, static_cast<uptr>(sel));
            return true;
        default: return false;
    }
}

bool CListCtrlBase::HandleEvent(const GUIEvent& event) {
    // Both must hold: a list that is only hidden, or only disabled, still handles its events,
    // among them the size changes.
    if (!IsVisible() && !IsEnabled()) return true;
    switch (event.type) {
        case EVENT_MOUSE_LEAVE: hoverRow_ = -1; break;
        // A disabled list neither selects nor scrolls.
        case EVENT_MOUSE_STATE:
            if (IsEnabled() && HandleMouseState(event)) return true;
            break;
        case EVENT_MOUSE_WHEEL:
            if (IsMouseOver() && IsEnabled()) verticalBar->HandleEvent(event);
            return true;
        case EVENT_KEY_DOWN: {
            const bool used = !rows_.empty() && IsEnabled() && HandleKey(event.code);
            // Told of every key down that gets here, used or not, so that the later EVENT_CHAR is
            // swallowed only for a key the list acted on.
            arrowPress_.KeyDown(event.code, used);
            if (used) return true;
            break;
        }
        case EVENT_CHAR:
            if (arrowPress_.TakePress(event.code)) return true;
            break;
        case EVENT_RESIZE:
        case EVENT_SET_CLIENT_SIZE: {
            CSkinnedComponent::HandleEvent(event);
            if (!verticalBar) return true; // still being built
            RecalcClientRect();
            RECT client;
            GetClientRect(client);
            verticalBar->SetPosition(client.right - verticalBar->GetWidth(), 0);
            verticalBar->SetSize(verticalBar->GetWidth(), client.bottom);
            horizontalBar->SetPosition(0, client.bottom - horizontalBar->GetHeight());
            // LayoutColumns reuses the horizontal bar's width as it finds it, so the new client
            // width has to be set here. The vertical bar's full height is only provisional, as
            // ComputeVisibleRows shortens it when the horizontal bar shows.
            horizontalBar->SetSize(client.right, horizontalBar->GetHeight());
            UpdateScrollbars();
            return true;
        }
        default: break;
    }
    return CSkinnedComponent::HandleEvent(event);
}

CListCtrl::CListCtrl(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CListCtrlBase(x, y, w, h, style, id) {
    ModifyEdge(EDGE_SUNKEN, 0);
}

void CListCtrl::SetSkinPiece(int index, const CImageSection& section) {
    CSkinnedComponent::SetSkinPiece(index, section);
    UpdateScrollbars();
}

void CListCtrl::Display(IRenderer* renderer, s32 x, s32 y) {
    if (HasHeader()) {
        for (size_t i = 0; i < columns_.size(); ++i) {
            renderer->SetTexture(0, nullptr);
            RECT header;
            GetColumnRect(static_cast<s32>(i), header);
            renderer->DrawQuad2DFlat(x + header.left, y + header.top, header.right - header.left,
                                     header.bottom - header.top, colours_[6], 0, 0, 0, 0.0f);
            if (font_)
                DrawText(renderer, x, y, columns_[i].caption.c_str(), columns_[i].alignment, colours_[8], &header);
        }
    }
    renderer->SetTexture(0, nullptr);
    RECT bar;
    if (selection_ != -1 && GetRowRect(selection_, bar))
        renderer->DrawQuad2DFlat(x + bar.left, y + bar.top, bar.right - bar.left, bar.bottom - bar.top, colours_[13],
                                 0, 0, 0, 0.0f);
    if (hoverRow_ != -1 && GetRowRect(hoverRow_, bar))
        renderer->DrawQuad2DFlat(x + bar.left, y + bar.top, bar.right - bar.left, bar.bottom - bar.top, colours_[25],
                                 0, 0, 0, 0.0f);
    // The loop below ends only from inside the column loop, so without columns it would run
    // forever.
    if (columns_.empty()) return;
    // GetCellRect ends the drawing, at the first row past the last one or below the client area;
    // an empty list stops at once.
    for (s32 row = static_cast<s32>(topRow_);; ++row) {
        for (size_t i = 0; i < columns_.size(); ++i) {
            RECT cell;
            if (!GetCellRect(row, static_cast<s32>(i), cell)) return; // below the last row shown
            // Only the selected row changes its text colour here; a hovered row gets its bar
            // alone.
            if (font_)
                DrawText(renderer, x, y, rows_[static_cast<size_t>(row)][i].text.c_str(), columns_[i].alignment,
                         row == selection_ ? colours_[14] : colours_[8], &cell);
        }
    }
}
