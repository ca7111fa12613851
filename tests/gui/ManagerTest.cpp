/*
 * Drives the process's one GUI manager with input messages and focus calls, and compares what
 * components and listeners log with expected journals. Each test builds a rig that hands the
 * manager its fakes and, when it goes, empties the manager and resets its input switches and
 * buttons, so a table row can start afresh with a new rig. DeleteChild and CloseById leave an
 * object alive until Display or CollectDeleted, while RemoveAllChildren on a page destroys at
 * once. A listener or fake declared after the rig dies before it, so it must be detached or
 * unregistered first.
 */
#include "ManagerRig.h"
#include "support/FakePlugins.h"
#include "quellax/gui/Button.h"
#include <gtest/gtest.h>

namespace {

// The probe covers the whole 640 by 480 screen, so mouse messages inside it land on the probe.
// Destruction runs from this destructor's body to events and only then to ~ManagerRig, which takes
// the probe down.
struct ProbeRig : ManagerRig {
    Journal events;
    ProbeComponent* probe;
    ProbeRig() {
        probe = new ProbeComponent("p", 0, 0, 640, 480, 1, &events);
        manager->AddChild(probe);
        // Drops whatever the probe logged while it was being added, so the journal holds only what
        // a test causes.
        events.clear();
    }
    // The journal goes before the manager empties itself.
    ~ProbeRig() { probe->journal = nullptr; }
};

// A message carries the buttons' full state, and presses and releases come from comparing it with
// the state before. Old 1 and new 2 differ in both bits: left up (6), right down (8), then the
// move (3). A message at 50,60 is expected as 49,59, one less on each axis.
TEST(GUIManagerTest, InputMessagesBecomeEventsAndButtonChangesDeriveClicks) {
    struct Row {
        const char* name;
        // The state to compare with, set up by a separate mouse message before the row's own.
        u32 oldButtons;
        InputMessage message;
        bool focused;
        Journal events;
    };
    auto mouse = [](u32 type, s16 x, s16 y, u32 buttons) {
        InputMessage m;
        m.type = type;
        m.x = x;
        m.y = y;
        m.buttons = buttons;
        return m;
    };
    // The word lands in the field that mouse messages use for buttons. The rows passing 2 expect a
    // single key event, so it must not be taken for a right press.
    auto key = [](u32 type, u32 word) {
        InputMessage m;
        m.type = type;
        m.buttons = word;
        m.key = 0x1E;
        return m;
    };
    InputMessage character;
    character.type = kInputCharacter;
    character.buttons = 0x10041;
    // The 30 follows a new left press that finds the probe without the focus, and comes ahead of
    // the remaining events. The last row has a button down but an unhandled type, so no event is
    // derived from it.
    const Row rows[] = {
        {"move", 0, mouse(kInputMouse, 50, 60, 0), false, {"p<3,49,59>"}},
        {"left press before the move, taking the focus", 0, mouse(kInputMouse, 50, 60, 1), false,
         {"p<5,49,59>", "p<30,0,0>", "p<3,49,59>"}},
        {"left release before the move", 1, mouse(kInputMouse, 50, 60, 0), false, {"p<6,49,59>", "p<3,49,59>"}},
        {"both pressed: left first", 0, mouse(kInputMouse, 50, 60, 3), false,
         {"p<5,49,59>", "p<30,0,0>", "p<8,49,59>", "p<3,49,59>"}},
        {"left up, right down", 1, mouse(kInputMouse, 50, 60, 2), false, {"p<6,49,59>", "p<8,49,59>", "p<3,49,59>"}},
        {"wheel", 0, mouse(kInputWheelDown, 50, 60, 0), false, {"p<4,49,59>"}},
        {"key without focus", 0, key(kInputKeyDown, 0), false, {}},
        {"key to the focus", 0, key(kInputKeyDown, 2), true, {"p<20,0,0>"}},
        {"key up to the focus", 0, key(kInputKeyUp, 2), true, {"p<21,0,0>"}},
        {"character", 0, character, true, {"p<22,0,0>"}},
        {"other type", 0, mouse(5, 50, 60, 1), false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProbeRig rig;
        // Must come before the clear below: with an old state of 1 this is itself a left press,
        // which logs events and gives the probe the focus.
        rig.Mouse(1, 1, row.oldButtons);
        if (row.focused) rig.probe->Focus();
        rig.events.clear();
        // The result is true for rows without any event too, such as a key that no component has
        // the focus for.
        EXPECT_TRUE(rig.manager->OnInput(&row.message));
        EXPECT_EQ(row.events, rig.events);
    }
}

TEST(GUIManagerTest, EventFieldsFromInputMessages) {
    ProbeRig rig;
    GUINotify heard;
    LoggingListener own("own", &rig.notes);
    rig.probe->AddListener(&own);
    InputMessage wheel;
    wheel.type = kInputWheelUp;
    wheel.x = 5;
    wheel.y = 6;
    rig.manager->OnInput(&wheel);
    // Key and character messages go to the focus holder, so without this the listener would not
    // hear the two values checked below.
    rig.probe->Focus();
    InputMessage keyDown;
    keyDown.type = kInputKeyDown;
    keyDown.key = 0x2A;
    rig.manager->OnInput(&keyDown);
    EXPECT_EQ(0x2Au, own.last.p1);
    InputMessage character;
    character.type = kInputCharacter;
    // The upper half is filled on purpose: of 0xABCD0041 only 0x41 may arrive in p1.
    character.buttons = 0xABCD0041;
    rig.manager->OnInput(&character);
    EXPECT_EQ(0x41u, own.last.p1);
    rig.probe->RemoveListener(&own);
}

// A press that arrives while input is off or blocked must not be remembered. Had the manager
// stored the 1, the identical second message would show no change and the 5 and 30 would be
// absent.
TEST(GUIManagerTest, InputOffAndInputBlockedKeepTheOldButtonState) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        ProbeRig rig;
        if (blocked)
            rig.manager->SetInputEnabled(false);
        else
            rig.manager->inputOff = true;
        rig.Mouse(50, 60, 1);
        EXPECT_TRUE(rig.events.empty());
        // Both switches are restored whichever one this pass used.
        rig.manager->SetInputEnabled(true);
        rig.manager->inputOff = false;
        rig.Mouse(50, 60, 1);
        // The closing 1 does not occur in the table test above, where a message at 1,1 had already
        // put the pointer on the probe before the journal was cleared.
        EXPECT_EQ((Journal{"p<5,49,59>", "p<30,0,0>", "p<3,49,59>", "p<1,49,59>"}), rig.events);
    }
}

