#pragma once
// The multi-column list: rows of cells under an optional header of column captions, a
// vertical scroll bar for the rows and a horizontal one for columns wider than the list.
// A column has a caption, a wanted width (-1: what the others leave) and an alignment;
// a cell a text and a 32-bit data word. One selected row and one hover row; notifies
// NOTIFY_SELECTION_CHANGED (row), NOTIFY_ITEM_DOUBLE_CLICKED (row), NOTIFY_ROW_ENTER (row)
// and, for every click on the list, NOTIFY_CELL_CLICKED (row, column; -1 where none).
//
// Style: 0x1 a press selects and detects double clicks; 0x2 header shown; 0x4 the
// vertical bar shrinks to width 0 while every row fits. Colours: 6 header, 8 text,
// 13 selection bar, 14 text of the selected row, 25 hover bar.
#include "ArrowPress.h"
#include "Scrollbar.h"
#include <string>
#include <vector>

enum ListCtrlStyle : u32 {
    STYLE_LISTCTRL_CLICK_SELECT = 0x1,
    STYLE_LISTCTRL_HEADER = 0x2,
    STYLE_LISTCTRL_COLLAPSE_BAR = 0x4,
};

class CListCtrlBase : public CSkinnedComponent {
public:
    struct Column {
        std::string caption;
        s32 wantedWidth; // -1: the rest of the width
        s32 width;
        s32 x;
        u32 alignment;
    };
    struct Cell {
        std::string text;
        u32 data;
    };
    typedef std::vector<Cell> Row;

    CListCtrlBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    // The copy has scroll bars of its own.
    CListCtrlBase(const CListCtrlBase& other);

    bool HandleEvent(const GUIEvent& event) override;
    bool OnNotify(const GUINotify& notification) override;
    // With a font the row height becomes the font's line height (at least 4) and the
    // header two pixels higher. Nothing is laid out again.
    void SetFont(IFont* font) override;

    // Visible rows, both bars and the columns, from the rows and the client size.
    virtual void UpdateScrollbars();
    virtual s32 AddColumn(const std::string& caption, s32 wantedWidth, u32 alignment);
    virtual void LayoutColumns();
    // The first row whose cell in the column equals the text exactly, -1 for none.
    virtual s32 FindRow(u32 column, const std::string& text) const;
    // -1 clears (and always notifies); a row out of range or already selected is ignored.
    virtual void SetSelected(s32 row);
    virtual s32 GetSelected() const { return selection_; }
    virtual u32 GetRowCount() const { return static_cast<u32>(rows_.size()); }
    // -1 without columns; the text and data go into the first cell. No notification.
    virtual s32 AddRow(const std::string& text, u32 data);
    virtual void ClearColumns();
    virtual void ClearRows();
    // Indexes are compared unsigned: out of range gives "" and 0, and the setters ignore it.
    virtual std::string GetCellText(u32 row, u32 column) const;
    virtual void SetCellText(u32 row, u32 column, const std::string& text);
    virtual void SetCellData(u32 row, u32 column, u32 data);
    virtual u32 GetCellData(u32 row, u32 column) const;
    // Rectangles in client coordinates, moved left by the horizontal offset.
    virtual bool GetRowRect(s32 row, RECT& rect) const;
    virtual bool GetCellRect(s32 row, s32 column, RECT& rect) const;
    virtual void GetListRect(RECT& rect) const;
    virtual void GetColumnRect(s32 column, RECT& rect) const;
    // Row and column under a client point (-1 where none); false outside the list.
    bool HitTestCell(const POINT& point, s32& row, s32& column);

    u32 GetVisibleRows() const { return visibleRows_; }
    u32 GetTopRow() const { return topRow_; }
    s32 GetHoverRow() const { return hoverRow_; }
    s32 GetHorizontalOffset() const { return horizontalOffset_; }
    const std::vector<Column>& GetColumns() const { return columns_; }

    // Open to the owner: the configuration page sets both heights and restyles the bars.
    s32 headerHeight = 12;
    s32 rowHeight = 12;
    CScrollbar* verticalBar = nullptr;
    CScrollbar* horizontalBar = nullptr;

protected:
    bool HasHeader() const { return (style_ & STYLE_LISTCTRL_HEADER) != 0; }
    s32 HeaderSpace() const { return HasHeader() ? headerHeight : 0; }
    void ScrollIntoView(s32 row);
    void ComputeVisibleRows();
    bool HandleMouseState(const GUIEvent& event);
    bool HandleKey(u16 code);

    std::vector<Row> rows_;
    std::vector<Column> columns_;
    u32 visibleRows_ = 0;
    s32 selection_ = -1;
    s32 hoverRow_ = -1;
    u32 topRow_ = 0;
    s32 horizontalOffset_ = 0;
    u32 lastClickTime_ = 0;
    bool armed_ = true;
    CArrowPressLatch arrowPress_;

private:
    void AdoptBars();
};

class CListCtrl : public CListCtrlBase {
public:
    // Sunken frame.
    CListCtrl(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    CListCtrl(const CListCtrl& other) = default;

    void SetSkinPiece(int index, const CImageSection& section) override;
    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CListCtrl(*this); }
};
