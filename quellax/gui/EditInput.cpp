// The text field's input: typed characters, the editing keys, the clipboard keys and the
// mouse selection.
#include "Edit.h"
#include "quellax/core/KeyCodes.h"
#include "quellax/core/IFont.h"
#include <algorithm>

namespace {
// Turns keyboard, mouse and wheel events into caret moves, edits and selections. HandleEvent
// filters by the field's state, then tries OnCharacter, OnKey, OnMouse or RouteWheel, and what
// these do not finish goes on to CSkinnedComponent. Edits by keys change lines_ and, where needed,
// caret_. In a mouse selection the press clears the anchor and captures the mouse, the following
// mouse states set the anchor and move the caret, and the release ends it.
const u32 kModifierControl = 0x1, kModifierShift = 0x2;


// Takes every event numbered between these two as a pointer event, so the order of the event
// enumeration matters here.
bool IsPointerEvent(u32 type) { return type >= EVENT_MOUSE_ENTER && type <= EVENT_NC_RBUTTON_UP; }
} // namespace

bool CEditBase::HandleEvent(const GUIEvent& event) {
    if (IsDeleted()) return false;
    // A selection drag ends whenever the field no longer holds the capture (it was
    // disabled, hidden, or another component took it).
    if (mouseSelecting_ && IsPointerEvent(event.type) && GetRoot()->GetCaptured() != this) mouseSelecting_ = false;
    // A hidden field swallows its input; state changes (size, enable, caption) still apply.
    if (!IsVisible() && IsInputEvent(event.type)) return true;
    // A disabled field reports input as not handled, while a hidden one reports it as handled.
    if (!IsEnabled() && IsInputEvent(event.type)) return false;
    // An anchor that marks no selection must not turn into one when the caret moves.
    if ((event.type == EVENT_KEY_DOWN || event.type == EVENT_CHAR) && HasAnchor() && anchor_ == caret_) ClearAnchor();
    switch (event.type) {
        case EVENT_CHAR:
            // The latch is asked before the code is treated as text, so a press it claims does not
            // type a character.
            if (arrowPress_.TakePress(event.code)) return true;
            if (!(style_ & STYLE_EDIT_READONLY) && OnCharacter(event)) return true;
            break;
        case EVENT_KEY_DOWN: {
            bool result = false;
            const bool used = !(style_ & STYLE_EDIT_READONLY) && OnKey(event, result);
            // The latch is told of each key press that gets here, used or not, so this must come
            // before the return.
            arrowPress_.KeyDown(event.code, used);
            if (used) return result;
            break;
        }
        case EVENT_LBUTTON_DOWN:
        case EVENT_LBUTTON_UP:
        // Mouse events go on to the component's handling as well, whatever OnMouse did.
        case EVENT_MOUSE_STATE: OnMouse(event); break;
        case EVENT_MOUSE_WHEEL: {
            bool result = false;
            if (RouteWheel(event, result)) return result;
            break;
        }
        case EVENT_RESIZE:
            // The component handles the new size first and the bars are laid out afterwards.
            // Returning here keeps the event from reaching the component twice.
            CSkinnedComponent::HandleEvent(event);
            LayOutScrollbars();
            return true;
        default: break;
    }
    return CSkinnedComponent::HandleEvent(event);
}