// The page is created by a member initialiser, which runs after the ManagerRig constructor, so the
// manager is already set up when Page() adds to it.
struct FocusRig : ManagerRig {
    CScreen* page = Page();
    CButton* Button(s32 x, s32 y, u32 id) {
        auto* button = new CButton(x, y, 20, 20, id, 0);
        page->AddChild(button);
        return button;
    }
};

// Only a and e qualify as stops. Tab goes from a over the disabled button, the label and the
// hidden button to e, then wraps to a; with Shift it wraps from a back to e, then passes the same
// three to a.
TEST(GUIManagerTest, TabMovesThroughVisibleEnabledTabStopsAndWraps) {
    FocusRig rig;
    FakeInput input(nullptr);
    CButton* a = rig.Button(0, 0, 1);
    CButton* disabled = rig.Button(30, 0, 2);
    disabled->Enable(false);
    auto* label = new CScreen(60, 0, 20, 20, 3); // enabled, no tab stop, no children
    rig.page->AddChild(label);
    CButton* hidden = rig.Button(90, 0, 4);
    hidden->SetVisible(false);
    CButton* e = rig.Button(120, 0, 5);
    // The manager reads the Shift state from this service, so it has to be registered before the
    // first Tab.
    GetEnvironment()->SetService("Input", &input);
    struct Step {
        bool shift;
        CComponent* expected;
    } steps[] = {{false, e}, {false, a}, {true, e}, {true, a}};
    a->Focus();
    for (const Step& step : steps) {
        input.shiftDown = step.shift;
        rig.Key(kInputKeyDown, 0x0F);
        EXPECT_EQ(step.expected, rig.manager->GetKeyboardFocus());
    }
    // A control focused by a click that is no tab stop hands Tab to its page's first stop.
    label->Focus();
    // The last step left Shift down.
    input.shiftDown = false;
    rig.Key(kInputKeyDown, 0x0F);
    EXPECT_EQ(a, rig.manager->GetKeyboardFocus());
    // Keys for a disabled focus holder are swallowed, Tab too.
    a->Enable(false);
    rig.Key(kInputKeyDown, 0x0F);
    EXPECT_EQ(a, rig.manager->GetKeyboardFocus());
    // The fake input dies before the rig, so the environment must let go of it here.
    GetEnvironment()->RemoveService("Input");
}

