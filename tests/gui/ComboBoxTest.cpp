/*
 * Checks a CComboBox from its layout and announcements to the ways its drop list can close or be
 * freed. An open list is a child of the root, beside the page and not below the combo box, so the
 * tests follow two lifetimes: the combo box with its page, and the list under the root. The rig's
 * notes collect the announcements, and tests clear them before the step they count. After a choice
 * has closed the list, the pointer must be over the combo box with no button held before it opens
 * again, hence the moves ahead of many clicks.
 */
#include "ManagerRig.h"
#include "quellax/gui/ComboBox.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct ClickRig : ManagerRig {
    // The press comes without a move ahead of it. A test that needs the pointer to arrive with the
    // button up has to send that message itself.
    void Click(s16 x, s16 y) {
        Mouse(x, y, 1);
        Mouse(x, y, 0);
    }
};

// A page with a combo box of five items ("item 0" with data 100, ...) whose list opens
// below it at (10, 120).
struct ComboRig : ClickRig {
    CScreen* page = nullptr;
    CComboBox* combo = nullptr;
    // The page owns the combo box. Its height argument of 200 is not the height of the closed
    // control, which is 20. Item i carries data 100 + i, so the tests can work out the index from
    // the data and back.
    explicit ComboRig(s32 y = 100, int items = 5) {
        page = Page();
        combo = new CComboBox(10, y, 150, 200, 0, 9);
        page->AddChild(combo);
        for (int i = 0; i < items; ++i) combo->AddItem("item " + std::to_string(i), 100 + i);
    }
    // Both ends of the range are the same code, so this returns one entry for each announced
    // choice and nothing else.
    Journal Selected() const { return Heard(NOTIFY_COMBO_SELECTED, NOTIFY_COMBO_SELECTED); }
};

TEST(ComboBoxTest, PartsAndTheOpenListAreLaidOutAsTheyShow) {
    ComboRig rig(330, 30);
    CComboBox* combo = rig.combo;
    EXPECT_EQ(20, combo->GetHeight());
    CButton* button = combo->GetDropButton();
    // The button is a square of the field's height at the right end: 150 - 20 = 130, which is also
    // the width left for the text.
    EXPECT_EQ((std::vector<s32>{130, 0, 20, 20}),
              (std::vector<s32>{button->GetPosition().x, button->GetPosition().y, button->GetWidth(), button->GetHeight()}));
    EXPECT_EQ(130, combo->GetTextField()->GetWidth());
    EXPECT_FALSE(combo->GetTextField()->IsEnabled());
    EXPECT_TRUE(combo->GetTextField()->GetStyle() & STYLE_EDIT_READONLY);
    CListBox* list = combo->GetDropList();
    EXPECT_EQ(u32(EDGE_THIN), list->GetEdge());
    EXPECT_EQ(20, list->GetItemHeight());
    // Until it is opened the list belongs to no parent, so the root neither draws it nor sends it
    // input.
    EXPECT_EQ(nullptr, list->GetParent());

    // 130 pixels of room below the field hold the list's thin frame and six whole items
    // of thirty.
    rig.Click(145, 340);
    ASSERT_TRUE(combo->IsListOpen());
    EXPECT_EQ(rig.manager, list->GetParent());
    EXPECT_EQ(combo, list->GetOwner());
    // The field ends at 350 and the root at 480. Of those 130 pixels the frame takes 2, and 128 /
    // 20 leaves 6 whole rows, so the height below is 6 * 20 + 2 = 122.
    EXPECT_EQ(6u, list->GetVisibleRows());
    EXPECT_EQ((std::vector<s32>{10, 350, 150, 122}),
              (std::vector<s32>{list->GetPosition().x, list->GetPosition().y, list->GetWidth(), list->GetHeight()}));
    EXPECT_EQ(list, rig.manager->GetKeyboardFocus());

    // The wheel over the combo box scrolls the open list.
    InputMessage wheel;
    // One message moves the list by three rows, and this type moves it towards later items: the
    // top index goes from 0 to 3.
    wheel.type = kInputWheelUp;
    wheel.x = 50;
    wheel.y = 340;
    rig.manager->OnInput(&wheel);
    EXPECT_EQ(3u, list->GetTopIndex());

    // Clicking the button of an open combo box keeps it open.
    rig.Click(145, 340);
    EXPECT_TRUE(combo->IsListOpen());
}