bool CEditBase::OnCharacter(const GUIEvent& event) {
    const unsigned char c = static_cast<unsigned char>(event.code & 0xFF);
    // The arrows' key presses are not the Latin-1 letters that share their codes.
    if (c < 32 || IsArrowKeyCode(event.code)) return false;
    // A character outside AllowedChars returns false and goes on to the component. One refused
    // below, by the number rules or a full line, returns true and ends here.
    if (!AllowedChars.empty() && AllowedChars.find(static_cast<char>(c)) == std::string::npos) return false;
    std::string& line = lines_[caret_.line];
    bool accepted = true;
    if (style_ & (STYLE_EDIT_INTEGER | STYLE_EDIT_DECIMAL)) {
        const bool digit = c >= '0' && c <= '9';
        const bool point = (style_ & STYLE_EDIT_DECIMAL) && c == '.' && line.find('.') == std::string::npos;
        // With "12" in a signed number field, "-" is taken at column 0 and refused at column 1.
        const bool minus = c == '-' && caret_.column == 0 && !(style_ & STYLE_EDIT_UNSIGNED);
        accepted = digit || point || minus;
    }
    const bool full = maxLength_ != -1 && static_cast<s32>(line.size()) >= maxLength_;
    // A full line still accepts a character over a selection, because the replacement makes room
    // first.
    if ((full && !HasSelection()) || !accepted) return true;
    char typed = static_cast<char>(c);
    // The case changes after the AllowedChars test, so that list must hold the character as typed.
    // Only the letters A to Z are converted.
    if ((style_ & STYLE_EDIT_LOWERCASE) && typed >= 'A' && typed <= 'Z') typed = static_cast<char>(typed - 'A' + 'a');
    if ((style_ & STYLE_EDIT_UPPERCASE) && typed >= 'a' && typed <= 'z') typed = static_cast<char>(typed - 'a' + 'A');
    if (HasSelection()) {
        // This can insert and erase lines, which may leave the line reference dangling, so the
        // reference is used only in the other branch.
        ReplaceSelection(std::string(1, typed));
    } else {
        line.insert(static_cast<size_t>(caret_.column), 1, typed);
        ++caret_.column;
    }
    AfterCaretMove();
    Notify(NOTIFY_TEXT_CHANGED);
    return true;
}

// True tells the caller to stop: a movement key without Shift first drops the selection and leaves
// the caret in place, and the next press moves it.
bool CEditBase::Collapse(bool shift) {
    if (!shift) {
        const bool had = HasSelection();
        ClearAnchor();
        return had;
    }
    // An existing selection keeps its anchor, so further moves with Shift extend or shrink it from
    // the same end.
    if (!HasSelection() && !lines_[caret_.line].empty()) anchor_ = caret_;
    return false;
}

void CEditBase::AfterCaretMove() {
    ScrollToCaret(false);
    UpdateScrollbars();
}

