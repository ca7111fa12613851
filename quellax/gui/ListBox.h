#pragma once
// The list box: a vertical list of text items, each with a 32-bit data word, and a
// vertical scroll bar at its right edge. One selection and one hover row; selection by
// click, keys and code, announced with NOTIFY_SELECTION_CHANGED (p1 index, p2 data);
// double clicks with NOTIFY_ITEM_DOUBLE_CLICKED. The top index follows the bar's
// NOTIFY_SCROLLED only, so a list that moves its bar hears its own notification back.
//
// Style: 0x1 a press selects and detects double clicks; 0x2 column mode (SetItemSize
// gives a cell width, cells run left to right, then down); 0x4 the bar shrinks to width 0
// while every item fits; 0x8 no hover highlight. Colours: 5 background, 8 text,
// 13 selection bar, 14 text of the selected or hovered item, 25 hover bar.
#include "ArrowPress.h"
#include "Scrollbar.h"
#include <string>
#include <vector>

enum ListBoxStyle : u32 {
    STYLE_LISTBOX_CLICK_SELECT = 0x1,
    STYLE_LISTBOX_COLUMNS = 0x2,
    STYLE_LISTBOX_COLLAPSE_BAR = 0x4,
    STYLE_LISTBOX_NO_HOVER = 0x8,
};

class CListBoxBase : public CSkinnedComponent {
public:
    struct Item {
        std::string text;
        u32 data;
    };

    CListBoxBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    // The copy has a scroll bar of its own.
    CListBoxBase(const CListBoxBase& other);

    bool HandleEvent(const GUIEvent& event) override;
    bool OnNotify(const GUINotify& notification) override;

    // Visible rows, the bar's width and its range, from the items and the client height.
    virtual void UpdateScrollbar();
    // Index of the first item whose text equals the text exactly, -1 for none.
    virtual s32 FindItem(const std::string& text) const;
    // -1 clears; an index at or beyond the count is ignored. Otherwise scrolls the item
    // into view. Every selection that is not ignored notifies, also an unchanged one.
    virtual void SetSelected(s32 index);
    virtual s32 GetSelected() const { return selection_; }
    virtual u32 GetCount() const { return static_cast<u32>(items_.size()); }
    // Returns the new item's index; no notification.
    virtual s32 AddItem(const std::string& text, u32 data);
    // Selection and hover go; the top index follows the bar.
    virtual void Clear();
    // Indexes out of range (compared unsigned, so -1 is one) give "" and 0, and are
    // ignored by the setters.
    virtual std::string GetItemText(u32 index) const;
    virtual void SetItemText(u32 index, const std::string& text);
    virtual void SetItemData(u32 index, u32 data);
    virtual u32 GetItemData(u32 index) const;
    // The item's cell in client coordinates; false out of range or out of view.
    virtual bool GetItemRect(u32 index, RECT& rect) const;
    // The client rectangle less the bar.
    virtual void GetListRect(RECT& rect) const;
    // Item height (at least 1) and, in column mode, the cell width (at least 4).
    virtual void SetItemSize(s32 height, s32 width);

    u32 GetVisibleRows() const { return visibleRows_; }
    u32 GetTopIndex() const { return topIndex_; }
    s32 GetHoverIndex() const { return hoverIndex_; }
    s32 GetItemHeight() const { return itemHeight_; }
    s32 GetColumns() const { return columns_; }
    s32 GetColumnWidth() const { return columnWidth_; }

    // True, once, for the press of an arrow whose key down the list used; the combo box
    // asks for the press that reaches it after its list closed on that key.
    bool TakeArrowPress(u16 code) { return arrowPress_.TakePress(code); }

    // Open to the owner: screens restyle its buttons and colour its slider.
    CScrollbar* scrollbar = nullptr;

protected:
    s32 ListWidth() const;
    void ScrollIntoView(s32 index);
    // Column width and count from the list width (and, in column mode, the cell width).
    void LayOutColumns();
    // Item under a point of the list area, -1 below the last one or outside.
    s32 ItemAt(s32 x, s32 y) const;
    // True when the event was taken; false passes it on to the component.
    bool HandleMouseState(const GUIEvent& event);
    bool HandleKey(u16 code);

    std::vector<Item> items_;
    u32 visibleRows_ = 0;
    u32 topIndex_ = 0;
    s32 hoverIndex_ = -1;
    s32 selection_ = -1;
    s32 columnWidth_ = 0;
    s32 itemHeight_ = 12;
    s32 columns_ = 1;
    u32 lastClickTime_ = 0;
    bool armed_ = true;
    // The cell width SetItemSize asked for in column mode; a resize keeps it.
    s32 cellWidth_ = 0;
    CArrowPressLatch arrowPress_;
};

class CListBox : public CListBoxBase {
public:
    // Note the order of the last two arguments. Item height 16, sunken frame.
    CListBox(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style);
    CListBox(const CListBox& other) = default;

    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CListBox(*this); }
};