TEST(ComboBoxTest, AnOpenListWithRoomForEveryItemShowsThemAllWithoutABar) {
    ComboRig rig;
    rig.combo->Select(2);
    rig.Mouse(50, 110, 0); // over the combo box with the button up: it may open again
    rig.Click(155, 110);
    CListBox* list = rig.combo->GetDropList();
    ASSERT_TRUE(rig.combo->IsListOpen());
    EXPECT_EQ(5 * 20 + 2, list->GetHeight());
    EXPECT_EQ(5u, list->GetVisibleRows());
    // A scrollbar that is not needed has width 0, so the rows get the full width of the list.
    EXPECT_EQ(0, list->scrollbar->GetWidth());
    EXPECT_EQ(0u, list->GetTopIndex());
    EXPECT_EQ(2, list->GetSelected());
}

// The count depends on the call and not only on the result. Select announces a new index twice and
// the current one once, while SelectByData announces twice even when the item found is already the
// current one. An index past the end falls back to the current item, and -1 leaves the old caption
// standing.
TEST(ComboBoxTest, EveryChangeOfTheChoiceIsAnnouncedTwiceWhetherTheListWasOpenedOrNot) {
    enum Call { kSelect, kSelectByData };
    struct Row {
        const char* name;
        Call call;
        s32 argument;
        size_t announcements;
        std::string caption;
    } rows[] = {
        {"another index", kSelect, 3, 2, "item 3"},
        {"the current index", kSelect, 1, 1, "item 1"},
        {"beyond the last item: the current one again", kSelect, 9, 1, "item 1"},
        {"-1 clears the list and announces nothing", kSelect, -1, 0, "item 1"},
        {"matching data", kSelectByData, 104, 2, "item 4"},
        {"matching data of the current item", kSelectByData, 101, 2, "item 1"},
        {"no item with the data", kSelectByData, 7, 0, "item 1"},
    };
    // The whole table runs twice, because a list that has been in the tree and come out again must
    // announce just like one that was never opened.
    for (int opened = 0; opened < 2; ++opened) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (opened ? ", opened before" : ", never opened"));
            ComboRig rig;
            if (opened) {
                rig.Click(155, 110);
                rig.Mouse(400, 300, 0);
                rig.combo->CloseList();
                ASSERT_FALSE(rig.combo->IsListOpen());
            }
            // Gives every row the same starting choice. The notes are cleared after it, so that
            // its own announcements are not counted.
            rig.combo->Select(1);
            rig.notes.clear();
            if (row.call == kSelect)
                rig.combo->Select(row.argument);
            else
                EXPECT_EQ(row.argument >= 100 ? row.argument - 100 : -1, rig.combo->SelectByData(row.argument));
            EXPECT_EQ(row.announcements, rig.Selected().size());
            EXPECT_EQ(row.caption, rig.combo->GetTextField()->GetCaption());
            // Without an announcement the last notification would be one from before the call.
            // Otherwise p1 is the index and p2 the data of the item, such as 4 and 104.
            if (row.announcements) {
                const GUINotify& last = rig.rootListener.last;
                EXPECT_EQ(u32(NOTIFY_COMBO_SELECTED), last.code);
                EXPECT_EQ(rig.combo->GetSelected(), static_cast<s32>(last.p1));
                EXPECT_EQ(100u + last.p1, last.p2);
            }
        }
    }
}

