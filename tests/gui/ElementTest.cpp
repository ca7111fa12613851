/*
 * Checks the component tree: routing of pointer events, hover, capture, modality, deletion,
 * removal, searching and coordinate conversion. Events enter at the root and pass down through the
 * page to a child, and probe components write what they receive into a journal as label,
 * hexadecimal event type and coordinates. Listeners write notifications into a separate list, and
 * a counter records destroyed probes. Deletion has two steps: a component is first marked and cut
 * off from events, then freed when the root collects.
 */
#include "GUITestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// A root that keeps a keyboard focus, like the GUI manager.
GUIEvent Pointer(u32 type, s32 x, s32 y, u32 buttons = 0) {
    GUIEvent event(type, 0);
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    return event;
}

// A page at the screen's origin (client area from (1, 1): a plain component's border)
// holding two overlapping children "low" and "high" (added later, so on top), and a
// mouse-transparent "glass" over "under".
struct Tree {
    // Children are added from bottom to top, since a later child lies above an earlier one where
    // they overlap.
    Tree() {
        page = Add(&root, "page", 0, 0, 200, 200, 1);
        low = Add(page, "low", 10, 10, 60, 40, 2);
        high = Add(page, "high", 40, 20, 60, 40, 3);
        under = Add(page, "under", 100, 100, 50, 50, 4);
        glass = Add(page, "glass", 100, 100, 50, 50, 5);
        glass->ModifyFlags(FLAG_MOUSE_TRANSPARENT, 0);
    }
    // The parent takes the new component over; the returned pointer is only for the test's use.
    // The probe keeps pointers to the journal and the counter.
    ProbeComponent* Add(CGUIElement* parent, const char* label, s32 x, s32 y, s32 w, s32 h, u32 id) {
        auto* component = new ProbeComponent(label, x, y, w, h, id, &journal, &destroyed);
        parent->AddChild(component);
        return component;
    }

    // The journal and the counter must also come before the root: members are destroyed in reverse
    // order, and the probes still use them while the tree goes down.
    Journal journal;
    int destroyed = 0;
    // Declared before the tree, which tells them of its removal when it goes.
    Journal notes;
    LoggingListener rootListener{"root", &notes}, lowListener{"low", &notes}, highListener{"high", &notes},
        own{"own", &notes};
    FocusRoot root;
    ProbeComponent *page, *low, *high, *under, *glass;
};

// Deriving from Tree gives each test a fresh tree whose members it can name directly.
class TreeFixture : public ::testing::Test, public Tree {};

