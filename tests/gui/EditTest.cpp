/*
 * Feeds keys and characters to an edit field and checks its lines, caret, selection, clipboard use
 * and the notifications heard at the root. Most cases are rows of one table: a row sets up the
 * field, sends its events in order and compares the final state. The later tests call InsertText,
 * SetCaption and SetSelection directly, and cover pasting, length limits and word wrap. Positions
 * are written column first, then line, both counted from 0. The journal is cleared after the
 * setup, so that only the tested steps are compared.
 */
#include "ManagerRig.h"
#include "support/FakeClipboard.h"
#include "quellax/gui/Edit.h"
#include <gtest/gtest.h>

namespace {

const u32 kCtrl = 1, kShift = 2;
// Some rows send 0x4F, 0x53 and 0x9C instead, which the field must treat like kEnd, kDelete and
// kReturn.
const u16 kRight = 0xCD, kLeft = 0xCB, kUp = 0xC8, kDown = 0xD0, kHome = 0xC7, kEnd = 0xCF, kDelete = 0xD3,
          kBackspace = 0x0E, kReturn = 0x1C, kKeyX = 0x2D, kKeyC = 0x2E, kKeyV = 0x2F;

struct Op {
    u32 type;
    u16 code;
    u32 modifiers;
};
Op Key(u16 code, u32 modifiers = 0) { return Op{EVENT_KEY_DOWN, code, modifiers}; }
// The unsigned parameter matters for Latin-1 letters: 0xE4 widens to 0x00E4, whereas a signed char
// would arrive as 0xFFE4 and match no letter.
Op Char(unsigned char c) { return Op{EVENT_CHAR, c, 0}; }

// Hands the event straight to the field, so the field needs no focus. The modifiers travel in the
// event's value.
void Send(CEditBase* field, const Op& op) {
    GUIEvent event(op.type);
    event.code = op.code;
    event.value = op.modifiers;
    field->HandleEvent(event);
}

typedef std::vector<std::string> Lines;
// Both are markers that the test compares against before it calls SetSelection. kNone must never
// be passed on, because (-1, -1) given twice is a real request there: it selects the whole text.
const EditPosition kLeave = {-2, -2}, kNone = {-1, -1};

TEST(EditTest, EditingKeysCharactersAndTheClipboard) {
    struct Row {
        const char* name;
        u32 style;
        // An empty list sets no restriction of its own, yet control codes and the four arrow codes
        // sent as characters are still refused. The number and case styles apply on top of it.
        std::string allowed;
        // The value -1 means no limit. At a limit of 3 the text "abc" refuses another letter, but
        // with "a" selected the selection is removed first, so "x" fits and gives "xbc".
        s32 maxLength;
        std::string text; // set with the caret left at its end
        EditPosition caret, anchor; // then placed, when not kLeave / kNone
        // Each step works on the caret and selection left by the one before. For example,
        // Shift+Left and Shift+Right on "abc" shrink the selection to nothing; if its anchor
        // survived, typing "x" would select that letter and "y" would replace it. The row expects
        // "abcxy".
        std::vector<Op> ops;
        // Deleting from column 1 of "abc" to column 1 of "def" removes "bc" and "d" but does not
        // join the rest, so "a" and "ef" stay two lines. Only Delete at the end of a line, with
        // nothing selected, joins it to the next.
        Lines lines;
        EditPosition caretAfter;
        // A refused letter adds no entry, so the integer row with five characters hears only two
        // changes. When Return removes a selection, the confirmation (5001) comes before the
        // change (5000).
        Journal heard; // text notifications at the root
        std::string selected;
    } rows[] = {
        {"a refused letter is dropped", 0, "abc", -1, "", kLeave, kNone, {Char('d'), Char('a')}, {"a"}, {1, 0}, {"5000"}, ""},
        {"control characters are not typed", 0, "", -1, "", kLeave, kNone, {Char(9), Char(31)}, {""}, {0, 0}, {}, ""},
        {"the Latin-1 letters of name entry", 0, "ab\xE4\xF6\xFC\xC4\xD6\xDC\xDF", -1, "", kLeave, kNone,
         {Char(0xE4), Char(0xDF), Char(0xDC), Char('z')}, {"\xE4\xDF\xDC"}, {3, 0}, {"5000", "5000", "5000"}, ""},
        {"arrow presses are not letters", 0, "", -1, "", kLeave, kNone, {Char(0xC8), Char(0xD0), Char(0xCB), Char(0xCD)},
         {""}, {0, 0}, {}, ""},
        {"integer: minus in column 0 only", STYLE_EDIT_INTEGER, "", -1, "", kLeave, kNone,
         {Char('-'), Char('4'), Char('-'), Char('x'), Char('.')}, {"-4"}, {2, 0}, {"5000", "5000"}, ""},
        {"unsigned integer: no minus", STYLE_EDIT_INTEGER | STYLE_EDIT_UNSIGNED, "", -1, "", kLeave, kNone,
         {Char('-'), Char('7')}, {"7"}, {1, 0}, {"5000"}, ""},
        {"decimal: one point per line", STYLE_EDIT_DECIMAL, "", -1, "", kLeave, kNone,
         {Char('1'), Char('.'), Char('2'), Char('.')}, {"1.2"}, {3, 0}, {"5000", "5000", "5000"}, ""},
        {"upper case", STYLE_EDIT_UPPERCASE, "", -1, "", kLeave, kNone, {Char('a'), Char('Z'), Char('1'), Char(0xE4)},
         {"AZ1\xE4"}, {4, 0}, {"5000", "5000", "5000", "5000"}, ""},
        {"both cases end upper", STYLE_EDIT_UPPERCASE | STYLE_EDIT_LOWERCASE, "", -1, "", kLeave, kNone, {Char('b')},
         {"B"}, {1, 0}, {"5000"}, ""},
        {"lower case", STYLE_EDIT_LOWERCASE, "", -1, "", kLeave, kNone, {Char('Q')}, {"q"}, {1, 0}, {"5000"}, ""},
        {"a full line drops a typed letter", 0, "", 3, "abc", kLeave, kNone, {Char('d')}, {"abc"}, {3, 0}, {}, ""},
        {"a full line lets a letter replace a selection", 0, "", 3, "abc", {1, 0}, {0, 0}, {Char('x')}, {"xbc"},
         {1, 0}, {"5000"}, ""},
        {"Shift+Right twice selects, Right collapses", 0, "", -1, "hello", {0, 0}, kNone,
         {Key(kRight, kShift), Key(kRight, kShift)}, {"hello"}, {2, 0}, {}, "he"},
        {"... and Right without Shift keeps the caret", 0, "", -1, "hello", {0, 0}, kNone,
         {Key(kRight, kShift), Key(kRight, kShift), Key(kRight)}, {"hello"}, {2, 0}, {}, ""},
        {"a selection shrunk to nothing does not grow again", 0, "", -1, "abc", kLeave, kNone,
         {Key(kLeft, kShift), Key(kRight, kShift), Char('x'), Char('y'), Key(kLeft), Key(kLeft)}, {"abcxy"}, {3, 0},
         {"5000", "5000"}, ""},
        {"Shift on an empty line starts no selection", 0, "", -1, "", kLeave, kNone, {Key(kRight, kShift)}, {""},
         {0, 0}, {}, ""},
        {"Left and Right stop at the ends", 0, "", -1, "ab", kLeave, kNone, {Key(kRight), Key(kLeft), Key(kLeft), Key(kLeft)},
         {"ab"}, {0, 0}, {}, ""},
        {"Home and End", 0, "", -1, "abcd", {2, 0}, kNone, {Key(kHome), Key(0x4F)}, {"abcd"}, {4, 0}, {}, ""},
        {"Shift+Home selects to the start", 0, "", -1, "abcd", {2, 0}, kNone, {Key(kHome, kShift)}, {"abcd"}, {0, 0}, {},
         "ab"},
        {"Ctrl+Home does nothing on line 0", 0, "", -1, "abcd", {2, 0}, kNone, {Key(kHome, kCtrl)}, {"abcd"}, {2, 0}, {},
         ""},
        {"Ctrl+Home and Ctrl+End cross lines", STYLE_EDIT_MULTILINE, "", -1, "ab\ncde", {1, 1}, kNone,
         {Key(kHome, kCtrl), Key(kEnd, kCtrl)}, {"ab", "cde"}, {3, 1}, {}, ""},
        {"Up and Down keep the column inside the line", STYLE_EDIT_MULTILINE, "", -1, "abcd\nx\nyz", {3, 0}, kNone,
         {Key(kDown), Key(kDown), Key(kUp)}, {"abcd", "x", "yz"}, {1, 1}, {}, ""},
        {"Up and Down move nothing in a single line", 0, "", -1, "ab\ncd", {1, 1}, kNone, {Key(kUp)}, {"ab", "cd"},
         {1, 1}, {}, ""},
        {"Backspace in column 0 joins nothing", STYLE_EDIT_MULTILINE, "", -1, "ab\ncd", {0, 1}, kNone, {Key(kBackspace)},
         {"ab", "cd"}, {0, 1}, {}, ""},
        {"Backspace removes the letter before the caret", 0, "", -1, "abc", {1, 0}, kNone, {Key(kBackspace)}, {"bc"},
         {0, 0}, {"5000"}, ""},
        {"Delete at the end of a line joins the next", STYLE_EDIT_MULTILINE, "", -1, "ab\ncd", kLeave, kNone,
         {Key(kUp), Key(kEnd), Key(kDelete)}, {"abcd"}, {2, 0}, {"5000"}, ""},
        {"Delete at the end of the text does nothing", 0, "", -1, "ab", kLeave, kNone, {Key(kDelete)}, {"ab"}, {2, 0}, {},
         ""},
        {"Delete over lines keeps the last line apart", STYLE_EDIT_MULTILINE, "", -1, "abc\ndef", {1, 1}, {1, 0},
         {Key(0x53)}, {"a", "ef"}, {1, 0}, {"5000"}, ""},
        {"Return confirms and keeps the text", STYLE_EDIT_NOTIFY_ENTER, "", -1, "name", kLeave, kNone, {Key(kReturn)},
         {"name"}, {4, 0}, {"5001"}, ""},
        {"Return confirms after removing a selection", STYLE_EDIT_NOTIFY_ENTER, "", -1, "name", {2, 0}, {0, 0},
         {Key(0x9C)}, {"me"}, {0, 0}, {"5001", "5000"}, ""},
        {"Return breaks a multi-line field's line", STYLE_EDIT_MULTILINE, "", -1, "abcd", {2, 0}, kNone, {Key(kReturn)},
         {"ab", "cd"}, {0, 1}, {"5000"}, ""},
        {"Return in a plain field changes nothing", 0, "", -1, "abcd", {2, 0}, kNone, {Key(kReturn)}, {"abcd"}, {2, 0}, {},
         ""},
        {"read-only takes no letters or keys", STYLE_EDIT_READONLY, "", -1, "abc", {1, 0}, kNone,
         {Char('x'), Key(kDelete), Key(kRight)}, {"abc"}, {1, 0}, {}, ""},
        {"Ctrl+X cuts without a notification", 0, "", -1, "abcd", {3, 0}, {1, 0}, {Key(kKeyX, kCtrl)}, {"ad"}, {1, 0}, {},
         ""},
        {"X without Control is a key like any other", 0, "", -1, "abcd", {3, 0}, {1, 0}, {Key(kKeyX)}, {"abcd"}, {3, 0}, {},
         "bc"},
        {"Ctrl+C keeps the text", 0, "", -1, "abcd", {3, 0}, {1, 0}, {Key(kKeyC, kCtrl)}, {"abcd"}, {3, 0}, {}, "bc"},
        {"Ctrl+X then Ctrl+V puts the text back elsewhere", 0, "", -1, "abcd", {2, 0}, {0, 0},
         {Key(kKeyX, kCtrl), Key(kEnd), Key(kKeyV, kCtrl)}, {"cdab"}, {4, 0}, {"5000"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new manager and clipboard for each row keep text cut in one row from being pasted in
        // another.
        ManagerRig rig;
        FakeClipboard clipboard;
        CScreen* page = rig.Page();
        auto* field = new CEdit(10, 10, 400, 24, row.style, 5);
        page->AddChild(field);
        field->AllowedChars = row.allowed;
        field->SetMaxLength(row.maxLength);
        // The text is a std::string, which selects the overload that leaves the caret at the end.
        // The C-string overload can place it elsewhere, as a later test shows.
        field->SetCaption(row.text);
        // Using the caret as its own anchor gives an empty selection, which simply places the
        // caret.
        if (row.caret != kLeave) field->SetSelection(row.anchor == kNone ? row.caret : row.anchor, row.caret);
        rig.notes.clear();
        for (const Op& op : row.ops) Send(field, op);
        EXPECT_EQ(row.lines, field->GetLines());
        EXPECT_EQ(row.caretAfter.column, field->GetCaret().column);
        EXPECT_EQ(row.caretAfter.line, field->GetCaret().line);
        // Limits the comparison to the two text codes, so whatever else the root heard does not
        // matter.
        EXPECT_EQ(row.heard, rig.Heard(NOTIFY_TEXT_CHANGED, NOTIFY_TEXT_CONFIRMED));
        EXPECT_EQ(row.selected, field->GetSelectedText());
    }
}

TEST(EditTest, PasteKeepsOnlyAllowedCharactersAndCutNeedsTheClipboard) {
    ManagerRig rig;
    FakeClipboard clipboard;
    CScreen* page = rig.Page();
    auto* field = new CEdit(10, 10, 200, 24, 0, 5);
    page->AddChild(field);
    field->AllowedChars = "abc";

    rig.notes.clear();
    Send(field, Key(kKeyV, kCtrl)); // nothing on the clipboard yet
    EXPECT_EQ(Journal{}, rig.Heard(NOTIFY_TEXT_CHANGED, NOTIFY_TEXT_CHANGED));

    // The letters outside the allowed list drop out one by one and the rest is still pasted:
    // "axyc" arrives as "ac".
    clipboard.text = "axyc";
    clipboard.holdsText = true;
    Send(field, Key(kKeyV, kCtrl));
    EXPECT_EQ(Lines{"ac"}, field->GetLines());
    clipboard.text = "xyz\n";
    Send(field, Key(kKeyV, kCtrl)); // everything filtered: still a change
    EXPECT_EQ(Lines{"ac"}, field->GetLines());
    // One entry for each paste that found text; the first attempt, on an empty clipboard, added
    // none.
    EXPECT_EQ((Journal{"5000", "5000"}), rig.Heard(NOTIFY_TEXT_CHANGED, NOTIFY_TEXT_CHANGED));

    // A cut that the clipboard refused loses nothing.
    clipboard.refuseCopy = true;
    // Selects the whole text, so an unchecked cut would empty the field.
    field->SetSelection(EditPosition{-1, -1}, EditPosition{-1, -1});
    Send(field, Key(kKeyX, kCtrl));
    // Counts attempts, including the refused one. The count is still 1 after Ctrl+C on the empty
    // field below, which shows that the clipboard was not even asked.
    EXPECT_EQ(1, clipboard.copies);
    EXPECT_EQ(Lines{"ac"}, field->GetLines());
    EXPECT_EQ("ac", field->GetSelectedText());
    // An empty selection is never copied.
    field->SetCaption(std::string());
    Send(field, Key(kKeyC, kCtrl));
    EXPECT_EQ(1, clipboard.copies);
}

TEST(EditTest, TextInsertionCaptionsAndSelections) {
    ManagerRig rig;
    CScreen* page = rig.Page();
    auto* field = new CEdit(10, 10, 200, 24, 0, 5);
    page->AddChild(field);

    field->InsertText(EditPosition{0, 0}, "a\n\nb");
    EXPECT_EQ((Lines{"a", "", "b"}), field->GetLines());
    EXPECT_EQ(1, field->GetCaret().column);
    EXPECT_EQ(2, field->GetCaret().line);

    field->SetCaption(std::string("XY"));
    // The trailing break pushes the existing "XY" onto a line of its own, and the caret lands in
    // front of it.
    field->InsertText(EditPosition{0, 0}, "ab\n");
    EXPECT_EQ((Lines{"ab", "XY"}), field->GetLines());
    EXPECT_EQ(0, field->GetCaret().column);
    EXPECT_EQ(1, field->GetCaret().line);
    // The caption joins lines with "\r\n", while the selected text further down joins them with a
    // plain "\n".
    EXPECT_EQ("ab\r\nXY", field->GetCaption());

    // A position beyond the text is brought inside it.
    field->InsertText(EditPosition{99, 7}, "!");
    EXPECT_EQ((Lines{"ab", "XY!"}), field->GetLines());

    field->SetMaxLength(4);
    // The limit counts each line separately. "ab" has room for two more letters, so "cd" goes in
    // and "efg" is lost, while the other line is untouched.
    field->InsertText(EditPosition{0, 0}, "cdefg");
    EXPECT_EQ((Lines{"cdab", "XY!"}), field->GetLines()); // the line stops at four

    // Selections: the end column must lie inside its line; (-1, -1) twice selects all.
    field->SetMaxLength(-1);
    field->SetCaption(std::string("one\ntwo"));
    // The line "two" has three letters, so column 3 already lies outside and the call selects
    // nothing. Column 2 is accepted below and ends the selection before the "o". Selecting
    // everything does place the caret at column 3.
    field->SetSelection(EditPosition{1, 0}, EditPosition{3, 1});
    EXPECT_FALSE(field->HasSelection());
    field->SetSelection(EditPosition{1, 0}, EditPosition{2, 1});
    EXPECT_EQ("ne\ntw", field->GetSelectedText());
    field->SetSelection(EditPosition{-1, -1}, EditPosition{-1, -1});
    EXPECT_EQ("one\ntwo", field->GetSelectedText());
    EXPECT_EQ(3, field->GetCaret().column);
    EXPECT_EQ(1, field->GetCaret().line);

    // The C-string caption puts the caret at the start of the last line unless the
    // field scrolls by itself.
    field->SetCaption("abc\ndef");
    EXPECT_EQ(0, field->GetCaret().column);
    EXPECT_EQ(1, field->GetCaret().line);
    auto* scrolling = new CEdit(10, 40, 200, 24, STYLE_EDIT_AUTOSCROLL, 6);
    page->AddChild(scrolling);
    scrolling->SetCaption("abc");
    EXPECT_EQ(3, scrolling->GetCaret().column);
    rig.notes.clear();
    // Replacing the caption from code is silent, whereas each accepted letter in the table above
    // reports 5000.
    scrolling->SetCaption(std::string("quiet"));
    EXPECT_EQ(Journal{}, rig.Heard(NOTIFY_TEXT_CHANGED, NOTIFY_TEXT_CONFIRMED));
}

TEST(EditTest, WordWrapBreaksInsertedTextAtTheLastSpace) {
    ManagerRig rig;
    CScreen* page = rig.Page();
    // Client width 96 (sunken edge): a line breaks once it measures 96 - 10 pixels.
    auto* field = new CEdit(0, 0, 100, 24, STYLE_EDIT_WORDWRAP, 5);
    page->AddChild(field);
    // Letters are 10 pixels wide, so the limit of 86 is reached with the ninth one. The break goes
    // back to the space, which is dropped, and "efghij" with 60 pixels fits on the new line.
    field->InsertText(EditPosition{0, 0}, "abcd efghij");
    EXPECT_EQ((Lines{"abcd", "efghij"}), field->GetLines());
    field->SetCaption(std::string());
    // Without a space there is nowhere to go back to, so the line is cut right after the ninth
    // letter, which brings it to 90 pixels, and "jkl" moves down.
    field->InsertText(EditPosition{0, 0}, "abcdefghijkl");
    EXPECT_EQ((Lines{"abcdefghi", "jkl"}), field->GetLines());
}

} // namespace