TEST(ComboBoxTest, TheListClosesByAChoiceAFocusElsewhereOrAPressOutside) {
    ComboRig rig;
    auto* other = new CButton(400, 400, 80, 30, "Other", 3, 0);
    rig.page->AddChild(other);
    CComboBox* combo = rig.combo;
    CListBox* list = combo->GetDropList();

    // A choice by the mouse: one announcement, the text shown, the list gone.
    rig.Click(155, 110);
    ASSERT_TRUE(combo->IsListOpen());
    rig.notes.clear();
    // y is 165, in the third row of the list. The press alone makes the choice; the release
    // follows only after the checks.
    rig.Mouse(50, 120 + 2 * 20 + 5, 1);
    EXPECT_FALSE(combo->IsListOpen());
    EXPECT_EQ(Journal{"a000"}, rig.Selected());
    EXPECT_EQ(Journal{"7000"}, rig.Heard(NOTIFY_SELECTION_CHANGED, NOTIFY_SELECTION_CHANGED));
    EXPECT_EQ("item 2", combo->GetTextField()->GetCaption());
    EXPECT_FALSE(list->IsVisible());
    EXPECT_EQ(1u, rig.manager->GetChildren().size()); // the page alone
    EXPECT_EQ(combo, rig.manager->GetKeyboardFocus());
    // This point is below the field, which ends at 120, so letting the button go here does not yet
    // allow the list to open again.
    rig.Mouse(50, 165, 0);

    // No reopening before the pointer was over the combo box with the button up.
    EXPECT_FALSE(combo->IsReopenAllowed());
    // The block holds for a call from the program as well, not only for clicks.
    combo->OpenList();
    EXPECT_FALSE(combo->IsListOpen());
    rig.Mouse(50, 110, 0);
    EXPECT_TRUE(combo->IsReopenAllowed());

    // The focus going to an unrelated control.
    rig.Click(155, 110);
    ASSERT_TRUE(combo->IsListOpen());
    rig.Click(420, 410);
    EXPECT_FALSE(combo->IsListOpen());
    EXPECT_EQ(other, rig.manager->GetKeyboardFocus());
    // Neither the closed list nor the clicked button may keep the mouse capture.
    EXPECT_EQ(nullptr, rig.manager->GetCaptured());

    // A press on the text opens the list, a press reaching it outside its client area
    // closes it.
    rig.Mouse(50, 110, 0);
    rig.Click(50, 110);
    ASSERT_TRUE(combo->IsListOpen());
    // Sent straight to the combo box in its own coordinates: x of 300 is beyond its width of 150,
    // while y of 5 is within its height of 20.
    GUIEvent outside(EVENT_LBUTTON_DOWN);
    outside.x = 300;
    outside.y = 5;
    combo->HandleEvent(outside);
    EXPECT_FALSE(combo->IsListOpen());
    EXPECT_EQ("item 2", combo->GetTextField()->GetCaption());
}

TEST(ComboBoxTest, EachOpeningOffersTheListAndEachChoiceTakesItOutOfTheTree) {
    ComboRig rig;
    // The pointer is taken once and used in all three rounds: closing takes the list out of the
    // tree but does not replace it.
    CListBox* list = rig.combo->GetDropList();
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        rig.Mouse(50, 110, 0); // over the combo box with the button up: it may open again
        rig.Click(155, 110);
        ASSERT_TRUE(rig.combo->IsListOpen());
        EXPECT_EQ(rig.manager, list->GetParent());
        EXPECT_EQ(list, rig.manager->GetKeyboardFocus());
        rig.notes.clear();
        // The rounds press at 125, 145 and 165, inside the first, second and third row.
        const s16 y = static_cast<s16>(120 + item * 20 + 5);
        rig.Mouse(50, y, 0); // onto the item: a list takes a press only after the pointer came up on it
        rig.Mouse(50, y, 1);
        rig.Mouse(50, y, 0);
        EXPECT_FALSE(rig.combo->IsListOpen());
        EXPECT_EQ(Journal{"a000"}, rig.Selected());
        EXPECT_EQ("item " + std::to_string(item), rig.combo->GetTextField()->GetCaption());
        EXPECT_EQ(nullptr, list->GetParent());
        EXPECT_EQ(rig.combo, rig.manager->GetKeyboardFocus());
    }
}

TEST(ComboBoxTest, AClickElsewhereWhileTheListIsOpenLeavesTheFocusThereAlone) {
    ComboRig rig;
    auto* other = new CButton(400, 400, 80, 30, "Other", 3, 0);
    rig.page->AddChild(other);
    rig.Click(155, 110);
    ASSERT_TRUE(rig.combo->IsListOpen());
    // Created once the list is open, so that it follows only the focus changes set off by the
    // click on the other button.
    FocusStory story(rig.manager);
    // The list's loss closes it, and closing gives the focus to the combo box, inside
    // the change that the click started.
    rig.Click(420, 410);
    EXPECT_FALSE(rig.combo->IsListOpen());
    EXPECT_EQ(other, rig.manager->GetKeyboardFocus());
    // Exactly one component may carry the focus flag at the end, even though the combo box was
    // given the focus on the way.
    EXPECT_EQ(std::vector<CComponent*>{other}, rig.Flagged());
    EXPECT_FALSE(rig.combo->HasFocus());
    EXPECT_EQ(Journal{}, story.Faults());
}