// The return value says whether the key was taken here, and result is what HandleEvent then
// answers for it.
bool CEditBase::OnKey(const GUIEvent& event, bool& result) {
    const bool control = (event.value & kModifierControl) != 0, shift = (event.value & kModifierShift) != 0;
    // Both values describe the text before the key acts, so they are out of date once a branch has
    // edited lines_.
    const s32 length = static_cast<s32>(lines_[caret_.line].size());
    const s32 lastLine = static_cast<s32>(lines_.size()) - 1;
    result = true;
    switch (event.code) {
        case KEY_RIGHT:
        case KEY_PAD_RIGHT:
            // The bound is tested first, so at the end of a line the key is used up without
            // touching the selection. The caret does not pass to the next line.
            if (caret_.column >= length || Collapse(shift)) return true;
            ++caret_.column;
            AfterCaretMove();
            return true;
        case KEY_LEFT:
        case KEY_PAD_LEFT:
            if (caret_.column <= 0 || Collapse(shift)) return true;
            --caret_.column;
            AfterCaretMove();
            return true;
        case KEY_HOME:
        case KEY_PAD_HOME:
            if (!control) {
                if (caret_.column == 0 || Collapse(shift)) return true;
                caret_.column = 0;
                // ScrollToCaret leaves the offset alone without automatic scrolling, so the view
                // is returned to the left edge here.
                horizontalOffset_ = 0;
            } else {
                if (caret_.line == 0 || Collapse(shift)) return true;
                caret_ = EditPosition{0, 0};
                firstVisibleLine_ = horizontalOffset_ = caretX_ = 0;
            }
            AfterCaretMove();
            return true;
        case KEY_END:
        case KEY_PAD_END:
            if (!control) {
                if (caret_.column >= length || Collapse(shift)) return true;
                caret_.column = length;
            } else {
                if (caret_.line >= lastLine || Collapse(shift)) return true;
                caret_ = EditPosition{static_cast<s32>(lines_[lastLine].size()), lastLine};
                // AfterCaretMove scrolls to the caret only horizontally, so a change of line needs
                // this call too.
                EnsureCaretLineVisible();
            }
            AfterCaretMove();
            return true;
        case KEY_UP:
        case KEY_PAD_UP:
        case KEY_DOWN:
        case KEY_PAD_DOWN: {
            const s32 step = (event.code == KEY_UP || event.code == KEY_PAD_UP) ? -1 : 1;
            const s32 target = caret_.line + step;
            // In a single-line field, or past the first or last line, the key is left to the
            // component's handling.
            if (!(style_ & STYLE_EDIT_MULTILINE) || target < 0 || target > lastLine) return false;
            if (Collapse(shift)) return true;
            caret_.line = target;
            // Moving from column 8 to a line of three characters lands on column 3. The old column
            // is not remembered for the next move.
            caret_.column = std::min(caret_.column, static_cast<s32>(lines_[target].size()));
            EnsureCaretLineVisible();
            AfterCaretMove();
            // The component sees the key as well and its answer becomes the result. Returning true
            // keeps HandleEvent from passing the same key on again.
            result = CSkinnedComponent::HandleEvent(event);
            return true;
        }
        case KEY_DELETE:
        case KEY_PAD_DELETE:
            if (HasSelection()) {
                ReplaceSelection(std::string());
            } else if (caret_.column < length) {
                lines_[caret_.line].erase(static_cast<size_t>(caret_.column), 1);
            } else if (caret_.line < lastLine) {
                // At the end of a line the next one is joined to it: "ab" and "cd" become "abcd"
                // with the caret still at column 2.
                lines_[caret_.line] += lines_[caret_.line + 1];
                lines_.erase(lines_.begin() + caret_.line + 1);
            } else {
                // At the very end of the text nothing changes, so no notification is sent.
                return true;
            }
            UpdateScrollbars();
            Notify(NOTIFY_TEXT_CHANGED);
            return true;
        case KEY_BACKSPACE:
            if (HasSelection()) {
                ReplaceSelection(std::string());
            } else if (caret_.column > 0) {
                lines_[caret_.line].erase(static_cast<size_t>(caret_.column - 1), 1);
                --caret_.column;
                AfterCaretMove();
            } else {
                // At column 0 without a selection nothing is removed, so the change notification
                // is skipped.
                return true;
            }
            Notify(NOTIFY_TEXT_CHANGED);
            return true;
        case KEY_RETURN:
        case KEY_PAD_RETURN: {
            // Noted before the removal, since ReplaceSelection clears the anchor and the question
            // could not be answered afterwards.
            const bool removed = HasSelection();
            if (removed) ReplaceSelection(std::string());
            // Tested before the multi-line style, so a field with both confirms on Return and gets
            // no line break. Listeners hear the confirmation before the change.
            if (style_ & STYLE_EDIT_NOTIFY_ENTER) {
                Notify(NOTIFY_TEXT_CONFIRMED);
                if (removed) Notify(NOTIFY_TEXT_CHANGED);
                UpdateScrollbars();
            } else if (style_ & STYLE_EDIT_MULTILINE) {
                std::string& line = lines_[caret_.line];
                // The tail is copied before the line is cut, and the line reference is not used
                // after the insert, which may move the strings. Return between "ab" and "cd"
                // leaves two lines with the caret at the start of "cd".
                const std::string tail = line.substr(static_cast<size_t>(caret_.column));
                line.erase(static_cast<size_t>(caret_.column));
                lines_.insert(lines_.begin() + caret_.line + 1, tail);
                caret_ = EditPosition{0, caret_.line + 1};
                EnsureCaretLineVisible();
                AfterCaretMove();
                Notify(NOTIFY_TEXT_CHANGED);
            } else {
                UpdateScrollbars();
                if (removed) Notify(NOTIFY_TEXT_CHANGED);
            }
            return true;
        }
        case KEY_C:
        case KEY_X: {
            // Without Control this is an ordinary letter key; its text arrives separately as a
            // character event.
            if (!control) return false;
            const std::string selected = GetSelectedText();
            // A cut deletes only what the clipboard took, so nothing is lost.
            if (!selected.empty() && CopyToClipboard(selected) && event.code == KEY_X) ReplaceSelection(std::string());
            return true;
        }
        case KEY_V: {
            if (!control) return false;
            std::string pasted;
            if (!PasteFromClipboard(pasted)) return true;
            // InsertText does not look at AllowedChars, so the filter runs here. With only digits
            // allowed, "1a2" is pasted as "12", and line feeds are dropped too unless they are
            // listed.
            if (!AllowedChars.empty()) {
                std::string kept;
                for (char c : pasted)
                    if (AllowedChars.find(c) != std::string::npos) kept += c;
                pasted.swap(kept);
            }
            // ReplaceSelection does nothing without a selection, so a plain paste goes to
            // InsertText directly.
            if (HasSelection())
                ReplaceSelection(pasted);
            else
                InsertText(caret_, pasted);
            Notify(NOTIFY_TEXT_CHANGED);
            return true;
        }
        default: return false;
    }
}

