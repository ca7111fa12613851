/*
 * Keeps a scrolling list of items in step with its bar and turns mouse and key events into
 * selections. Changes to the items or the size go through UpdateScrollbar, which fits the rows,
 * sizes the bar and lays out the columns; scrolling goes the other way, from the bar's value
 * through OnNotify into the top index. Drawing and hit testing both count from that top index, so
 * they agree on which item lies where. Clicks and keys end in SetSelected, the one place that
 * announces a selection.
 */
#include "ListBox.h"
#include "ClickClock.h"
#include "ListKeys.h"
#include "quellax/core/IRenderer.h"
#include <algorithm>

namespace {
const s32 kBarWidth = 20;

// Rounds toward minus infinity, so that items above the top index land on rows above 0.
s32 FloorDiv(s32 a, s32 b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
} // namespace

CListBoxBase::CListBoxBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CSkinnedComponent(x, y, w, h, id) {
    name = "ListBox";
    flags_ |= FLAG_TABSTOP;
    style_ = style;
    RecalcClientRect();
    // The bar must exist before UpdateScrollbar, which does nothing without one. Being called from
    // a constructor, UpdateScrollbar runs in this class's version, not in an override of a derived
    // class.
    scrollbar = new CScrollbar(w - kBarWidth, 0, kBarWidth, h, 0, id);
    AddChild(scrollbar);
    scrollbar->SetRange(0, 0, 0);
    scrollbar->AddListener(this);
    LayOutColumns();
    UpdateScrollbar();
}

// The copy keeps selection, scroll position and click state, but its arrow latch starts fresh. The
// cloned bar must report to the copy, so the original is taken off its listeners and this list is
// put on.
CListBoxBase::CListBoxBase(const CListBoxBase& other)
    : CSkinnedComponent(other), items_(other.items_), visibleRows_(other.visibleRows_), topIndex_(other.topIndex_),
      hoverIndex_(other.hoverIndex_), selection_(other.selection_), columnWidth_(other.columnWidth_),
      itemHeight_(other.itemHeight_), columns_(other.columns_), lastClickTime_(other.lastClickTime_),
      armed_(other.armed_), cellWidth_(other.cellWidth_) {
    scrollbar = static_cast<CScrollbar*>(other.scrollbar->Clone());
    scrollbar->RemoveListener(const_cast<CListBoxBase*>(&other));
    AddChild(scrollbar);
    scrollbar->AddListener(this);
}

s32 CListBoxBase::ListWidth() const {
    RECT client;
    GetClientRect(client);
    return client.right - (scrollbar ? scrollbar->GetWidth() : 0);
}

// A list 200 wide with cells of 60 gets 3 columns and leaves 20 unused; a cell wider than the list
// still gives one column, so divisions by columns_ never meet zero. Column mode without a cell
// width yet acts as a single full-width column.
void CListBoxBase::LayOutColumns() {
    const s32 width = ListWidth();
    columns_ = 1;
    if ((style_ & STYLE_LISTBOX_COLUMNS) && cellWidth_ > 0) {
        columnWidth_ = cellWidth_;
        columns_ = std::max(width / cellWidth_, 1);
    } else {
        columnWidth_ = width;
    }
}

void CListBoxBase::UpdateScrollbar() {
    if (!scrollbar) return;
    RECT client;
    GetClientRect(client);
    const u32 count = GetCount();
    // A list not yet given a size (a closed combo box's) has no rows.
    const s32 fit = client.bottom > 0 ? client.bottom / itemHeight_ : 0;
    // Capped at the count, so a count no greater than visibleRows_ means that everything fits: 100
    // high with items of 16 has room for 6 rows, and 4 items give 4.
    visibleRows_ = std::min(static_cast<u32>(fit), count);
    if ((style_ & STYLE_LISTBOX_COLLAPSE_BAR) && count <= visibleRows_) {
        scrollbar->SetSize(0, scrollbar->GetHeight());
    } else {
        scrollbar->SetSize(kBarWidth, scrollbar->GetHeight());
        scrollbar->SetPosition(client.right - kBarWidth, 0);
    }
    // The cells take the width the bar leaves: a collapsed bar's strip belongs to the
    // items, and a click there hits the item of its row.
    LayOutColumns();
    const u32 rowsNeeded = count == 0 ? 0 : count / static_cast<u32>(columns_) + 1;
    if (rowsNeeded < visibleRows_ || count <= visibleRows_) {
        scrollbar->SetRange(0, 0, 0);
    } else {
        scrollbar->SetRange(0, static_cast<s32>(rowsNeeded - visibleRows_), 0);
        // Adding an item or resizing therefore brings a scrolled list back to its selection
        // whenever the bar has a range.
        if (selection_ != -1) ScrollIntoView(selection_);
    }
}

// Scrolls no further than needed: a row above the view becomes the top one, a row below it the
// bottom one. With one column, 6 visible rows and top 0, index 9 sets the bar to 4 and shows rows
// 4 to 9. Only the bar is moved here; topIndex_ follows through OnNotify.
void CListBoxBase::ScrollIntoView(s32 index) {
    const s32 row = index / columns_, top = static_cast<s32>(topIndex_) / columns_;
    const s32 visible = static_cast<s32>(visibleRows_);
    if (row < top)
        scrollbar->SetValue(row);
    else if (row >= top + visible)
        scrollbar->SetValue(row - visible + 1);
}

s32 CListBoxBase::FindItem(const std::string& text) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].text == text) return static_cast<s32>(i);
    return -1;
}