TEST(ComboBoxTest, ADisabledComboBoxNeitherOpensNorChooses) {
    ComboRig rig;
    CComboBox* combo = rig.combo;
    combo->Enable(false);
    // The pointer comes over the combo box with the button up, so a refusal to open can only come
    // from its being disabled.
    rig.Mouse(50, 110, 0);
    for (s16 x : {50, 155}) { // the text, the button
        SCOPED_TRACE(x);
        rig.Click(x, 110);
        EXPECT_FALSE(combo->IsListOpen());
    }
    combo->OpenList();
    EXPECT_FALSE(combo->IsListOpen());
    rig.Click(50, 120 + 2 * 20 + 5); // where the list's third item would be
    EXPECT_EQ(Journal{}, rig.Selected());
    EXPECT_EQ("", combo->GetTextField()->GetCaption());

    // Disabled while open, the list goes at once.
    combo->Enable(true);
    // Meets the condition for opening again, so the next click tests the enabled state and nothing
    // else.
    rig.Mouse(50, 110, 0);
    rig.Click(50, 110);
    ASSERT_TRUE(combo->IsListOpen());
    combo->Enable(false);
    EXPECT_FALSE(combo->IsListOpen());
    EXPECT_EQ(1u, rig.manager->GetChildren().size()); // the page alone
    rig.Click(50, 120 + 2 * 20 + 5);
    EXPECT_EQ(Journal{}, rig.Selected());
}

TEST(ComboBoxTest, DeletingThePageTakesTheOpenListAlong) {
    ComboRig rig;
    rig.Click(155, 110);
    CListBox* list = rig.combo->GetDropList();
    ASSERT_EQ(rig.manager, list->GetParent());
    // The list hangs on the root and not on the page, so ownership alone would leave it behind.
    // The root has to be empty once the deleted parts are collected.
    rig.manager->DeleteChild(rig.page);
    rig.manager->CollectDeleted();
    ASSERT_EQ(0u, rig.manager->GetChildren().size());
    EXPECT_EQ(nullptr, rig.manager->GetKeyboardFocus());
    // Pointer messages after it reach nothing that is gone.
    rig.Mouse(50, 130, 1);
    rig.Mouse(50, 130, 0);
}

TEST(ComboBoxTest, AComboBoxTakenOutOfTheTreeWithItsListOpenClosesItAtOnce) {
    enum Removed { kItsPage, kItself, kEveryPage };
    struct Row {
        const char* name;
        Removed removed;
    } rows[] = {
        {"its page removed from the root", kItsPage},
        {"the combo box removed from its page", kItself},
        {"every page removed from the root at once", kEveryPage},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Out of the tree the combo box's choices reach its own listeners only.
        Journal heard;
        // Declared before the rig so that it outlives the combo box, which is deleted below with
        // this listener still attached.
        LoggingListener own("combo", &heard);
        ComboRig rig;
        rig.combo->AddListener(&own);
        rig.Click(155, 110);
        ASSERT_TRUE(rig.combo->IsListOpen());
        CListBox* list = rig.combo->GetDropList();
        ASSERT_EQ(list, rig.manager->GetKeyboardFocus());
        // The caller owns what it removed.
        CComponent* removed = rig.page;
        // The page leaves the root in two of the rows, with the combo box still on it. In the
        // other row the page stays, so the combo box has to notice its own removal.
        switch (row.removed) {
            case kItsPage: rig.manager->RemoveChild(rig.page); break;
            case kItself:
                removed = rig.combo;
                rig.page->RemoveChild(rig.combo);
                break;
            case kEveryPage: rig.manager->RemoveAllChildren(); break;
        }
        EXPECT_FALSE(rig.combo->IsListOpen());
        EXPECT_EQ(nullptr, list->GetParent());
        EXPECT_FALSE(list->IsVisible());
        EXPECT_EQ(nullptr, rig.manager->GetKeyboardFocus());
        // Where the list lay, before and after the removed part goes: nothing of it is
        // drawn, updated, reached or chosen any more.
        rig.Click(50, 130);
        // Deletes the page with the combo box on it, or the combo box alone. The list must already
        // be off the root, since it was never part of what was removed.
        delete removed;
        // Only the row that removed the combo box still has a page. The list may not appear in any
        // of them.
        const CGUIElement::ChildList left =
            row.removed == kItself ? CGUIElement::ChildList{rig.page} : CGUIElement::ChildList{};
        EXPECT_EQ(left, rig.manager->GetChildren());
        // A page that stayed took the focus with the press.
        EXPECT_EQ(row.removed == kItself ? rig.page : nullptr, rig.manager->GetKeyboardFocus());
        // An update, a drawing and another click walk the remaining tree, so a leftover pointer to
        // the deleted part would be used here.
        rig.manager->UpdateAll(0.1f);
        rig.manager->Display();
        rig.Click(50, 130);
        EXPECT_EQ(0, std::count(heard.begin(), heard.end(), "combo:" + Hex(NOTIFY_COMBO_SELECTED)));
    }
}

