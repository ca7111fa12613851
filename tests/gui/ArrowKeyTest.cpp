// Arrow keys as the input plug-in reports them: a key down, then a key press with the
// same code. A control that uses the key keeps the keyboard focus; an arrow that no
// control uses moves the focus to the nearest tab stop in its direction.
#include "ManagerRig.h"
#include "quellax/core/KeyCodes.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/ComboBox.h"
#include "quellax/gui/Edit.h"
#include "quellax/gui/ListBox.h"
#include "quellax/gui/ListCtrl.h"
#include "quellax/gui/Scrollbar.h"
#include <gtest/gtest.h>

namespace {

// A control at (200, 200) with a button on each side of it, within reach of the arrows.
struct ArrowRig : ManagerRig {
    // Initialised before the buttons, which are added to it as they are created, so it has to stay
    // the first member.
    CScreen* page = Page();
    CButton* above = Button(240, 120);
    CButton* below = Button(240, 300);
    CButton* left = Button(100, 210);
    CButton* right = Button(380, 210);

    CButton* Button(s32 x, s32 y) {
        auto* button = new CButton(x, y, 20, 20, 0, 0);
        page->AddChild(button);
        return button;
    }
    void Character(u16 code) {
        InputMessage message;
        message.type = kInputCharacter;
        message.character = code;
        manager->OnInput(&message);
    }
    // What the plug-in sends for one arrow key.
    void Arrow(u16 code) {
        Key(kInputKeyDown, code);
        // This carries the arrow's code as if it were text. A control that used the key down must
        // neither insert the character nor let it move the focus.
        Character(code);
        Key(kInputKeyUp, code);
    }
    void Type(const std::string& text) {
        // Without the cast a char above 0x7F could be sign-extended into a different 16-bit code.
        for (char c : text) Character(static_cast<u8>(c));
    }
};

TEST(ArrowKeyTest, AControlThatUsesAnArrowKeepsTheFocusAndAnUnusedArrowMovesIt) {
    // One arrow pressed on one kind of control. build creates the control, gives it the focus and
    // returns it; state reads back the value the arrow may change. The two must belong to the same
    // control type, since state casts without a check. moved is a pointer to member because each
    // row runs in a rig of its own, whose buttons do not exist yet when the table is made.
    struct Row {
        const char* name;
        std::function<CComponent*(ArrowRig&)> build;
        u16 arrow;
        // Which button takes the focus; none when the control keeps it.
        CButton* ArrowRig::*moved;
        std::function<std::string(CComponent*)> state;
        std::string stateAfter;
    };
    auto field = [](ArrowRig& rig) {
        auto* edit = new CEdit(200, 200, 100, 40, 0, 5);
        rig.page->AddChild(edit);
        // Typed characters go to the control with the focus, so this comes before Type. The caret
        // then stands at column 2, behind "ab".
        edit->Focus();
        rig.Type("ab");
        return edit;
    };
    auto caret = [](CComponent* c) { return std::to_string(static_cast<CEdit*>(c)->GetCaret().column); };
    auto listBox = [](ArrowRig& rig) {
        auto* list = new CListBox(200, 200, 100, 40, 6, STYLE_LISTBOX_CLICK_SELECT);
        rig.page->AddChild(list);
        for (const char* item : {"a", "b", "c"}) list->AddItem(item, 0);
        // The middle of three rows, leaving room for a step either way.
        list->SetSelected(1);
        list->Focus();
        return list;
    };
    auto listBoxRow = [](CComponent* c) { return std::to_string(static_cast<CListBox*>(c)->GetSelected()); };
    auto listCtrl = [](ArrowRig& rig) {
        auto* list = new CListCtrl(200, 200, 100, 40, 0, 7);
        rig.page->AddChild(list);
        list->AddColumn("c", -1, ALIGN_LEFT);
        for (const char* row : {"a", "b", "c"}) list->AddRow(row, 0);
        list->SetSelected(1);
        list->Focus();
        return list;
    };
    auto listCtrlRow = [](CComponent* c) { return std::to_string(static_cast<CListCtrl*>(c)->GetSelected()); };
    auto bar = [](ArrowRig& rig) {
        auto* scrollbar = new CScrollbar(200, 200, 100, 40, 0, 8);
        rig.page->AddChild(scrollbar);
        scrollbar->SetRange(0, 10, 0);
        // Halfway along the range, so neither step is stopped by an end.
        scrollbar->SetValue(5);
        scrollbar->Focus();
        return scrollbar;
    };
    auto position = [](CComponent* c) { return std::to_string(static_cast<CScrollbar*>(c)->GetValue()); };
    const Row rows[] = {
        {"text field, Right at the end of the text", field, KEY_RIGHT, nullptr, caret, "2"},
        {"text field, Left", field, KEY_LEFT, nullptr, caret, "1"},
        {"single-line text field, Up", field, KEY_UP, &ArrowRig::above, caret, "2"},
        {"list box, Down", listBox, KEY_DOWN, nullptr, listBoxRow, "2"},
        {"list box, Up", listBox, KEY_UP, nullptr, listBoxRow, "0"},
        {"list box, Right", listBox, KEY_RIGHT, &ArrowRig::right, listBoxRow, "1"},
        {"multi-column list, Down", listCtrl, KEY_DOWN, nullptr, listCtrlRow, "2"},
        {"multi-column list, Left", listCtrl, KEY_LEFT, &ArrowRig::left, listCtrlRow, "1"},
        {"scroll bar, Down", bar, KEY_DOWN, nullptr, position, "6"},
        {"scroll bar, Up", bar, KEY_UP, nullptr, position, "4"},
        {"scroll bar, Right", bar, KEY_RIGHT, &ArrowRig::right, position, "5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArrowRig rig;
        CComponent* control = row.build(rig);
        ASSERT_EQ(control, rig.manager->GetKeyboardFocus());
        rig.Arrow(row.arrow);
        // The cast gives both branches one pointer type. The state is checked as well, since an
        // arrow that moves the focus must leave the control's value alone.
        EXPECT_EQ(row.moved ? static_cast<CComponent*>(rig.*row.moved) : control, rig.manager->GetKeyboardFocus());
        EXPECT_EQ(row.stateAfter, row.state(control));
        // The control's own flag has to agree with the manager, whether it kept the focus or lost
        // it.
        EXPECT_EQ(rig.manager->GetKeyboardFocus() == control, control->HasFocus());
    }
}

TEST(ArrowKeyTest, TextTypedAfterAnArrowStaysInTheField) {
    ArrowRig rig;
    auto* field = new CEdit(200, 200, 100, 24, 0, 5);
    rig.page->AddChild(field);
    field->Focus();
    rig.Type("ab");
    // The caret is already at the end, so this changes nothing, but the field must still hold on
    // to the key or "cd" would go elsewhere. After "abcd" the two Left arrows take the caret from
    // 4 to 2, where the dash goes in.
    rig.Arrow(KEY_RIGHT);
    rig.Type("cd");
    rig.Arrow(KEY_LEFT);
    rig.Arrow(KEY_LEFT);
    rig.Type("-");
    EXPECT_EQ("ab-cd", field->GetCaption());
    EXPECT_EQ(field, rig.manager->GetKeyboardFocus());
}

TEST(ArrowKeyTest, AnArrowThatChoosesFromAnOpenComboListLeavesTheFocusOnTheComboBox) {
    ArrowRig rig;
    auto* combo = new CComboBox(200, 200, 100, 20, 0, 9);
    rig.page->AddChild(combo);
    for (const char* item : {"a", "b", "c"}) combo->AddItem(item, 0);
    combo->Select(0);
    rig.Mouse(250, 210, 0); // over the combo box with the button up: it may open again
    combo->OpenList();
    ASSERT_EQ(combo->GetDropList(), rig.manager->GetKeyboardFocus());
    // Choosing an item closes the list and hands the focus back while messages of the same key
    // stroke may still follow. Those must not count as a new arrow on the closed combo box, which
    // would pass the focus on to the button below.
    rig.Arrow(KEY_DOWN);
    EXPECT_FALSE(combo->IsListOpen());
    EXPECT_EQ(1, combo->GetSelected());
    EXPECT_EQ(combo, rig.manager->GetKeyboardFocus());
    // With the list closed the combo box uses no arrow.
    rig.Arrow(KEY_DOWN);
    // A separate stroke with the list closed does move on, and the selection made above is what
    // the first one left behind.
    EXPECT_EQ(rig.below, rig.manager->GetKeyboardFocus());
}

} // namespace
