// The text field's model: construction, the text as lines, selection, insertion and
// replacement.
#include "Edit.h"
#include "Clipboard.h"
#include "quellax/core/IFont.h"
#include <algorithm>

// Builds the text field and changes its text and selection. The text lives in lines_, which holds
// at least one string, and caret_ and anchor_ are positions in it; a selection exists while the
// anchor is set and differs from the caret. Setting a caption and replacing a selection both end
// in InsertText, which applies line breaks, the length limit and word wrap, moves the caret and
// refreshes the view.
CEditBase::CEditBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CSkinnedComponent(x, y, w, h, id) {
    name = "Edit";
    style_ = style;
    flags_ |= FLAG_TABSTOP;
    textAlignment_ = ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM;
    // An empty text is one empty line, not zero lines, because the caret at 0, 0 indexes lines_
    // without a check.
    lines_.assign(1, std::string());
    RecalcClientRect();
    CreateScrollbars();
    // Passes no bits to set or clear. During construction the call reaches CEditBase's own
    // override, even when a CEdit is being built.
    ModifyStyle(0, 0);
    RecalcClientRect();
}

// Members left off the list take their defaults, so the copy does not share the other field's bar
// pointers. A drag in progress is not carried over either.
CEditBase::CEditBase(const CEditBase& other)
    : CSkinnedComponent(other), AllowedChars(other.AllowedChars), mouseSelecting_(false), caretX_(other.caretX_),
      anchor_(other.anchor_), maxLength_(other.maxLength_), horizontalOffset_(other.horizontalOffset_),
      firstVisibleLine_(other.firstVisibleLine_), caret_(other.caret_), visibleLines_(other.visibleLines_),
      blinkTime_(other.blinkTime_), lines_(other.lines_) {
    // The copy starts without children: a multi-line copy builds bars of its own.
    CreateScrollbars();
    ModifyStyle(0, 0);
}

s32 CEditBase::LineHeight(s32 fallback) const {
    if (!font_) return fallback;
    // A font that measures no height would divide by zero in the layout.
    return std::max(1, font_->GetTextHeight(""));
}

s32 CEditBase::CharWidth(char c) const { return font_ ? font_->GetTextWidth(std::string(1, c)) : 0; }
s32 CEditBase::TextWidth(const std::string& text) const { return font_ ? font_->GetTextWidth(text) : 0; }
s32 CEditBase::LetterSpacing() const { return font_ ? font_->GetLetterSpacing() : 0; }

std::string CEditBase::GetCaption() const {
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // InsertText drops the "\r" and breaks at the "\n", so a caption read here and set again
        // keeps its breaks. Breaks made by word wrap come out the same way as typed ones.
        if (i) text += "\r\n";
        text += lines_[i];
    }
    return text;
}

void CEditBase::ReplaceText(const std::string& text) {
    // The base class receives the full text, while lines_ may end up with less of it, since
    // InsertText drops control characters and stops at the length limit.
    CComponent::SetCaption(text);
    lines_.assign(1, std::string());
    caret_ = EditPosition{0, 0};
    firstVisibleLine_ = 0;
    horizontalOffset_ = 0;
    caretX_ = 0;
    ClearAnchor();
    InsertText(EditPosition{0, 0}, text);
}

void CEditBase::SetCaption(const char* text) {
    // A null pointer empties the field.
    ReplaceText(text ? text : "");
    if (!(style_ & STYLE_EDIT_AUTOSCROLL)) {
        caret_.column = 0;
        horizontalOffset_ = 0;
        caretX_ = 0;
    }
    UpdateScrollbars();
}

void CEditBase::SetCaption(const std::string& text) {
    ReplaceText(text);
    UpdateScrollbars();
}

bool CEditBase::HasSelection() const { return HasAnchor() && anchor_ != caret_; }

bool CEditBase::GetSelection(EditPosition& start, EditPosition& end) const {
    if (!HasSelection()) return false;
    // The caret lies before the anchor after a selection made backwards, so the two are put in
    // text order. The end column is exclusive.
    start = std::min(anchor_, caret_);
    end = std::max(anchor_, caret_);
    return true;
}

void CEditBase::SetSelection(const EditPosition& start, const EditPosition& end) {
    const EditPosition none = {-1, -1};
    if (start == none && end == none) {
        // Selecting everything in an empty field puts anchor and caret both at 0, 0, which
        // HasSelection reports as no selection.
        anchor_ = EditPosition{0, 0};
        caret_ = EditPosition{static_cast<s32>(lines_.back().size()), static_cast<s32>(lines_.size()) - 1};
        ScrollToCaret(false);
        return;
    }
    auto inside = [this](const EditPosition& p) {
        return p.line >= 0 && p.line < static_cast<s32>(lines_.size()) && p.column >= 0 &&
               p.column < static_cast<s32>(lines_[p.line].size());
    };
    // A position outside the text leaves the present selection and caret as they were.
    if (!inside(start) || !inside(end)) return;
    anchor_ = start;
    caret_ = end;
    ScrollToCaret(false);
}