// The target is the closest stop on the arrow's side: right of from lie nearer at 100 pixels and
// farther at 150, so 0xCD picks nearer. With nothing on that side, as for 0xCB, the focus stays
// where it is.
TEST(GUIManagerTest, ArrowsMoveToTheNearestTabStopInTheirDirection) {
    FocusRig rig;
    CButton* from = rig.Button(100, 200, 1);
    CButton* nearer = rig.Button(200, 200, 2);
    CButton* farther = rig.Button(250, 200, 3);
    CButton* below = rig.Button(100, 300, 4);
    rig.Button(660, 200, 5);
    CButton* out = rig.Button(100, 0, 6); // 200 up, within reach
    struct Step {
        CComponent* focus;
        u16 code;
        CComponent* expected;
    } steps[] = {
        {from, 0xCD, nearer}, {from, 0xD0, below}, {from, 0xCB, from}, {from, 0xC8, out}, {nearer, 0xCD, farther},
        {farther, 0xCD, farther}, // 400 pixels away is out of reach
    };
    for (const Step& step : steps) {
        // Each step sets its own starting point, so the steps do not depend on one another.
        step.focus->Focus();
        // Arrows are sent as character messages with the code in character, whereas Tab above goes
        // as a key down message.
        InputMessage arrow;
        arrow.type = kInputCharacter;
        arrow.character = step.code;
        rig.manager->OnInput(&arrow);
        EXPECT_EQ(step.expected, rig.manager->GetKeyboardFocus());
    }
    // A disabled button is no candidate, so the same search to the right now yields farther. The
    // search is called directly here, starting at the manager.
    nearer->Enable(false);
    from->Focus();
    EXPECT_EQ(farther, rig.manager->FindFocusInDirection(rig.manager, from, 0xCD));
}

TEST(GUIManagerTest, FocusChangesAreToldInOrder) {
    FocusRig rig;
    CButton* a = rig.Button(0, 0, 1);
    CButton* b = rig.Button(30, 0, 2);
    LoggingListener ownA("a", &rig.notes), ownB("b", &rig.notes);
    a->AddListener(&ownA);
    b->AddListener(&ownB);
    a->Focus();
    // Removes the notes of a's own gain, leaving only the change from a to b.
    rig.notes.clear();
    b->Focus();
    // 2000 is the loss and 2001 the gain. The old holder hears its loss twice, once before the
    // root and once after it; the new holder hears its gain once, after the root.
    EXPECT_EQ((Journal{"a:2000", "root:2000", "a:2000", "root:2001", "b:2001"}), rig.notes);
    // In p1 a loss names the component that takes the focus, and a gain the one that had it.
    EXPECT_EQ(reinterpret_cast<uptr>(b), ownA.last.p1);
    EXPECT_EQ(reinterpret_cast<uptr>(a), ownB.last.p1);
    EXPECT_FALSE(a->HasFocus());
    EXPECT_TRUE(b->HasFocus());
    a->RemoveListener(&ownA);
    b->RemoveListener(&ownB);
}