TEST(ComboBoxTest, AComboBoxGoingAfterTheRootThatHeldItsOpenListTouchesNothingFreed) {
    enum Order { kPageRemovedRootEmptied, kPageRemovedRootDestroyed, kListDeletedByTheRoot, kPageRootEmptiedAtOnce };
    struct Row {
        const char* name;
        Order order;
    } rows[] = {
        {"its page removed, the root emptied, then the page deleted", kPageRemovedRootEmptied},
        {"its page removed, the root destroyed, then the page deleted", kPageRemovedRootDestroyed},
        {"the root deleting the open list, then the page", kListDeletedByTheRoot},
        {"a page as the root, destroying its children at once", kPageRootEmptiedAtOnce},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A root of its own: the GUI manager is one per process and cannot be destroyed. A
        // page can be a root too, one that destroys its children without events.
        FocusRoot* focusRoot = row.order == kPageRootEmptiedAtOnce ? nullptr : new FocusRoot;
        // The cast gives both branches one type. The separate focusRoot pointer stays because a
        // CScreen has no focus member for the check below.
        CGUIElement* root = focusRoot ? static_cast<CGUIElement*>(focusRoot) : new CScreen(0, 0, 640, 480, 0);
        auto* page = new CScreen(0, 0, 640, 480, 0);
        root->AddChild(page);
        auto* combo = new CComboBox(10, 100, 150, 200, 0, 9);
        page->AddChild(combo);
        for (int i = 0; i < 5; ++i) combo->AddItem("item " + std::to_string(i), 100 + i);
        // A new combo box opens on a call alone; no pointer message has to come first.
        combo->OpenList();
        CListBox* list = combo->GetDropList();
        ASSERT_EQ(root, list->GetParent());
        if (focusRoot) {
            ASSERT_EQ(list, focusRoot->focus);
        }
        // The sanitizers see the combo box touch a list that the root freed.
        switch (row.order) {
            // Removing the page hands it to the test, so emptying the root does not delete it. It
            // goes last but one, while the root still exists.
            case kPageRemovedRootEmptied:
                root->RemoveChild(page);
                root->DeleteAllChildren(false);
                root->CollectDeleted();
                delete page;
                delete root;
                break;
            // Here the page outlives the root, so the combo box is destroyed when the root that
            // held its list no longer exists.
            case kPageRemovedRootDestroyed:
                root->RemoveChild(page);
                delete root;
                delete page;
                break;
            // The list is freed first, while the combo box is alive and believes it open. The
            // deletion of the page then destroys a combo box whose list is already gone.
            case kListDeletedByTheRoot:
                root->DeleteChild(list);
                root->CollectDeleted();
                root->DeleteChild(page);
                root->CollectDeleted();
                delete root;
                break;
            // Unlike the manager, a page destroys its children here instead of handing them back.
            // Page, combo box and list are gone after the call, so only the root is left to
            // delete.
            case kPageRootEmptiedAtOnce:
                root->RemoveAllChildren();
                EXPECT_EQ(0u, root->GetChildren().size());
                delete root;
                break;
        }
    }
}

