// The text field's view: the blinking caret, horizontal and vertical scrolling to the
// caret, and the drawing of the background, caret, selection and text.
#include "Edit.h"
#include "quellax/core/IFont.h"
#include "quellax/core/IRenderer.h"
#include <algorithm>

namespace {
// Blinks the caret, scrolls the view and draws the field. ScrollToCaret works out caretX_ from
// caret_ and horizontalOffset_, GetCaretRect turns it into a rectangle, and Display paints the
// background, the caret and then each visible line with its selection beneath the text.
// horizontalOffset_ is the number of leading bytes hidden on the drawn lines, and
// firstVisibleLine_ is the first line drawn. Code that moves the caret must call ScrollToCaret
// afterwards, or the caret is drawn at its old x.
const s32 kScrollStep = 3; // columns the view jumps when the caret reaches an edge
}

void CEditBase::Update(float seconds) {
    blinkTime_ += seconds;
    // The remainder is kept so the rhythm does not drift: 0.9 plus 0.2 continues at 0.1.
    if (blinkTime_ >= 1.0f) blinkTime_ -= 1.0f;
}

bool CEditBase::GetCaretRect(RECT& rect) {
    if (!IsEnabled() || !HasFocus()) return false;
    if (blinkTime_ > 0.5f) {
        rect = RECT{0, 0, 0, 0};
        return false;
    }
    RECT client;
    GetClientRect(client);
    const s32 height = LineHeight(client.bottom);
    const s32 top = (style_ & STYLE_EDIT_MULTILINE) ? (caret_.line - firstVisibleLine_) * height
                                                    : (client.bottom - height) / 2;
    rect = RECT{caretX_, top, caretX_ + 2, top + height};
    return true;
}

void CEditBase::ScrollToCaret(bool keepOffset) {
    if (!font_) return;
    // Without automatic scrolling the offset stays where it is and only caretX_ is worked out
    // again.
    if (!(style_ & STYLE_EDIT_AUTOSCROLL)) keepOffset = true;
    const std::string& line = lines_[caret_.line];
    const s32 length = static_cast<s32>(line.size());
    if (!keepOffset && caret_.column < horizontalOffset_) {
        while (horizontalOffset_ > caret_.column) horizontalOffset_ -= kScrollStep;
        // Steps of three can overshoot the start: an offset of 4 with the caret at column 0 goes
        // to 1, then -2, and is brought back to 0.
        horizontalOffset_ = std::max(0, horizontalOffset_);
    }
    const s32 available = width_ - 2 * TextWidth("W");
    // Measures from the first visible column to the caret and moves the view right until the caret
    // fits. It also ends when the offset reaches the line's length, where caretX_ stays 0.
    for (;;) {
        caretX_ = 0;
        if (horizontalOffset_ >= length) break;
        for (s32 i = horizontalOffset_; i < caret_.column && i < length; ++i) caretX_ += CharWidth(line[i]) + LetterSpacing();
        if (keepOffset || caretX_ < available) break;
        horizontalOffset_ += kScrollStep;
    }
    caretX_ += LayoutCaption(line, textAlignment_ & ~ALIGN_MULTILINE, nullptr).x;
}

void CEditBase::EnsureCaretLineVisible() {
    if (caret_.line < firstVisibleLine_)
        firstVisibleLine_ = caret_.line;
    else if (caret_.line >= firstVisibleLine_ + visibleLines_)
        firstVisibleLine_ = caret_.line - visibleLines_ + 1;
}

void CEdit::Display(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendOpaqueVertexColour);
    renderer->SetTexture(0, nullptr);
    RECT client;
    GetClientRect(client);
    if (!(edge_ & EDGE_NO_BACKGROUND))
        renderer->DrawQuad2DFlat(x, y, client.right, client.bottom, IsEnabled() ? colours_[5] : colours_[15], 0, 0, 0,
                                 0.0f);
    RECT caret;
    if (GetCaretRect(caret))
        renderer->DrawQuad2DFlat(x + caret.left, y + caret.top, caret.right - caret.left, caret.bottom - caret.top,
                                 colours_[8], 0, 0, 0, 0.0f);
    if (!font_) return;
    const s32 height = LineHeight(1);
    // At least one line is drawn, even when the client area is lower than the font.
    const s32 drawn = std::max<s32>(1, client.bottom / height);
    const bool multiline = (style_ & STYLE_EDIT_MULTILINE) != 0;
    // DrawText is given the alignment, but the selection's rectangle is not, so a single-line
    // field shifts it to the centred height here.
    const s32 selectionShift = multiline ? 0 : (client.bottom - height) / 2;
    const u32 alignment = textAlignment_ & ~ALIGN_MULTILINE;
    const s32 spacing = LetterSpacing();
    // A piece of text is followed by the letter spacing unless it measures nothing.
    auto advance = [&](const std::string& text) {
        const s32 w = TextWidth(text);
        return w ? w + spacing : 0;
    };
    EditPosition start = {0, 0}, end = {0, 0};
    const bool selection = GetSelection(start, end);
    const s32 count = static_cast<s32>(lines_.size());
    for (s32 i = 0; i < drawn && firstVisibleLine_ + i < count; ++i) {
        const s32 index = firstVisibleLine_ + i;
        const std::string& line = lines_[index];
        const s32 length = static_cast<s32>(line.size());
        const s32 top = i * height;
        // The selected columns of this line, cut to its visible part.
        s32 from = 0, to = 0;
        if (selection && index >= start.line && index <= end.line) {
            // A selection that begins left of the view starts at the first visible column: columns
            // 2 to 9 with an offset of 5 become 5 to 9. When from is not below to, nothing
            // selected is visible on this line.
            from = std::max(index == start.line ? start.column : 0, horizontalOffset_);
            to = index == end.line ? end.column : length;
        }
        if (from < to) {
            const std::string before = line.substr(horizontalOffset_, from - horizontalOffset_);
            const std::string chosen = line.substr(from, to - from);
            renderer->DrawQuad2DFlat(x + advance(before), y + top + selectionShift, TextWidth(chosen),
                                     font_->GetTextHeight(chosen), GetSystemColor(13), 0, 0, 0, 0.0f);
        }
        // This also keeps substr below from starting past the end of the line, which would throw.
        if (length <= horizontalOffset_) continue;
        const std::string visible = line.substr(horizontalOffset_);
        if (from >= to) {
            DrawText(renderer, x, y + top, visible.c_str(), alignment, colours_[8], nullptr);
            continue;
        }
        // For "abcdef" with an offset of 1 and columns 2 to 4 selected, the pieces are "b", "cd"
        // and "ef". Empty pieces draw nothing and take no width.
        const std::string pieces[3] = {line.substr(horizontalOffset_, from - horizontalOffset_),
                                       line.substr(from, to - from), line.substr(to)};
        s32 left = x;
        for (int piece = 0; piece < 3; ++piece) {
            if (!pieces[piece].empty())
                DrawText(renderer, left, y + top, pieces[piece].c_str(), alignment, colours_[piece == 1 ? 14 : 8],
                         nullptr);
            left += advance(pieces[piece]);
        }
    }
}