// The listener runs between a's loss and b's gain, when b is already chosen but may vanish. The
// manager must then end with no holder rather than give the focus to a component that is going or
// gone.
TEST(GUIManagerTest, AFocusLossListenerThatTakesTheNewHolderAwayLeavesNoFocusOnIt) {
    enum Removal { kDeleted, kDestroyedAtOnce };
    for (Removal removal : {kDeleted, kDestroyedAtOnce}) {
        SCOPED_TRACE(removal == kDeleted ? "deleted" : "destroyed at once");
        FocusRig rig;
        CButton* a = rig.Button(0, 0, 1);
        // b gets a box of its own so that RemoveAllChildren destroys b and leaves a alone.
        auto* box = new CScreen(100, 0, 100, 100, 2);
        rig.page->AddChild(box);
        auto* b = new CButton(10, 10, 20, 20, 3, 0);
        box->AddChild(b);
        a->Focus();
        // Created after a has the focus, since the story takes its starting holder from the
        // manager.
        FocusStory story(rig.manager);
        LoggingListener takesB("a", &rig.notes);
        takesB.react = [&](const GUINotify& n) {
            // A p1 of 0 means that nobody takes the focus over; only a loss to a new holder
            // triggers the removal.
            if (n.code != NOTIFY_FOCUS_LOST || n.p1 == 0) return;
            if (removal == kDeleted)
                box->DeleteChild(b);
            else
                box->RemoveAllChildren();
        };
        a->AddListener(&takesB);
        b->Focus();
        EXPECT_EQ(nullptr, rig.manager->GetKeyboardFocus());
        EXPECT_TRUE(rig.Flagged().empty());
        EXPECT_EQ(Journal{}, story.Faults());
        a->RemoveListener(&takesB);
        rig.manager->Display(); // destroys what was deleted
        // By now b is destroyed in both passes, so a manager that still kept it as holder would
        // send this key to a dead object.
        rig.Key(kInputKeyDown, 0x1E);
    }
}

