/*
 * Checks how a component turns input events into notifications and focus changes, and how its
 * borders, colours, saved properties and copies behave. The fixture tests use a small tree of
 * root, page and component, with one listener on the root and one on the component. Both listeners
 * write to the same journal, so comparing it with an expected list checks the order as well as the
 * content. The table of events builds a new tree for each row, because focus, dragging and
 * deletion would otherwise carry over. Later tests build their own components and read the results
 * through getters.
 */
#include "GUITestSupport.h"
#include "quellax/core/XML.h"
#include <gtest/gtest.h>

namespace {

// A component inside a page on a focus-keeping root; the root's listeners log as
// "root:CODE", the component's own as "own:CODE".
struct ComponentRig {
    // The rig creates the page and the component with new but never deletes them: AddChild hands
    // them to the tree, which destroys them when root goes.
    ComponentRig() : rootListener("root", &notes), ownListener("own", &notes) {
        page = new ProbeComponent("page", 0, 0, 300, 300, 1, nullptr);
        root.AddChild(page);
        component = new ProbeComponent("c", 10, 10, 100, 100, 2, nullptr);
        page->AddChild(component);
        root.AddListener(&rootListener);
        component->AddListener(&ownListener);
    }

    // Declared before the tree, which tells them of its removal when it goes.
    Journal notes;
    LoggingListener rootListener, ownListener;
    FocusRoot root;
    ProbeComponent* page;
    ProbeComponent* component;
};

// Having the rig as a base class gives each test a new tree and lets the test body use its members
// by name. The same struct can still be built as a local variable, which the table test below
// relies on.
class ComponentFixture : public ::testing::Test, public ComponentRig {};

// Sends one event per row and compares three results: what the listeners heard, what HandleEvent
// returned and who holds the focus. The three are independent: a left press over a child still
// notifies both listeners, yet returns false and leaves the focus alone.
TEST_F(ComponentFixture, EventsBecomeNotificationsAndFocusByTheTable) {
    enum Child { kNoChild, kTransparentChild };
    struct Row {
        const char* name;
        u32 type;
        u32 buttons;
        u32 flags;
        Child child;
        Journal heard;
        bool result;
        bool focused;
    };
    // The plain move is the one row with two notifications, and both listeners hear 1000 before
    // either hears 1004. Wherever both listeners are told, the root's entry comes first.
    const Row rows[] = {
        {"left press", EVENT_LBUTTON_DOWN, 1, 0, kNoChild, {"root:1003", "own:1003"}, true, true},
        {"left press without click focus", EVENT_LBUTTON_DOWN, 1, FLAG_NO_CLICK_FOCUS, kNoChild,
         {"root:1003", "own:1003"}, true, false},
        {"left press over a child", EVENT_LBUTTON_DOWN, 1, 0, kTransparentChild, {"root:1003", "own:1003"}, false,
         false},
        {"left press while dragging", EVENT_LBUTTON_DOWN, 1, FLAG_DRAGGING, kNoChild, {}, false, false},
        {"left press while disabled", EVENT_LBUTTON_DOWN, 1, FLAG_DISABLED, kNoChild, {}, false, false},
        {"left press once deleted", EVENT_LBUTTON_DOWN, 1, FLAG_DELETED, kNoChild, {}, false, false},
        {"left release", EVENT_LBUTTON_UP, 0, 0, kNoChild, {"root:1002", "own:1002"}, false, false},
        {"right press", EVENT_RBUTTON_DOWN, 2, 0, kNoChild, {"root:1006", "own:1006"}, false, true},
        {"right press over a child", EVENT_RBUTTON_DOWN, 2, 0, kTransparentChild, {"root:1006", "own:1006"}, false,
         false},
        {"right release", EVENT_RBUTTON_UP, 0, 0, kNoChild, {"root:1005", "own:1005"}, false, false},
        {"move enters first", EVENT_MOUSE_STATE, 0, 0, kNoChild, {"root:1000", "own:1000", "root:1004", "own:1004"},
         false, false},
        {"move while dragging", EVENT_MOUSE_STATE, 0, FLAG_DRAGGING, kNoChild, {}, false, false},
        {"frame move with a button", EVENT_NC_MOUSE_STATE, 1, 0, kNoChild, {"root:1000", "own:1000"}, false, true},
        {"frame move, no click focus", EVENT_NC_MOUSE_STATE, 1, FLAG_NO_CLICK_FOCUS, kNoChild,
         {"root:1000", "own:1000"}, false, false},
        {"frame move starts a drag", EVENT_NC_MOUSE_STATE, 1, FLAG_DRAGGABLE, kNoChild, {"root:1000", "own:1000"},
         true, true},
        {"key down", EVENT_KEY_DOWN, 0, 0, kNoChild, {"root:1100", "own:1100"}, false, false},
        {"key up", EVENT_KEY_UP, 0, 0, kNoChild, {"root:1101", "own:1101"}, false, false},
        {"character", EVENT_CHAR, 0, 0, kNoChild, {"root:1102", "own:1102"}, false, false},
        {"key while disabled", EVENT_KEY_DOWN, 0, FLAG_DISABLED, kNoChild, {}, false, false},
        {"focus lost is local", EVENT_FOCUS_LOST, 0, 0, kNoChild, {"own:2000"}, false, false},
        {"focus gained says nothing", EVENT_FOCUS_GAINED, 0, 0, kNoChild, {}, false, false},
        {"wheel says nothing", EVENT_MOUSE_WHEEL, 0, 0, kNoChild, {}, false, false},
        {"resize while disabled", EVENT_RESIZE, 0, FLAG_DISABLED, kNoChild, {}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ComponentRig fixture;
        // The child covers (0, 0) to (20, 20) of the component, so the event at (5, 5) lies over
        // it. Even though the child lets the mouse through, the rows expect its presence to keep a
        // press from giving the component the focus.
        if (row.child == kTransparentChild) {
            auto* child = new ProbeComponent("child", 0, 0, 20, 20, 3, nullptr);
            child->ModifyFlags(FLAG_MOUSE_TRANSPARENT, 0);
            fixture.component->AddChild(child);
        }
        if (row.flags & FLAG_DELETED) {
            // Taken down as the tree does it, so that its page still destroys it.
            fixture.page->DeleteChild(fixture.component);
            // Clearing the journal after the deletion leaves only what the event itself causes, so
            // the empty list in the row speaks about HandleEvent alone.
            fixture.notes.clear();
        } else {
            // The first argument holds the bits to add, so a row with flags 0 tests the component
            // just as the rig built it.
            fixture.component->ModifyFlags(row.flags, 0);
        }
        GUIEvent event(row.type, 0);
        event.x = 5;
        event.y = 5;
        event.buttons = row.buttons;
        event.code = 0x39;
        // The resize row sends 50 by 50 in place of the pointer position. It expects true although
        // the component is disabled, while a press or a key in that state returns false.
        if (row.type == EVENT_RESIZE) event.x = event.y = 50;
        EXPECT_EQ(row.result, fixture.component->HandleEvent(event));
        EXPECT_EQ(row.heard, fixture.notes);
        // Where no focus is expected the root must hold null, so a focus that landed on the page
        // or on the child would fail the row too.
        EXPECT_EQ(row.focused ? fixture.component : nullptr, fixture.root.focus);
        // One row gets here: a frame move with the button held on a draggable component. It must
        // both register the component as the root's dragged element and set its dragging flag, the
        // same flag that makes the dragging rows above ignore presses and moves.
        if (row.flags == FLAG_DRAGGABLE) {
            EXPECT_EQ(fixture.component, fixture.root.GetDragged());
            EXPECT_TRUE(fixture.component->GetFlags() & FLAG_DRAGGING);
        }
    }
}

// A press passes the pointer position, the buttons and the event's value, in that order, as the
// four parameters: 7, 8, 1 and 4 here. A key event passes its code as the first one.
TEST_F(ComponentFixture, NotificationsCarryThePointerAndTheKey) {
    GUIEvent press(EVENT_LBUTTON_DOWN, 0);
    press.x = 7;
    press.y = 8;
    press.buttons = 1;
    press.value = 4;
    component->HandleEvent(press);
    // This refers to the listener's latest notification rather than to a copy, so the checks on
    // the press have to come before the key event is sent.
    const GUINotify& heard = ownListener.last;
    EXPECT_EQ(component, heard.sender);
    EXPECT_EQ(2u, heard.senderId);
    EXPECT_EQ((std::vector<uptr>{7, 8, 1, 4}), (std::vector<uptr>{heard.p1, heard.p2, heard.p3, heard.p4}));
    GUIEvent key(EVENT_KEY_DOWN, 0);
    key.code = 0x1C;
    component->HandleEvent(key);
    EXPECT_EQ(0x1Cu, ownListener.last.p1);
}

// A move reaches the component's handler and its own listener but not the root's listener, hence
// the single journal entry.
TEST_F(ComponentFixture, MovingIsHeardOnlyByTheComponentItself) {
    struct Recorder {
        std::vector<uptr> moves;
        // Two values are stored per call, so finding exactly 33 and 44 also proves that the
        // handler ran once.
        void OnMoved(const GUINotify& n) {
            moves.push_back(n.p1);
            moves.push_back(n.p2);
        }
    } recorder;
    component->AddHandler(NOTIFY_MOVED, NotifyHandler(&recorder, &Recorder::OnMoved));
    component->SetPosition(33, 44);
    EXPECT_EQ((Journal{"own:9000"}), notes);
    EXPECT_EQ((std::vector<uptr>{33, 44}), recorder.moves);
    EXPECT_EQ(33, component->GetPosition().x);
}

// A handler is identified by its object and its method together. Of the four registrations only
// the second repeats both, so one notification leads to three calls: two different methods on
// counter and one on second.
TEST_F(ComponentFixture, AHandlerRegisteredTwiceIsCalledOnce) {
    struct Counter {
        int calls = 0, others = 0;
        void OnClick(const GUINotify&) { ++calls; }
        void OnOther(const GUINotify&) { ++others; }
    } counter, second;
    component->AddHandler(NOTIFY_CLICKED, NotifyHandler(&counter, &Counter::OnClick));
    component->AddHandler(NOTIFY_CLICKED, NotifyHandler(&counter, &Counter::OnClick));
    component->AddHandler(NOTIFY_CLICKED, NotifyHandler(&counter, &Counter::OnOther));
    component->AddHandler(NOTIFY_CLICKED, NotifyHandler(&second, &Counter::OnClick));
    component->Notify(NOTIFY_CLICKED);
    EXPECT_EQ(1, counter.calls);
    EXPECT_EQ(1, counter.others);
    EXPECT_EQ(1, second.calls);
    // Root listeners, then the callbacks, then the component's listeners.
    EXPECT_EQ((Journal{"root:3000", "own:3000"}), notes);
}

TEST_F(ComponentFixture, HidingDropsTheFocusAndCaptureHeldInsideButDisablingKeepsTheFocus) {
    auto* child = new ProbeComponent("child", 0, 0, 20, 20, 3, nullptr);
    component->AddChild(child);
    child->Focus();
    EXPECT_EQ(child, root.focus);
    // Disabling keeps the focus where it is, even on the very component that holds it; the capture
    // checks further down expect the opposite for the mouse.
    child->Enable(false);
    EXPECT_EQ(child, root.focus);
    child->Enable(true);
    child->CaptureMouse();
    // The page is two levels above the child that holds both focus and capture, so hiding has to
    // release what any descendant holds, not just what the hidden component holds itself.
    page->SetVisible(false);
    EXPECT_EQ(nullptr, root.focus);
    EXPECT_EQ(nullptr, root.GetCaptured());
    page->SetVisible(true);
    // Hiding released the capture, so it is taken again. This time the child's parent is disabled,
    // and that too must release a capture held below it.
    child->CaptureMouse();
    component->Enable(false);
    EXPECT_EQ(nullptr, root.GetCaptured());
    // A component that is not attached, or disabled, does not take the focus.
    component->Focus();
    EXPECT_EQ(nullptr, root.focus);
    // Built on the stack because no tree will own it. With no parent it can reach no root, so
    // root.focus must stay null.
    ProbeComponent loose("loose", 0, 0, 10, 10, 9, nullptr);
    loose.Focus();
    EXPECT_EQ(nullptr, root.focus);
}

// The relation runs upwards only: button is related to page, but page is not related to button. An
// owner counts like a parent, so popupItem reaches page through popup, its owner button and then
// panel. A component is related to itself, and nothing is related to null.
TEST(ComponentTest, IsRelatedToFollowsParentsAndOwners) {
    CGUIElement root;
    auto* page = new CComponent(0, 0, 100, 100, 1);
    auto* panel = new CComponent(0, 0, 50, 50, 2);
    auto* button = new CComponent(0, 0, 10, 10, 3);
    auto* popup = new CComponent(0, 0, 10, 10, 4);
    auto* popupItem = new CComponent(0, 0, 5, 5, 5);
    auto* stranger = new CComponent(0, 0, 5, 5, 6);
    root.AddChild(page);
    page->AddChild(panel);
    panel->AddChild(button);
    root.AddChild(popup);
    popup->AddChild(popupItem);
    popup->SetOwner(button);
    root.AddChild(stranger);
    struct Row {
        CComponent* component;
        CComponent* other;
        bool related;
    } rows[] = {
        {button, nullptr, false},  {button, button, true},  {button, page, true},     {page, button, false},
        {popup, button, true},     {popupItem, button, true}, {popupItem, page, true}, {stranger, page, false},
        {popupItem, popup, true},
    };
    for (const Row& row : rows) {
        // Packs both IDs into one number for the failure message: popupItem (5) against button (3)
        // shows as 53, and button against null as 30.
        SCOPED_TRACE(row.component->GetID() * 10 + (row.other ? row.other->GetID() : 0));
        EXPECT_EQ(row.related, row.component->IsRelatedTo(row.other));
    }
}

// The client rectangle is measured from its own origin, so its right and bottom are a width and a
// height. The sunken edge takes two pixels from each side of 100 by 50: the origin is (2, 2) and
// the client area 96 by 46.
TEST(ComponentTest, PlainBordersAndClientSize) {
    struct Row {
        u32 edge;
        RECT client;
    } rows[] = {
        {0, {1, 1, 99, 49}},
        {EDGE_THIN, {1, 1, 99, 49}},
        {EDGE_SUNKEN, {2, 2, 98, 48}},
        {EDGE_RAISED | EDGE_THIN, {1, 1, 99, 49}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edge);
        ProbeComponent component("c", 0, 0, 100, 50, 1, nullptr);
        component.SetEdge(row.edge);
        RECT client;
        component.GetClientRect(client);
        POINT origin;
        component.GetClientOrigin(origin);
        EXPECT_EQ(row.client.left, origin.x);
        EXPECT_EQ(row.client.top, origin.y);
        EXPECT_EQ(row.client.right - row.client.left, client.right);
        EXPECT_EQ(row.client.bottom - row.client.top, client.bottom);
        // Setting the client size adds the border on both sides again. With the sunken edge, 40 by
        // 20 gives an outer size of 44 by 24.
        component.SetClientSize(40, 20);
        EXPECT_EQ(40 + 2 * row.client.left, component.GetWidth());
        EXPECT_EQ(20 + 2 * row.client.top, component.GetHeight());
    }
}

// Index 30 is the last one that is stored. Index 31 and the negative index must be rejected on
// writing and on reading, or they would touch memory outside the table.
TEST(ComponentTest, ColoursOutsideTheTableReadZeroAndAreNotStored) {
    CComponent component(1);
    component.SetColor(30, 0xFF112233);
    component.SetColor(31, 0xFFFFFFFF);
    component.SetColor(-1, 0xFFFFFFFF);
    EXPECT_EQ(0xFF112233u, component.GetColor(30));
    EXPECT_EQ(0u, component.GetColor(31));
    EXPECT_EQ(0u, component.GetColor(-1));
}

TEST(ComponentTest, PropertiesRoundTripAndKeepAnExistingClass) {
    CComponent source(-10, 20, 30, 40, "Hello", 7);
    source.ModifyEdge(EDGE_SUNKEN, 0);
    source.ModifyStyle(0x5, 0);
    source.ModifyFlags(FLAG_TABSTOP, 0);
    source.SetTextAlignment(ALIGN_LEFT | ALIGN_TOP);
    CXMLElement element("Component", "");
    // The class name is set before saving, because SaveProperties must fill it in only where it is
    // absent. The fresh element further down covers the other case and receives "Component".
    element.SetAttribute("Class", "Button");
    source.SaveProperties(element);
    EXPECT_EQ("Button", element.GetAttribute("Class"));
    // Coordinates are written as signed decimal text, which is what lets -10 come back unchanged.
    EXPECT_EQ("-10", element.GetAttribute("X"));

    CComponent loaded(0);
    loaded.LoadProperties(element);
    EXPECT_EQ(-10, loaded.GetPosition().x);
    EXPECT_EQ(20, loaded.GetPosition().y);
    EXPECT_EQ(30, loaded.GetWidth());
    EXPECT_EQ(40, loaded.GetHeight());
    EXPECT_EQ("Hello", loaded.GetCaption());
    EXPECT_EQ(7u, loaded.GetID());
    EXPECT_EQ(u32(EDGE_SUNKEN), loaded.GetEdge());
    EXPECT_EQ(0x5u, loaded.GetStyle());
    EXPECT_EQ(u32(FLAG_TABSTOP), loaded.GetFlags());
    EXPECT_EQ(u32(ALIGN_LEFT | ALIGN_TOP), loaded.GetTextAlignment());

    CXMLElement fresh("Component", "");
    loaded.SaveProperties(fresh);
    EXPECT_EQ("Component", fresh.GetAttribute("Class"));

    // Loading replaces rather than merges: a missing attribute reads as zero. The width 5, the ID
    // 9 and the tab stop flag of sparse are therefore all lost, although the element mentions
    // nothing but a caption.
    CXMLElement captionOnly("Component", "");
    captionOnly.SetAttribute("Caption", "Only");
    CComponent sparse(5, 5, 5, 5, 9);
    sparse.ModifyFlags(FLAG_TABSTOP, 0);
    sparse.LoadProperties(captionOnly);
    EXPECT_EQ(0, sparse.GetWidth());
    EXPECT_EQ(0u, sparse.GetID());
    EXPECT_EQ(0u, sparse.GetFlags());
    EXPECT_EQ(0u, sparse.GetTextAlignment());
    EXPECT_EQ("Only", sparse.GetCaption());
}

TEST(ComponentTest, CloningGivesAPlainDetachedCopy) {
    CGUIElement root;
    auto* page = new CComponent(0, 0, 100, 100, 1);
    root.AddChild(page);
    auto* child = new CComponent(3, 4, 10, 10, "x", 2);
    page->AddChild(child);
    // The caller owns the clone. It must not be linked to the page of its source, because the
    // unique_ptr destroys it separately from the tree.
    std::unique_ptr<IObject> clone(child->Clone());
    auto* copy = static_cast<CComponent*>(clone.get());
    EXPECT_EQ("Component", copy->name);
    EXPECT_EQ(nullptr, copy->GetParent());
    EXPECT_EQ(nullptr, copy->GetParentComponent());
    EXPECT_EQ("x", copy->GetCaption());
    EXPECT_EQ(3, copy->GetPosition().x);
}

} // namespace