TEST(ComboBoxTest, AComboBoxWhoseOpenListTheRootDeletedKeepsItsItemsAndChoice) {
    enum Use { kDisable, kWheel, kCharacter, kAddItem, kClear, kSelect, kClone, kReopen };
    struct Row {
        const char* name;
        Use use;
        // Before it is opened, the combo box is kept from its page's deletion by a listener
        // of its removal and put on another page.
        bool keptFromItsRemoval;
    } rows[] = {
        {"disabled", kDisable, false},
        {"a wheel notch over the combo box", kWheel, false},
        {"a character", kCharacter, false},
        {"an item added", kAddItem, false},
        {"emptied", kClear, false},
        {"another item selected", kSelect, false},
        {"copied", kClone, false},
        {"opened again and a choice made", kReopen, false},
        {"kept from its removal, then an item added", kAddItem, true},
        {"kept from its removal, then opened again and a choice made", kReopen, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ComboRig rig;
        CComboBox* combo = rig.combo;
        if (row.keptFromItsRemoval) {
            // Takes the combo box off its page when the removal is announced, so the deletion of
            // the page passes it by. The listener lives only in this block and is detached before
            // the block ends.
            LoggingListener keeper("keeper", &rig.notes);
            keeper.react = [&](const GUINotify& n) {
                if (n.code == NOTIFY_REMOVED && n.sender == combo) rig.page->RemoveChild(combo);
            };
            combo->AddListener(&keeper);
            rig.manager->DeleteChild(rig.page);
            rig.manager->CollectDeleted();
            combo->RemoveListener(&keeper);
            ASSERT_EQ(nullptr, combo->GetParent());
            // The old page is gone, so the rig gets a new one, which then owns the combo box. The
            // check on the root's children further down relies on this update.
            rig.page = rig.Page();
            rig.page->AddChild(combo);
        }
        // Item 2 is the choice that must survive the loss of the list, in the list's own state as
        // well as in the text field.
        combo->Select(2);
        rig.Mouse(50, 110, 0);
        rig.Click(155, 110);
        ASSERT_TRUE(combo->IsListOpen());
        // The sanitizers see any later use of a list that the root freed.
        rig.manager->DeleteChild(combo->GetDropList());
        rig.manager->CollectDeleted();
        EXPECT_EQ(CGUIElement::ChildList{rig.page}, rig.manager->GetChildren());
        EXPECT_FALSE(combo->IsListOpen());
        // Read only after the call: the call itself must be what touches nothing freed.
        CListBox* list = combo->GetDropList();
        // Drops the announcements of Select(2) and of the opening, so that the counts below belong
        // to the call under test.
        rig.notes.clear();
        switch (row.use) {
            case kDisable:
                combo->Enable(false);
                EXPECT_FALSE(list->IsEnabled());
                break;
            case kWheel: {
                InputMessage wheel;
                wheel.type = kInputWheelUp;
                wheel.x = 50;
                wheel.y = 110;
                rig.manager->OnInput(&wheel);
                // All five items fit, so there is nowhere to scroll. What matters is that the
                // message is handled with a valid list.
                EXPECT_EQ(0u, list->GetTopIndex());
                break;
            }
            case kCharacter: {
                GUIEvent character(EVENT_CHAR);
                character.code = 'a';
                // False means that the character was not consumed.
                EXPECT_FALSE(combo->HandleEvent(character));
                break;
            }
            case kAddItem:
                // The new index is 5, which shows that the five earlier items are still there
                // although their list was freed.
                EXPECT_EQ(5, combo->AddItem("item 5", 105));
                EXPECT_EQ("item 5", combo->GetItemText(5));
                break;
            case kClear:
                combo->Clear();
                EXPECT_EQ(0u, list->GetCount());
                EXPECT_EQ("", combo->GetTextField()->GetCaption());
                break;
            case kSelect:
                combo->Select(3);
                // Two announcements, the same number as for a combo box that never lost its list.
                EXPECT_EQ((Journal{"a000", "a000"}), rig.Selected());
                EXPECT_EQ("item 3", combo->GetTextField()->GetCaption());
                break;
            case kClone: {
                std::unique_ptr<CComboBox> copy(static_cast<CComboBox*>(combo->Clone()));
                EXPECT_EQ(5u, copy->GetDropList()->GetCount());
                EXPECT_EQ(2, copy->GetSelected());
                EXPECT_EQ("item 2", copy->GetTextField()->GetCaption());
                break;
            }
            case kReopen: {
                rig.Mouse(50, 110, 0);
                rig.Click(155, 110);
                ASSERT_TRUE(combo->IsListOpen());
                // The list has to come after the page among the root's children, and only once.
                ASSERT_EQ((CGUIElement::ChildList{rig.page, list}), rig.manager->GetChildren());
                EXPECT_EQ(5u, list->GetCount());
                EXPECT_EQ(2, list->GetSelected());
                // y is 185, in the fourth row, so the choice changes from item 2 to item 3.
                const s16 y = 120 + 3 * 20 + 5;
                rig.Mouse(50, y, 0);
                rig.Mouse(50, y, 1);
                EXPECT_FALSE(combo->IsListOpen());
                EXPECT_EQ(Journal{"a000"}, rig.Selected());
                EXPECT_EQ("item 3", combo->GetTextField()->GetCaption());
                break;
            }
        }
        // Except while it is open the list has no parent, and every one of these uses ends with it
        // closed.
        EXPECT_EQ(nullptr, list->GetParent());
        // What the player chose stays wherever the call itself did not change it.
        if (row.use != kClear && row.use != kSelect && row.use != kReopen) {
            EXPECT_EQ(2, combo->GetSelected());
            EXPECT_EQ("item 2", combo->GetTextField()->GetCaption());
        }
    }
}

TEST(ComboBoxTest, ClosingTheListInsideAModalDialogKeepsTheDialogModal) {
    enum Closing { kChoice, kCloseList, kDisable, kPressOnTheDialog };
    struct Row {
        const char* name;
        Closing closing;
    } rows[] = {
        {"a choice", kChoice},
        {"closed by the program", kCloseList},
        {"the combo box disabled", kDisable},
        {"a press on another control of the dialog", kPressOnTheDialog},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClickRig rig;
        CScreen* page = rig.Page();
        // Placed at x 500, to the right of the dialog, which ends at 400. Only the modal state
        // keeps a click from reaching it.
        auto* under = new CButton(500, 400, 80, 30, "Under", 4, 0);
        page->AddChild(under);
        auto* dialog = new CScreen(0, 0, 400, 480, 0);
        rig.manager->AddChild(dialog);
        auto* combo = new CComboBox(10, 100, 150, 200, 0, 9);
        dialog->AddChild(combo);
        for (int i = 0; i < 5; ++i) combo->AddItem("item " + std::to_string(i), 100 + i);
        auto* other = new CButton(300, 300, 80, 30, "Other", 3, 0);
        dialog->AddChild(other);
        rig.manager->SetModal(dialog);
        rig.Click(155, 110);
        // The open list is a child of the root, outside the dialog, and still has to take input
        // while the dialog is modal.
        ASSERT_TRUE(combo->IsListOpen());
        switch (row.closing) {
            case kChoice: rig.Mouse(50, 120 + 2 * 20 + 5, 1); break;
            case kCloseList: combo->CloseList(); break;
            case kDisable: combo->Enable(false); break;
            case kPressOnTheDialog: rig.Click(310, 310); break;
        }
        EXPECT_FALSE(combo->IsListOpen());
        // Closing must leave the modal state as it was before the opening, neither cleared nor
        // passed to the list or the combo box.
        EXPECT_EQ(dialog, rig.manager->GetModal());
        // The page under the dialog still takes no press.
        CComponent* focus = rig.manager->GetKeyboardFocus();
        // The pointer arrives with the button up before it presses, so a click that changes no
        // focus was stopped by the dialog and not by a missing move.
        rig.Mouse(510, 410, 0);
        rig.Click(510, 410);
        EXPECT_EQ(focus, rig.manager->GetKeyboardFocus());
    }
}

TEST(ComboBoxTest, ClearEnableAndCopy) {
    ComboRig rig;
    rig.combo->Select(2);
    // The caller owns the copy. It is declared after the rig and therefore destroyed before it.
    std::unique_ptr<CComboBox> copy(static_cast<CComboBox*>(rig.combo->Clone()));
    EXPECT_EQ("ComboBox", copy->name);
    // The copy has a list of its own with the same items and choice, so clearing or disabling the
    // original does not reach it.
    EXPECT_NE(rig.combo->GetDropList(), copy->GetDropList());
    EXPECT_EQ(5u, copy->GetDropList()->GetCount());
    EXPECT_EQ(2, copy->GetSelected());
    EXPECT_EQ("item 2", copy->GetTextField()->GetCaption());

    rig.combo->Enable(false);
    // Enabling and disabling pass on to the button and to the list, even while the list is closed
    // and outside the tree.
    EXPECT_FALSE(rig.combo->GetDropButton()->IsEnabled());
    EXPECT_FALSE(rig.combo->GetDropList()->IsEnabled());
    rig.combo->Enable(true);
    EXPECT_TRUE(rig.combo->GetDropButton()->IsEnabled());

    rig.combo->Clear();
    EXPECT_EQ(0u, rig.combo->GetDropList()->GetCount());
    EXPECT_EQ("", rig.combo->GetTextField()->GetCaption());
    // An index without an item gives an empty text and not an error.
    EXPECT_EQ("", rig.combo->GetItemText(0));
}

} // namespace