// Whoever is taken down hears nothing more, while the other holder still gets its share. An old
// holder removed by the root listener has heard its loss once, from its own handling; if the new
// holder goes instead, the old one hears it twice. A new holder removed at its gain hears nothing,
// because the root comes first.
TEST(GUIManagerTest, ARootListenerThatTakesDownAFocusHolderEndsThatHoldersDeliveryAlone) {
    // The root's listeners hear each change before the holders' callbacks do. The old
    // holder's callback also hears its loss from its own handling, before the root.
    enum Holder { kOld, kNew };
    enum Removal { kDeleted, kDestroyedAtOnce };
    struct Row {
        const char* name;
        u32 code;      // the notification that the root listener answers, and the callbacks hear
        Holder sender; // whose notification it is
        Holder goes;
        Removal removal;
        Journal heard; // by the callbacks
        bool newHolderKeepsTheFocus;
    } rows[] = {
        {"the old holder at its loss, deleted", NOTIFY_FOCUS_LOST, kOld, kOld, kDeleted, {"old:2000"}, true},
        {"the old holder at its loss, destroyed", NOTIFY_FOCUS_LOST, kOld, kOld, kDestroyedAtOnce, {"old:2000"}, true},
        {"the new holder at the old one's loss, deleted", NOTIFY_FOCUS_LOST, kOld, kNew, kDeleted,
         {"old:2000", "old:2000"}, false},
        {"the new holder at the old one's loss, destroyed", NOTIFY_FOCUS_LOST, kOld, kNew, kDestroyedAtOnce,
         {"old:2000", "old:2000"}, false},
        {"the new holder at its gain, deleted", NOTIFY_FOCUS_GAINED, kNew, kNew, kDeleted, {}, false},
        {"the new holder at its gain, destroyed", NOTIFY_FOCUS_GAINED, kNew, kNew, kDestroyedAtOnce, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the rig, whose holders call them until they go.
        Journal heard;
        LoggingListener callbacks[2] = {{"old", &heard}, {"new", &heard}};
        FocusRig rig;
        CScreen* boxes[2];
        CButton* holders[2];
        // Separate boxes let RemoveAllChildren destroy one holder without touching the other.
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new CScreen(100 * i, 0, 100, 100, 10 + i);
            rig.page->AddChild(boxes[i]);
            holders[i] = new CButton(10, 10, 20, 20, 1 + i, 0);
            boxes[i]->AddChild(holders[i]);
            // Handlers are registered for the row's code alone, so the gain rows do not log the
            // old holder's loss.
            holders[i]->AddHandler(row.code, NotifyHandler(&callbacks[i], &LoggingListener::OnNotify));
        }
        holders[kOld]->Focus();
        // In the gain rows the old holder has just logged its own gain.
        heard.clear();
        FocusStory story(rig.manager);
        LoggingListener takesDown("takes down", &rig.notes);
        // Set before the removal, because taking a holder down can send further notifications
        // through this same listener.
        bool done = false;
        takesDown.react = [&](const GUINotify& n) {
            if (done || n.code != row.code || n.sender != holders[row.sender]) return;
            done = true;
            if (row.removal == kDeleted)
                boxes[row.goes]->DeleteChild(holders[row.goes]);
            else
                boxes[row.goes]->RemoveAllChildren();
        };
        rig.manager->AddListener(&takesDown);
        CButton* next = holders[kNew];
        next->Focus();
        rig.manager->RemoveListener(&takesDown);
        EXPECT_TRUE(done);
        EXPECT_EQ(row.heard, heard);
        // Where the new holder was taken down, next may dangle; the condition then picks nullptr
        // and next is not read.
        EXPECT_EQ(row.newHolderKeepsTheFocus ? next : nullptr, rig.manager->GetKeyboardFocus());
        EXPECT_EQ(Journal{}, story.Faults());
        rig.manager->Display(); // destroys what was deleted
        rig.Key(kInputKeyDown, 0x1E);
    }
}

// The call being served wins over one made from inside it: a's listener moves the focus to c, yet
// b->Focus() still ends with b. The change to c is not skipped, though, so c gains and loses the
// focus in between and b's gain names c as the previous holder.
TEST(GUIManagerTest, AFocusLossListenerThatMovesTheFocusYieldsToTheChangeBeingServed) {
    FocusRig rig;
    CButton* a = rig.Button(0, 0, 1);
    CButton* b = rig.Button(30, 0, 2);
    CButton* c = rig.Button(60, 0, 3);
    a->Focus();
    FocusStory story(rig.manager);
    LoggingListener movesToC("a", &rig.notes);
    movesToC.react = [&](const GUINotify& n) {
        if (n.code == NOTIFY_FOCUS_LOST && n.p1 != 0) c->Focus();
    };
    a->AddListener(&movesToC);
    b->Focus();
    a->RemoveListener(&movesToC);
    EXPECT_EQ(b, rig.manager->GetKeyboardFocus());
    EXPECT_EQ(std::vector<CComponent*>{b}, rig.Flagged());
    EXPECT_EQ(Journal{}, story.Faults());
    EXPECT_EQ(c, reinterpret_cast<CComponent*>(story.last.p1)) << "b heard from whom it took the focus";

    // A listener that takes the focus back at every loss gives up after a while, and the
    // focus stays with one holder.
    LoggingListener clings("b", &rig.notes);
    // Answers every loss to another component by taking the focus back, so a->Focus() and this
    // listener would alternate without end unless the manager stopped.
    clings.react = [&](const GUINotify& n) {
        if (n.code == NOTIFY_FOCUS_LOST && n.p1 != 0) b->Focus();
    };
    b->AddListener(&clings);
    a->Focus();
    b->RemoveListener(&clings);
    // Which of a and b wins is left open; the test asks for exactly one flagged component that
    // agrees with the manager.
    EXPECT_EQ(1u, rig.Flagged().size());
    EXPECT_EQ(Journal{}, story.Faults());
}