void CListBoxBase::SetSelected(s32 index) {
    if (index == -1) {
        selection_ = -1;
        Notify(NOTIFY_SELECTION_CHANGED, static_cast<uptr>(-1), 0);
        return;
    }
    // The unsigned comparison also turns away negative indexes other than -1, and every index
    // while the list is empty.
    if (static_cast<u32>(index) >= GetCount()) return;
    // Stored before the notification, so a listener that asks for the selection gets the new one.
    selection_ = index;
    ScrollIntoView(index);
    Notify(NOTIFY_SELECTION_CHANGED, static_cast<uptr>(index), items_[static_cast<size_t>(index)].data);
}

s32 CListBoxBase::AddItem(const std::string& text, u32 data) {
    items_.push_back(Item{text, data});
    UpdateScrollbar();
    return static_cast<s32>(items_.size()) - 1;
}

// Listeners are not told that the selection went; SetSelected(-1) is the call that announces it.
void CListBoxBase::Clear() {
    items_.clear();
    selection_ = -1;
    hoverIndex_ = -1;
    UpdateScrollbar();
}

std::string CListBoxBase::GetItemText(u32 index) const { return index < GetCount() ? items_[index].text : std::string(); }

void CListBoxBase::SetItemText(u32 index, const std::string& text) {
    if (index < GetCount()) items_[index].text = text;
}

void CListBoxBase::SetItemData(u32 index, u32 data) {
    if (index < GetCount()) items_[index].data = data;
}

u32 CListBoxBase::GetItemData(u32 index) const { return index < GetCount() ? items_[index].data : 0; }

bool CListBoxBase::GetItemRect(u32 index, RECT& rect) const {
    if (index >= GetCount()) return false;
    const s32 offset = static_cast<s32>(index) - static_cast<s32>(topIndex_);
    // With 3 columns and top index 6, item 4 has offset -2: the row is -1 and the column -2 + 3 =
    // 1. Plain division would give row 0 and column -2.
    const s32 row = FloorDiv(offset, columns_), column = offset - row * columns_;
    const s32 left = column * columnWidth_, top = row * itemHeight_;
    rect = RECT{left, top, left + columnWidth_, top + itemHeight_};
    RECT client;
    GetClientRect(client);
    // A row partly in view counts as visible. For an item out of view the rectangle is filled in
    // all the same; for an index out of range it is left untouched.
    return rect.bottom > 0 && rect.top < client.bottom;
}

void CListBoxBase::GetListRect(RECT& rect) const {
    RECT client;
    GetClientRect(client);
    rect = RECT{0, 0, ListWidth(), client.bottom};
}

void CListBoxBase::SetItemSize(s32 height, s32 width) {
    // Heights divide the client height and the mouse position, so zero must not get in.
    itemHeight_ = height > 0 ? height : 1;
    cellWidth_ = std::max(width, 4);
    LayOutColumns();
    UpdateScrollbar();
}

bool CListBoxBase::OnNotify(const GUINotify& notification) {
    // The bar counts rows, the top index counts items: row 2 of a 3-column list is item 6. The top
    // index thus starts a row.
    if (notification.code == NOTIFY_SCROLLED && notification.sender == scrollbar)
        topIndex_ = static_cast<u32>(columns_) * static_cast<u32>(notification.p1);
    return false;
}

s32 CListBoxBase::ItemAt(s32 x, s32 y) const {
    // A list area no wider than its bar has no cells to hit.
    if (columnWidth_ <= 0 || x >= columns_ * columnWidth_) return -1;
    // With items 16 high, columns 60 wide, 3 columns and top index 6, the point (130, 35) gives 2
    // * 3 + 2 + 6 = 14. The caller has already checked that the point lies in the list area, so
    // neither coordinate is negative.
    const s32 index = (y / itemHeight_) * columns_ + x / columnWidth_ + static_cast<s32>(topIndex_);
    return static_cast<u32>(index) < GetCount() ? index : -1;
}

bool CListBoxBase::HandleMouseState(const GUIEvent& event) {
    const bool leftDown = (event.buttons & 1) != 0;
    // One press acts once, however many mouse states arrive while the button stays down; only a
    // release arms the list again.
    if (!leftDown) armed_ = true;
    RECT area;
    GetListRect(area);
    if (!(event.x >= area.left && event.x < area.right && event.y >= area.top && event.y < area.bottom)) return false;
    const s32 index = ItemAt(event.x, event.y);
    // A click on no item never pairs with the next one into a double click.
    if (index == -1) lastClickTime_ = 0;
    hoverIndex_ = index;
    if (!(style_ & STYLE_LISTBOX_CLICK_SELECT) || !leftDown || !armed_) return false;
    armed_ = false;
    // Decided before SetSelected and the new click time overwrite what it compares. A press on no
    // item then clears the selection, as its index is -1.
    const bool doubleClick = selection_ == index && IsWithinDoubleClickTime(lastClickTime_);
    SetSelected(index);
    lastClickTime_ = ClickTickCount();
    if (doubleClick) Notify(NOTIFY_ITEM_DOUBLE_CLICKED, static_cast<uptr>(selection_));
    return true;
}

