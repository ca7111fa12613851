#pragma once
// The text field. CEditBase keeps the text as lines with a caret and a selection, takes
// typed characters, editing keys, mouse selection and the clipboard, scrolls its view to
// the caret and, when multi-line, carries two scroll bars. CEdit adds the drawing and is
// the class screens create.
//
// Screens: set AllowedChars (and a maximum length) before the player types; listen for
// NOTIFY_TEXT_CHANGED and NOTIFY_TEXT_CONFIRMED; read the text with GetCaption.
#include "ArrowPress.h"
#include "SkinnedComponent.h"
#include <string>
#include <vector>

class CScrollbar;

enum EditStyle : u32 {
    STYLE_EDIT_DECIMAL = 0x1, // digits, one "." per line, "-" in column 0
    STYLE_EDIT_INTEGER = 0x2, // digits, "-" in column 0
    STYLE_EDIT_UPPERCASE = 0x4,
    STYLE_EDIT_LOWERCASE = 0x8,
    STYLE_EDIT_UNSIGNED = 0x10, // no "-" in the number styles
    STYLE_EDIT_NOTIFY_ENTER = 0x100, // Return sends NOTIFY_TEXT_CONFIRMED
    STYLE_EDIT_MULTILINE = 0x200,
    STYLE_EDIT_READONLY = 0x400,
    STYLE_EDIT_WORDWRAP = 0x800,
    STYLE_EDIT_AUTOSCROLL = 0x1000, // the view follows the caret
};

// The multi-line field's scroll bars.
enum EditScrollbarId : u32 {
    ID_EDIT_VERTICAL_BAR = 2000000,
    ID_EDIT_HORIZONTAL_BAR = 2000001,
};

// A place in the text: a column counts bytes from the start of its line and may equal the
// line's length.
struct EditPosition {
    s32 column;
    s32 line;
    bool operator==(const EditPosition& other) const { return column == other.column && line == other.line; }
    bool operator!=(const EditPosition& other) const { return !(*this == other); }
    bool operator<(const EditPosition& other) const {
        return line != other.line ? line < other.line : column < other.column;
    }
};

class CEditBase : public CSkinnedComponent {
public:
    typedef std::vector<std::string> TextLines;

    CEditBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    CEditBase(const CEditBase& other);

    bool HandleEvent(const GUIEvent& event) override;
    // The lines joined by "\r\n".
    std::string GetCaption() const override;
    // The component's style, then the horizontal bar's height (0 under word wrap).
    u32 ModifyStyle(u32 set, u32 clear) override;
    // Advances the caret's blink.
    void Update(float seconds) override;
    // Replaces the text; the caret goes to the start of the last line unless the field
    // scrolls automatically. No notification.
    void SetCaption(const char* text) override;
    // Replaces the text and leaves the caret at its end. No notification.
    void SetCaption(const std::string& text) override;
    // The scroll bars' positions.
    bool OnNotify(const GUINotify& notification) override;

    // Characters per line; -1 for no limit.
    virtual void SetMaxLength(s32 length) { maxLength_ = length; }
    // False while disabled or unfocused; an empty rectangle and false in the dark half of
    // the blink.
    virtual bool GetCaretRect(RECT& rect);
    virtual void ScrollToCaret(bool keepOffset);
    // The selected part of each line, joined by "\n".
    virtual std::string GetSelectedText() const;
    virtual bool HasSelection() const;
    // Two (-1, -1) positions select everything; otherwise both must lie inside their
    // lines (a column below the line's length).
    virtual void SetSelection(const EditPosition& start, const EditPosition& end);

    bool GetSelection(EditPosition& start, EditPosition& end) const;
    // Inserts at the position, leaving the caret after the text: line feeds break lines,
    // other control characters are dropped, the maximum length stops the insertion.
    void InsertText(const EditPosition& position, const std::string& text);
    void ReplaceSelection(const std::string& text);
    void EnsureCaretLineVisible();
    void UpdateScrollbars();
    bool CopyToClipboard(const std::string& text);
    bool PasteFromClipboard(std::string& text);

    const TextLines& GetLines() const { return lines_; }
    EditPosition GetCaret() const { return caret_; }
    EditPosition GetAnchor() const { return anchor_; }
    s32 GetMaxLength() const { return maxLength_; }
    s32 GetCaretX() const { return caretX_; }
    s32 GetHorizontalOffset() const { return horizontalOffset_; }
    s32 GetFirstVisibleLine() const { return firstVisibleLine_; }
    s32 GetVisibleLines() const { return visibleLines_; }
    float GetBlinkTime() const { return blinkTime_; }
    bool IsMouseSelecting() const { return mouseSelecting_; }
    CScrollbar* GetHorizontalBar() const { return horizontalBar_; }
    CScrollbar* GetVerticalBar() const { return verticalBar_; }

    // Characters that may be entered, typed or pasted; empty allows all.
    std::string AllowedChars;

protected:
    // The font's line height, never below 1 so that it can divide; fallback without a font.
    s32 LineHeight(s32 fallback) const;
    s32 CharWidth(char c) const;
    s32 LetterSpacing() const;
    s32 TextWidth(const std::string& text) const;
    s32 HorizontalBarHeight() const;
    s32 VerticalBarWidth() const;

    bool mouseSelecting_ = false;
    s32 caretX_ = 0;
    EditPosition anchor_ = {-1, -1};
    s32 maxLength_ = -1;
    s32 horizontalOffset_ = 0;
    s32 firstVisibleLine_ = 0;
    EditPosition caret_ = {0, 0};
    s32 visibleLines_ = 1;
    float blinkTime_ = 0.0f;
    CScrollbar* horizontalBar_ = nullptr;
    CScrollbar* verticalBar_ = nullptr;
    TextLines lines_;

private:
    CArrowPressLatch arrowPress_;
    void ReplaceText(const std::string& text);
    bool HasAnchor() const { return anchor_.column != -1 && anchor_.line != -1; }
    void ClearAnchor() { anchor_ = EditPosition{-1, -1}; }
    // Editing keys and typed characters; false when the component's handling decides.
    bool OnKey(const GUIEvent& event, bool& result);
    bool OnCharacter(const GUIEvent& event);
    // The mouse rules, before the component's handling.
    void OnMouse(const GUIEvent& event);
    void PlaceCaretAt(s32 x, s32 y);
    // Without Shift: drops the selection and answers true when there was one. With Shift
    // and no selection yet: anchors at the caret when its line holds text.
    bool Collapse(bool shift);
    void AfterCaretMove();
    // The multi-line field's two bars, as children.
    void CreateScrollbars();
    void LayOutScrollbars();
    // A wheel notch scrolls the vertical bar; false without one.
    bool RouteWheel(const GUIEvent& event, bool& result);
};

class CEdit : public CEditBase {
public:
    CEdit(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    CEdit(const CEdit& other) = default;

    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CEdit(*this); }
};