// The parent is in the middle of letting go of its children when the list changes under it. It
// must neither destroy the child that was taken, nor skip a sibling, nor destroy anything twice.
TEST(GUIManagerTest, AChildThatAListenerTakesAwayWhileItsParentLetsGoIsTheTakersAlone) {
    // The focus or the capture lies in the first of three children, and a listener of its
    // loss takes that child away (the caller owns it from then on) or deletes it itself.
    // Every child still there is destroyed once, or detached, as the call says.
    enum Loss { kFocus, kCapture };
    enum Call { kDestroyAll, kDeleteTheFirst, kDetachAllFromTheRoot };
    enum Taker { kTakesItAway, kDeletesItToo };
    struct Row {
        const char* name;
        Loss loss;
        Call call;
        Taker taker;
        bool firstDestroyed;  // by the call and the collection
        bool othersDestroyed; // likewise
    } rows[] = {
        {"a page destroying its children, the first one's focus lost", kFocus, kDestroyAll, kTakesItAway, false, true},
        {"a page destroying its children, the first one's capture lost", kCapture, kDestroyAll, kTakesItAway, false,
         true},
        {"a page deleting the first child, its focus lost", kFocus, kDeleteTheFirst, kTakesItAway, false, false},
        {"a page deleting the first child, its capture lost", kCapture, kDeleteTheFirst, kTakesItAway, false, false},
        {"a page deleting the first child, deleted again at its focus loss", kFocus, kDeleteTheFirst, kDeletesItToo,
         true, false},
        {"the root detaching every page, the first one's focus lost", kFocus, kDetachAllFromTheRoot, kTakesItAway,
         false, false},
        {"the root detaching every page, the first one's capture lost", kCapture, kDetachAllFromTheRoot,
         kTakesItAway, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ManagerRig rig;
        const bool fromTheRoot = row.call == kDetachAllFromTheRoot;
        // The parent decides what RemoveAllChildren means: a page destroys its children, the
        // manager only detaches them and leaves them to the caller.
        CGUIElement* parent = fromTheRoot ? static_cast<CGUIElement*>(rig.manager) : rig.Page();
        const int kChildren = 3;
        // These counters die before the rig does, so every child has to be destroyed by the end of
        // the loop body.
        int destroyed[kChildren] = {0, 0, 0};
        ProbeComponent* children[kChildren];
        for (int i = 0; i < kChildren; ++i) {
            children[i] = new ProbeComponent("child " + std::to_string(i), 0, 0, 100, 100, 1 + i, nullptr, &destroyed[i]);
            parent->AddChild(children[i]);
        }
        ProbeComponent* first = children[0];
        if (row.loss == kFocus)
            first->Focus();
        else
            first->CaptureMouse();
        const u32 lossCode = row.loss == kFocus ? NOTIFY_FOCUS_LOST : NOTIFY_CAPTURE_LOST;
        LoggingListener taker("taker", &rig.notes);
        // Runs inside the call under test, after the loss is sent but before the parent has
        // finished with first.
        taker.react = [&](const GUINotify& n) {
            if (n.code != lossCode || n.sender != first) return;
            if (row.taker == kTakesItAway)
                parent->RemoveChild(first);
            else
                parent->DeleteChild(first);
        };
        first->AddListener(&taker);
        switch (row.call) {
            case kDestroyAll: parent->RemoveAllChildren(); break;
            case kDeleteTheFirst: parent->DeleteChild(first); break;
            case kDetachAllFromTheRoot: parent->RemoveAllChildren(); break;
        }
        // DeleteChild destroys nothing by itself, so the counts are meaningful only after this
        // collection.
        rig.manager->CollectDeleted();
        EXPECT_EQ(row.firstDestroyed ? 1 : 0, destroyed[0]);
        for (int i = 1; i < kChildren; ++i) EXPECT_EQ(row.othersDestroyed ? 1 : 0, destroyed[i]) << "child " << i;
        CGUIElement::ChildList left;
        // Deleting the first child leaves the other two in their order; the other calls leave the
        // parent empty.
        if (row.call == kDeleteTheFirst) left.assign(children + 1, children + kChildren);
        EXPECT_EQ(left, parent->GetChildren());
        EXPECT_EQ(nullptr, rig.manager->GetKeyboardFocus());
        EXPECT_EQ(nullptr, rig.manager->GetCaptured());
        // What the call left to the caller is the caller's to destroy.
        if (!row.firstDestroyed) {
            // Being parentless and not marked as deleted shows that the taker's RemoveChild
            // prevailed over the call that was running.
            EXPECT_EQ(nullptr, first->GetParent());
            EXPECT_FALSE(first->IsDeleted());
            first->RemoveListener(&taker);
            delete first;
        }
        if (fromTheRoot) {
            for (int i = 1; i < kChildren; ++i) {
                EXPECT_EQ(nullptr, children[i]->GetParent()) << "child " << i;
                delete children[i];
            }
        }
        // Destroys what is still in the tree, such as the two siblings in the rows that delete
        // only the first child. After that each counter must be exactly 1.
        rig.manager->DeleteAllChildren(false);
        rig.manager->CollectDeleted();
        for (int i = 0; i < kChildren; ++i) EXPECT_EQ(1, destroyed[i]) << "child " << i;
    }
}

// Closing acts in two stages: the focus is dropped and the page marked at once, but the object
// lives until Display. That is why rig.page can still be asked for IsDeleted, and is not used
// after Display.
TEST(GUIManagerTest, ClosingAPageDropsItsFocusAndDeletesItAfterThePass) {
    FocusRig rig;
    CButton* a = rig.Button(0, 0, 1);
    rig.page->SetID(77);
    a->Focus();
    rig.manager->CloseById(77);
    EXPECT_EQ(nullptr, rig.manager->GetKeyboardFocus());
    EXPECT_TRUE(rig.page->IsDeleted());
    rig.manager->Display();
    EXPECT_TRUE(rig.manager->GetChildren().empty());
    // An id that matches no page and a null page have to be accepted; the test only requires that
    // both calls return.
    rig.manager->CloseById(12345);
    rig.manager->Close(nullptr);
}

// Registering the service must add the manager to the input's listeners exactly once, or each
// message would reach it twice. Removing the service must take it off that list again, as the
// input may die afterwards.
TEST(GUIManagerTest, FollowsTheInputServiceOnce) {
    ManagerRig rig;
    FakeInput input(nullptr);
    GetEnvironment()->SetService("Input", &input);
    EXPECT_EQ(&input, rig.manager->GetInput());
    EXPECT_EQ(1u, input.GetListeners().size());
    EXPECT_TRUE(input.Contains(rig.manager));
    GetEnvironment()->RemoveService("Input");
    EXPECT_EQ(nullptr, rig.manager->GetInput());
    EXPECT_TRUE(input.GetListeners().empty());
}

TEST(GUIManagerTest, SystemColoursAreOpaqueAndEndInWhite) {
    ManagerRig rig;
    // The mask keeps the top byte, the alpha, which must be 0xFF for each index from 0 to 30; 30
    // is the white one.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(0xFF000000u, rig.manager->GetSystemColour(i) & 0xFF000000) << i;
    EXPECT_EQ(0xFFFFFFFFu, rig.manager->GetSystemColour(30));
}

} // namespace