void CEditBase::OnMouse(const GUIEvent& event) {
    CGUIElement* root = GetRoot();
    switch (event.type) {
        case EVENT_LBUTTON_DOWN:
            // A press on a scroll bar belongs to the bar.
            if (ChildFromPoint(POINT{event.x, event.y}, false, false)) return;
            // The old selection goes at the press. The new anchor is set by PlaceCaretAt, once a
            // mouse state gives the first position.
            ClearAnchor();
            CaptureMouse();
            mouseSelecting_ = true;
            return;
        case EVENT_LBUTTON_UP:
            // The capture is released only if this field holds it, so another component's capture
            // is left alone.
            if (root->GetCaptured() == this) root->ReleaseCapture();
            mouseSelecting_ = false;
            // A click without a drag leaves the anchor on the caret, and it is dropped so that it
            // does not linger as the start of a selection.
            if (!HasSelection()) ClearAnchor();
            return;
        case EVENT_MOUSE_STATE: {
            if (!(event.buttons & 1)) return;
            s32 x = event.x, y = event.y;
            // The captured field hears the pointer relative to its corner, not to its
            // client area.
            if (root->GetCaptured() == this) {
                POINT origin;
                GetClientOrigin(origin);
                x -= origin.x;
                y -= origin.y;
            }
            PlaceCaretAt(x, y);
            return;
        }
        default: return;
    }
}

void CEditBase::PlaceCaretAt(s32 x, s32 y) {
    // Laying out an empty string gives the corner where text begins, and the pointer is measured
    // from there.
    const POINT origin = LayoutCaption(std::string(), textAlignment_ & ~ALIGN_MULTILINE, nullptr);
    const s32 dx = x - origin.x;
    // A pointer above the text counts as the first visible row instead of giving a negative one.
    const s32 row = std::max<s32>(0, font_ ? (y - origin.y) / LineHeight(1) : 0);
    const s32 clicked = firstVisibleLine_ + row;
    // Below the last line the caret keeps its line: left of the text it goes to column 0,
    // otherwise it does not move.
    const bool exists = clicked < static_cast<s32>(lines_.size());
    if (dx <= 0) {
        caret_ = EditPosition{0, exists ? clicked : caret_.line};
    } else if (exists) {
        const std::string& line = lines_[clicked];
        s32 start = LayoutCaption(line, textAlignment_ & ~ALIGN_MULTILINE, nullptr).x - origin.x;
        // Stands when the loop finds no character under the pointer, so a click right of the text
        // goes to the line's end.
        s32 column = static_cast<s32>(line.size());
        for (s32 i = horizontalOffset_; i < static_cast<s32>(line.size()); ++i) {
            const s32 width = CharWidth(line[i]);
            const s32 next = start + width + LetterSpacing();
            if (dx < next) {
                // The nearer side of the character wins. For one 10 wide starting at 20, a click
                // at 24 goes before it and one at 26 after it.
                column = (dx - start > width / 2) ? i + 1 : i;
                break;
            }
            start = next;
        }
        caret_ = EditPosition{column, clicked};
    }
    // Only the first position of a drag on a line with text becomes the anchor. It then stays put
    // while the caret follows the pointer.
    if (mouseSelecting_ && !HasAnchor() && !lines_[caret_.line].empty()) anchor_ = caret_;
    ScrollToCaret(false);
}