std::string CEditBase::GetSelectedText() const {
    EditPosition start, end;
    if (!GetSelection(start, end)) return std::string();
    if (start.line == end.line) return lines_[start.line].substr(start.column, end.column - start.column);
    std::string text = lines_[start.line].substr(start.column);
    // Lines between the two ends are taken whole. From column 1 of "abc" through "de" to column 2
    // of "fgh" the result is "bc", "de" and "fg", joined by line feeds.
    for (s32 line = start.line + 1; line < end.line; ++line) text += "\n" + lines_[line];
    text += "\n" + lines_[end.line].substr(0, end.column);
    return text;
}

void CEditBase::InsertText(const EditPosition& position, const std::string& text) {
    // A position outside the text is brought inside it rather than trusted.
    s32 line = std::min(std::max(position.line, 0), static_cast<s32>(lines_.size()) - 1);
    const s32 column = std::min(std::max(position.column, 0), static_cast<s32>(lines_[line].size()));
    const std::string tail = lines_[line].substr(column);
    lines_[line].erase(column);
    const s32 available = clientRect_.right - clientRect_.left - VerticalBarWidth();
    // With a limit of 5, inserting between "ab" and "c" takes two characters; then 4 + 1 reaches
    // the limit and the rest of the text is dropped, line feeds included.
    for (char c : text) {
        // The tail comes back onto the line, so it counts against the limit. Compared
        // unsigned, so that -1 never stops the insertion.
        if (static_cast<u32>(lines_[line].size() + tail.size()) >= static_cast<u32>(maxLength_)) break;
        // The line wraps one "W" before the available width. With 100 pixels available and a "W"
        // of 10, it wraps once it measures 90.
        if ((style_ & STYLE_EDIT_WORDWRAP) && font_ && TextWidth(lines_[line]) >= available - TextWidth("W")) {
            // The word after the last space moves down to the new line and the space itself goes.
            // A line without a space is cut where it stands, and the new line starts empty.
            const size_t space = lines_[line].rfind(' ');
            std::string carried;
            if (space != std::string::npos) {
                carried = lines_[line].substr(space + 1);
                lines_[line].erase(space);
            }
            lines_.insert(lines_.begin() + line + 1, carried);
            ++line;
        }
        // Read as unsigned, bytes from 128 up count as printable instead of comparing as negative.
        const unsigned char code = static_cast<unsigned char>(c);
        if (code == '\n') {
            lines_.insert(lines_.begin() + line + 1, std::string());
            ++line;
        } else if (code >= 32) {
            lines_[line] += c;
        }
    }
    // The caret is taken before the tail returns, so it ends between the inserted text and what
    // followed it.
    caret_ = EditPosition{static_cast<s32>(lines_[line].size()), line};
    lines_[line] += tail;
    ScrollToCaret(false);
    UpdateScrollbars();
    if (style_ & STYLE_EDIT_AUTOSCROLL) EnsureCaretLineVisible();
}

void CEditBase::ReplaceSelection(const std::string& text) {
    EditPosition start, end;
    // Without a selection nothing is inserted, so callers test for one first. No notification is
    // sent from here; the input handlers do that.
    if (!GetSelection(start, end)) return;
    if (start.line == end.line) {
        lines_[start.line].erase(start.column, end.column - start.column);
    } else {
        // The last line keeps its part after the selection as a line of its own.
        lines_[start.line].erase(start.column);
        lines_[end.line].erase(0, end.column);
        lines_.erase(lines_.begin() + start.line + 1, lines_.begin() + end.line);
    }
    ClearAnchor();
    caret_ = start;
    InsertText(start, text);
    caret_.column = std::min(caret_.column, static_cast<s32>(lines_[caret_.line].size()));
    ScrollToCaret(false);
    UpdateScrollbars();
}

bool CEditBase::CopyToClipboard(const std::string& text) { return CurrentClipboard()->CopyText(text); }

bool CEditBase::PasteFromClipboard(std::string& text) {
    text.clear();
    return CurrentClipboard()->PasteText(text);
}

CEdit::CEdit(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CEditBase(x, y, w, h, style, id) {
    // A multi-line field carries no vertical bits, so LayoutCaption starts at the top. A
    // single-line field has both, which centres its line vertically.
    textAlignment_ = (style & STYLE_EDIT_MULTILINE) ? (ALIGN_LEFT | ALIGN_MULTILINE) : (ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM);
    ModifyEdge(EDGE_SUNKEN, 0);
}