// Each level subtracts the child's position and border. Screen (51, 31) is (50, 30) in the page,
// and less high's position (40, 20) and border of 1 it is (9, 9). A point on the border goes out
// as a separate frame event in window coordinates, so screen (41, 21) reaches high as (0, 0).
TEST_F(TreeFixture, PointerEventsReachTheTopmostChildInItsOwnCoordinates) {
    struct Row {
        const char* name;
        u32 type;
        s32 x, y;
        bool result;
        Journal delivered;
    };
    const Row rows[] = {
        {"later child wins", EVENT_LBUTTON_DOWN, 51, 31, true, {"page<5,50,30>", "high<5,9,9>"}},
        {"release inside", EVENT_LBUTTON_UP, 51, 31, false, {"page<6,50,30>", "high<6,9,9>"}},
        {"frame press", EVENT_LBUTTON_DOWN, 41, 21, true, {"page<5,40,20>", "high<a,0,0>"}},
        {"frame right press", EVENT_RBUTTON_DOWN, 41, 21, true, {"page<8,40,20>", "high<c,0,0>"}},
        {"frame right release", EVENT_RBUTTON_UP, 41, 21, true, {"page<9,40,20>", "high<d,0,0>"}},
        {"frame release", EVENT_LBUTTON_UP, 41, 21, true, {"page<6,40,20>", "high<b,0,0>"}},
        {"frame move", EVENT_MOUSE_STATE, 41, 21, true, {"page<3,40,20>", "high<7,0,0>", "high<1,0,0>"}},
        {"wheel over a frame is dropped", EVENT_MOUSE_WHEEL, 41, 21, false, {"page<4,40,20>"}},
        {"only the lower child", EVENT_LBUTTON_DOWN, 15, 15, true, {"page<5,14,14>", "low<5,3,3>"}},
        {"transparent child skipped", EVENT_LBUTTON_DOWN, 121, 121, true, {"page<5,120,120>", "under<5,19,19>"}},
        {"nothing under the pointer", EVENT_LBUTTON_DOWN, 300, 300, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new tree for each row keeps hover or capture left by one event from changing the next;
        // the clear drops anything logged while it was built.
        Tree fresh;
        fresh.journal.clear();
        EXPECT_EQ(row.result, fresh.root.HandleEvent(Pointer(row.type, row.x, row.y)));
        EXPECT_EQ(row.delivered, fresh.journal);
        fresh.journal.clear();
    }
}

// The order matters: high hears its leave (2) first, then low gets the move (3) and after it the
// enter (1). The root's listener hears the leave and enter of components two levels below it, so
// these notifications travel up the tree.
TEST_F(TreeFixture, MovingFromOneChildToAnotherLeavesTheFirstBeforeTheSecondHearsTheMove) {
    root.AddListener(&rootListener);
    root.HandleEvent(Pointer(EVENT_MOUSE_STATE, 51, 31));
    EXPECT_TRUE(high->IsMouseOver());
    journal.clear();
    notes.clear();
    high->logEvents = low->logEvents = true;
    // The page also receives the move; silencing it leaves only the two children in the journal.
    page->logEvents = false;
    root.HandleEvent(Pointer(EVENT_MOUSE_STATE, 15, 15));
    EXPECT_EQ((Journal{"high<2,0,0>", "low<3,3,3>", "low<1,3,3>"}), journal);
    EXPECT_FALSE(high->IsMouseOver());
    EXPECT_TRUE(low->IsMouseOver());
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ("root:1001", notes[0]); // high's leave
    EXPECT_EQ("root:1000", notes[1]); // low's enter
    EXPECT_EQ(low, page->GetHoveredChild());
}

// The holder receives events even far outside its area, and the leave is sent once, not again for
// the second event out there.
TEST_F(TreeFixture, TheCaptureHolderGetsEveryPointerEventAfterOneLeave) {
    root.HandleEvent(Pointer(EVENT_MOUSE_STATE, 51, 31));
    high->CaptureMouse();
    EXPECT_EQ(high, root.GetCaptured());
    journal.clear();
    EXPECT_TRUE(root.HandleEvent(Pointer(EVENT_MOUSE_STATE, 300, 300, 1)));
    EXPECT_TRUE(root.HandleEvent(Pointer(EVENT_LBUTTON_UP, 301, 301)));
    // Window coordinates: less the holder's position and the page's client origin.
    EXPECT_EQ((Journal{"high<2,0,0>", "high<3,259,279>", "high<6,260,280>"}), journal);
    journal.clear();
    // Coming back brings a new enter before the move. The enter is in client coordinates, 52 - 1 -
    // 40 - 1 = 10, while the captured move is in window coordinates and so is 1 larger.
    root.HandleEvent(Pointer(EVENT_MOUSE_STATE, 52, 32));
    EXPECT_EQ((Journal{"high<1,10,10>", "high<3,11,11>"}), journal);
}

// The old holder is told of its loss (2011) before the new one hears of its gain (2010), and p1
// names the successor, or is 0 when nobody follows. The root's listener is attached to prove that
// these notifications do not travel up: no "root" entry may appear.
TEST_F(TreeFixture, CaptureChangesAreHeardLocallyByBothHolders) {
    root.AddListener(&rootListener);
    low->AddListener(&lowListener);
    high->AddListener(&highListener);
    low->CaptureMouse();
    high->CaptureMouse();
    EXPECT_EQ(reinterpret_cast<uptr>(high), lowListener.last.p1);
    root.ReleaseCapture();
    EXPECT_EQ((Journal{"low:2010", "low:2011", "high:2010", "high:2011"}), notes);
    EXPECT_EQ(0u, highListener.last.p1);
    EXPECT_EQ(nullptr, root.GetCaptured());
}

// While the dialog is modal, the page does not even see the press. Setting the dialog as its owner
// lifts the block, although the page is not a child of the dialog.
TEST_F(TreeFixture, AModalComponentBlocksUnrelatedTopLevelChildren) {
    ProbeComponent* dialog = Add(&root, "dialog", 300, 300, 50, 50, 9);
    root.SetModal(dialog);
    journal.clear();
    EXPECT_FALSE(root.HandleEvent(Pointer(EVENT_LBUTTON_DOWN, 51, 31)));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(root.HandleEvent(Pointer(EVENT_LBUTTON_DOWN, 310, 310)));
    EXPECT_EQ((Journal{"dialog<5,9,9>"}), journal);
    // A component that belongs to the dialog passes.
    page->SetOwner(dialog);
    EXPECT_FALSE(root.IsBlockedByModal(page));
}

// Lets a test run a lambda as a click handler, since a handler is bound to an object and a member
// function.
struct Deleter {
    std::function<void()> action;
    void OnClick(const GUINotify&) { action(); }
};

// The handler deletes the component whose press is still being handled, so freeing it at once
// would leave the running calls on a dead object. Until the collection the components stay in the
// list but are marked, hidden and disabled, and the focus and hover no longer point at them.
TEST_F(TreeFixture, DeletedComponentsStayUntilCollectedAndThenGoWithTheirChildren) {
    ProbeComponent* inner = Add(low, "inner", 0, 0, 10, 10, 6);
    root.focus = inner;
    Deleter deleter;
    deleter.action = [&] {
        page->DeleteChild(high);
        page->DeleteChild(low);
        page->DeleteChild(low); // twice is ignored
    };
    high->AddHandler(NOTIFY_LBUTTON_DOWN, NotifyHandler(&deleter, &Deleter::OnClick));
    root.HandleEvent(Pointer(EVENT_LBUTTON_DOWN, 51, 31));
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(high->IsDeleted() && low->IsDeleted() && inner->IsDeleted());
    EXPECT_FALSE(high->IsVisible() || high->IsEnabled());
    // Still four, as the two deleted children keep their places until the collection.
    EXPECT_EQ(4u, page->GetChildren().size());
    EXPECT_EQ(nullptr, root.focus);
    EXPECT_EQ(nullptr, page->GetHoveredChild());
    // A deleted child sits in the list but gets no events.
    journal.clear();
    root.HandleEvent(Pointer(EVENT_LBUTTON_DOWN, 51, 31));
    EXPECT_EQ((Journal{"page<5,50,30>"}), journal);

    journal.clear();
    root.CollectDeleted();
    // High, low and low's child inner.
    EXPECT_EQ(3, destroyed);
    EXPECT_EQ((std::vector<CComponent*>{under, glass}), page->GetChildren());
    EXPECT_TRUE(page->GetPendingDeletions().empty());
}

// The capture and the drag belong to a grandchild, so deleting low must look through its whole
// subtree and not just at the component itself.
TEST_F(TreeFixture, DeletionForgetsTheCaptureAndTheDragOfWhatItTakesDown) {
    ProbeComponent* inner = Add(low, "inner", 0, 0, 10, 10, 6);
    inner->CaptureMouse();
    root.SetDragged(inner);
    page->DeleteChild(low);
    EXPECT_EQ(nullptr, root.GetCaptured());
    EXPECT_EQ(nullptr, root.GetDragged());
    root.CollectDeleted();
    // Low and inner.
    EXPECT_EQ(2, destroyed);
    // The pointer still reaches what is left.
    journal.clear();
    EXPECT_TRUE(root.HandleEvent(Pointer(EVENT_LBUTTON_DOWN, 51, 31)));
}

// The root's listener hears the removal before the component's own.
TEST_F(TreeFixture, DeletionTellsTheComponentAndClearsItsListeners) {
    root.AddListener(&rootListener);
    low->AddListener(&own);
    page->DeleteChild(low);
    EXPECT_EQ((Journal{"root:9100", "own:9100"}), notes);
    EXPECT_FALSE(low->HasListener(&own));
    notes.clear();
    // The component still exists, as nothing has been collected. Neither its own listener nor the
    // root's may hear it now, although the root's is still attached.
    low->Notify(NOTIFY_CLICKED);
    EXPECT_TRUE(notes.empty());
}

// The nested delete arrives while the outer one is still sending its notification. It must find
// the component already marked, or the notification would repeat without end and the child would
// be queued twice.
TEST_F(TreeFixture, AListenerThatDeletesTheChildAgainWhileItsRemovalIsToldDeletesItOnce) {
    root.AddListener(&rootListener);
    rootListener.react = [&](const GUINotify& n) {
        if (n.code == NOTIFY_REMOVED) page->DeleteChild(low);
    };
    page->DeleteChild(low);
    // Switches the reaction off so that the collection cannot run it.
    rootListener.react = nullptr;
    EXPECT_EQ((Journal{"root:9100"}), notes);
    EXPECT_EQ(std::vector<CComponent*>{low}, page->GetPendingDeletions());
    root.CollectDeleted();
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ((std::vector<CComponent*>{high, under, glass}), page->GetChildren());
}

// Passing true spares the visible children, high and under.
TEST_F(TreeFixture, DeleteAllChildrenCanTakeOnlyTheHiddenOnes) {
    low->SetVisible(false);
    glass->SetVisible(false);
    page->DeleteAllChildren(true);
    root.CollectDeleted();
    EXPECT_EQ(2, destroyed);
    EXPECT_EQ((std::vector<CComponent*>{high, under}), page->GetChildren());
}

// Deleting low hides its whole branch from the search at once, before any collection, so inner is
// no longer found either.
TEST_F(TreeFixture, FindChildByIdSearchesDepthFirstAndSkipsDeletedChildren) {
    ProbeComponent* inner = Add(low, "inner", 0, 0, 10, 10, 42);
    EXPECT_EQ(inner, root.FindChildById(42));
    EXPECT_EQ(high, root.FindChildById(3));
    EXPECT_EQ(nullptr, root.FindChildById(77));
    page->DeleteChild(low);
    EXPECT_EQ(nullptr, root.FindChildById(42));
    EXPECT_EQ(nullptr, root.FindChildById(2));
}

// Unlike deletion, removal takes the child out of the list at once and queues nothing, but the
// root must forget the focus and the capture just the same.
TEST_F(TreeFixture, RemovingAChildDetachesItWithoutDeletingIt) {
    root.focus = low;
    low->CaptureMouse();
    page->RemoveChild(low);
    EXPECT_EQ(nullptr, root.focus);
    EXPECT_EQ(nullptr, root.GetCaptured());
    EXPECT_EQ(nullptr, low->GetParentComponent());
    EXPECT_EQ(3u, page->GetChildren().size());
    // A removed child belongs to the caller. This owner is a local, so it goes before the
    // fixture's journal and counter, which the child still uses.
    std::unique_ptr<CComponent> owned(low);
    root.CollectDeleted();
    EXPECT_EQ(0, destroyed);
}

// Removal must clear what the root and the old parent remember about anything inside the detached
// branch, not just about its top. Otherwise they would point into a tree that the caller is free
// to delete.
TEST(ElementTest, ADetachedChildIsATreeOfItsOwnAndTheRootForgetsWhatLiesInIt) {
    enum Removal { kRemoveChild, kRemoveAllChildren };
    struct Row {
        const char* name;
        Removal removal;
        bool pageGoes; // else "low" goes, from the page
    } rows[] = {
        {"a child of a page", kRemoveChild, false},
        {"a page from the root", kRemoveChild, true},
        {"every page from the root", kRemoveAllChildren, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree tree;
        ProbeComponent* inner = tree.Add(tree.low, "inner", 0, 0, 10, 10, 6);
        // The casts give both branches of the conditional a common type.
        CGUIElement* from = row.pageGoes ? static_cast<CGUIElement*>(&tree.root) : tree.page;
        CComponent* goes = row.pageGoes ? static_cast<CComponent*>(tree.page) : tree.low;
        // The focus, the capture, the drag and the modal all lie below what goes.
        tree.root.focus = inner;
        inner->CaptureMouse();
        tree.root.SetDragged(inner);
        from->SetModal(inner);
        if (row.removal == kRemoveChild)
            from->RemoveChild(goes);
        else
            from->RemoveAllChildren();
        EXPECT_EQ(nullptr, goes->GetParent());
        // A component without a parent is its own root, and what lies below it must follow to the
        // same answer.
        EXPECT_EQ(goes, goes->GetRoot());
        EXPECT_EQ(goes, inner->GetRoot());
        EXPECT_EQ(nullptr, tree.root.focus);
        EXPECT_EQ(nullptr, tree.root.GetCaptured());
        EXPECT_EQ(nullptr, tree.root.GetDragged());
        EXPECT_EQ(nullptr, from->GetModal());
        EXPECT_FALSE(from->Contains(inner));
        // Nothing else owns the detached branch now. It has to go while the tree's journal and
        // counter still exist.
        delete goes;
    }
}

TEST_F(TreeFixture, DestroyingAPageDestroysItsSubtree) {
    Add(low, "inner", 0, 0, 10, 10, 6);
    root.RemoveChild(page);
    delete page;
    // The page, its four children and inner.
    EXPECT_EQ(6, destroyed);
}

// The point is in client coordinates of the element asked. (45, 25) is (4, 4) inside high and hits
// inner; (90, 50) is (49, 29), beyond inner, so high itself is the deepest hit.
TEST_F(TreeFixture, ChildFromPointCanRecurseToTheDeepestHit) {
    ProbeComponent* inner = Add(high, "inner", 0, 0, 10, 10, 6);
    EXPECT_EQ(page, root.ChildFromPoint(POINT{51, 31}, false, true));
    // In the page's client coordinates: high at (40, 20), its client from (1, 1).
    EXPECT_EQ(inner, page->ChildFromPoint(POINT{45, 25}, true, true));
    EXPECT_EQ(high, page->ChildFromPoint(POINT{90, 50}, true, true));
    // With the last argument false, a mouse-transparent child counts as a hit, so glass is found
    // above under.
    EXPECT_EQ(glass, page->ChildFromPoint(POINT{120, 120}, false, false));
}

// Converting from the screen subtracts the position and border of each ancestor on the way down.
TEST_F(TreeFixture, CoordinateConversionsFollowTheParentChain) {
    ProbeComponent* inner = Add(high, "inner", 5, 6, 10, 10, 6);
    POINT point = {100, 100};
    CGUIElement::ScreenToClient(point, inner);
    // inner (5, 6) + origin 1, high (40, 20) + 1, page (0, 0) + 1.
    EXPECT_EQ(100 - 6 - 41 - 1, point.x);
    EXPECT_EQ(100 - 7 - 21 - 1, point.y);
    point = POINT{100, 100};
    CGUIElement::ScreenToWindow(point, inner);
    // Window coordinates start at the component's outer corner, so inner's own border is not
    // subtracted: 53 here against 52 for the client area.
    EXPECT_EQ(100 - 5 - 41 - 1, point.x);
    point = POINT{0, 0};
    CGUIElement::ClientToScreen(point, inner);
    EXPECT_EQ(45, point.x);
    EXPECT_EQ(26, point.y);
}

} // namespace