// Needs at least one item, which HandleEvent checks. False leaves the key to the component, as
// with an arrow at the end of the list. Arrows move by a whole row: with 3 columns and 9 items,
// Next from 7 stops at 8. The page keys are taken even at the ends and announce the unchanged
// selection again.
bool CListBoxBase::HandleKey(u16 code) {
    const s32 count = static_cast<s32>(GetCount()), last = count - 1, sel = selection_;
    const s32 page = columns_ * static_cast<s32>(visibleRows_);
    switch (ClassifyListKey(code)) {
        case ListKey::Next:
            if (sel == -1)
                SetSelected(0);
            else if (sel < last)
                SetSelected(std::min(sel + columns_, last));
            else
                return false;
            return true;
        case ListKey::Previous:
            if (sel == -1)
                SetSelected(0);
            else if (sel == 0)
                return false;
            else
                SetSelected(std::max(sel - columns_, 0));
            return true;
        case ListKey::PageUp: SetSelected(sel == -1 ? 0 : std::max(sel - page, 0)); return true;
        // Without a selection counting from -1: the last item of the first page.
        case ListKey::PageDown: SetSelected(std::min(sel + page, last)); return true;
        case ListKey::First:
            if (sel == 0) return false;
            SetSelected(0);
            return true;
        case ListKey::Last:
            if (sel == last) return false;
            SetSelected(last);
            return true;
        default: return false; // Return means nothing to a list box
    }
}

bool CListBoxBase::HandleEvent(const GUIEvent& event) {
    switch (event.type) {
        case EVENT_MOUSE_LEAVE: hoverIndex_ = -1; return true;
        case EVENT_MOUSE_STATE:
            if (IsEnabled() && HandleMouseState(event)) return true;
            break;
        case EVENT_MOUSE_WHEEL:
            if (IsMouseOver() && IsEnabled()) scrollbar->HandleEvent(event);
            return true;
        case EVENT_KEY_DOWN: {
            const bool used = !items_.empty() && IsEnabled() && HandleKey(event.code);
            // The latch is told of unused keys too, so that EVENT_CHAR can tell whether the press
            // belongs to a key the list has already acted on.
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
            if (!scrollbar) return true; // still being built
            RECT client;
            GetClientRect(client);
            LayOutColumns();
            scrollbar->SetPosition(client.right - scrollbar->GetWidth(), 0);
            // UpdateScrollbar leaves the bar's height as it finds it, so the new client height is
            // given to it here.
            scrollbar->SetSize(scrollbar->GetWidth(), client.bottom);
            UpdateScrollbar();
            return true;
        }
        default: break;
    }
    return CSkinnedComponent::HandleEvent(event);
}

CListBox::CListBox(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style) : CListBoxBase(x, y, w, h, style, id) {
    // The base constructor fitted the rows for a height of 12 and without this frame; height, edge
    // and client rectangle are all changed before SetSize is called with the same size.
    itemHeight_ = 16;
    ModifyEdge(EDGE_SUNKEN, 0);
    RecalcClientRect();
    SetSize(w, h);
}

void CListBox::Display(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetTexture(0, nullptr);
    if (!(edge_ & EDGE_NO_BACKGROUND)) renderer->DrawQuad2DFlat(x, y, width_, height_, colours_[5], 0, 0, 0, 0.0f);
    if (!font_) return;
    const bool showHover = hoverIndex_ != -1 && !(style_ & STYLE_LISTBOX_NO_HOVER);
    RECT bar;
    if (selection_ != -1 && GetItemRect(static_cast<u32>(selection_), bar))
        renderer->DrawQuad2DFlat(x + bar.left, y + bar.top, bar.right - bar.left, itemHeight_, colours_[13], 0, 0, 0, 0.0f);
    // Drawn after the selection bar, so it lies on top when the pointer is over the selected item;
    // the texts come last, above both.
    if (showHover && GetItemRect(static_cast<u32>(hoverIndex_), bar))
        renderer->DrawQuad2DFlat(x + bar.left, y + bar.top, bar.right - bar.left, itemHeight_, colours_[25], 0, 0, 0, 0.0f);
    renderer->SetBlendPreset(kBlendAlphaTested);
    for (u32 i = topIndex_; i < GetCount(); ++i) {
        RECT cell;
        if (!GetItemRect(i, cell)) break; // the first item below the client area
        const s32 index = static_cast<s32>(i);
        const bool lit = index == selection_ || (showHover && index == hoverIndex_);
        DrawText(renderer, x, y, items_[i].text.c_str(), ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM,
                 lit ? colours_[14] : colours_[8], &cell);
    }
}
