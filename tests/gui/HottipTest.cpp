/*
 * Checks when a tooltip appears, where it sits, how it is drawn and that tooltip and target can be
 * destroyed in either order. Moving the pointer on or off the button starts or cancels a hover,
 * and calling Update on the tooltip passes the time, in seconds. A child given to DeleteChild is
 * destroyed by the manager's next Display, so tests of destruction call the two in that order.
 */
#include "ManagerRig.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/XML.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/Hottip.h"
#include <gtest/gtest.h>

namespace {

// The tooltip is attached before it joins the page, so it has a target before it has a place in
// the tree. Its first placing on the page is left to a later Reposition or a move of the target.
struct TipRig : ManagerRig {
    CScreen* page = Page();
    CButton* target = new CButton(200, 200, 100, 30, "Target", 5, 0);
    CHottip* tip = new CHottip("Help", 6);
    TipRig() {
        page->AddChild(target);
        tip->AttachTo(target);
        page->AddChild(tip);
    }
    void Enter() { Mouse(250, 215, 0); }
    void Leave() { Mouse(10, 10, 0); }
};

// The rows bracket the delay: 0.3 s in total leaves the tooltip hidden, and 0.25 + 0.25 = 0.5 s
// shows it. A new rig for each row keeps the time gathered in one row out of the next.
TEST(HottipTest, ShowsAfterTheDelayWhileThePointerRests) {
    struct Row {
        const char* name;
        std::vector<float> updates;
        bool shown;
    } rows[] = {
        {"0.3 s is not enough", {0.1f, 0.1f, 0.1f}, false},
        {"two of 0.25 s", {0.25f, 0.25f}, true},
        {"below a millisecond adds nothing", {0.0009f, 0.0009f, 0.0009f}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TipRig rig;
        rig.Enter();
        EXPECT_TRUE(rig.tip->IsHoverPending());
        for (float seconds : row.updates) rig.tip->Update(seconds);
        EXPECT_EQ(row.shown, rig.tip->IsVisible());
        rig.Leave();
        EXPECT_FALSE(rig.tip->IsVisible());
        EXPECT_FALSE(rig.tip->IsHoverPending());
    }
}

TEST(HottipTest, ATooltipDestroyedOnItsOwnLeavesItsTargetsListeners) {
    TipRig rig;
    ASSERT_TRUE(rig.target->HasListener(rig.tip));
    rig.page->DeleteChild(rig.tip);
    rig.manager->Display(); // destroys it
    EXPECT_TRUE(rig.target->GetListeners().empty());
    // A listener entry left behind would make these two notifications call into the destroyed
    // tooltip.
    rig.Enter(); // the target tells its listeners
    rig.Leave();
}

// A tooltip takes itself off its target's listeners when it is destroyed, so it must know by then
// that the target is gone, or it would reach into freed memory.
TEST(HottipTest, ATooltipDestroyedAfterItsTargetWithoutEventsTouchesNoTarget) {
    TipRig rig;
    // The target goes first, and nobody is told.
    rig.page->RemoveAllChildren();
    EXPECT_TRUE(rig.page->GetChildren().empty());
}

TEST(HottipTest, ATooltipOutsideTheTreeLeavesItsTargetsListenersWhenItGoes) {
    enum Place { kNeverAdded, kRemovedFromABoxThatGoesFirst, kRemovedWithItsTargetFromABoxThatGoesFirst };
    struct Row {
        const char* name;
        Place place;
    } rows[] = {
        {"never added", kNeverAdded},
        {"removed from a box that goes first", kRemovedFromABoxThatGoesFirst},
        {"removed from a box that goes first with the target", kRemovedWithItsTargetFromABoxThatGoesFirst},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ManagerRig rig;
        CScreen* page = rig.Page();
        auto* box = new CScreen(0, 0, 640, 480, 0);
        page->AddChild(box);
        auto* target = new CButton(200, 200, 100, 30, "Target", 5, 0);
        if (row.place == kRemovedWithItsTargetFromABoxThatGoesFirst)
            box->AddChild(target);
        else
            page->AddChild(target);
        auto* tip = new CHottip("Help", 6);
        tip->AttachTo(target);
        if (row.place != kNeverAdded) {
            box->AddChild(tip);
            box->RemoveChild(tip);
            page->DeleteChild(box);
            rig.manager->Display(); // destroys the box
        }
        EXPECT_EQ(nullptr, tip->GetParent());
        delete tip;
        // In this row the button was destroyed together with the box, so reading its listeners
        // would touch freed memory. The row is done once the delete has gone through.
        if (row.place == kRemovedWithItsTargetFromABoxThatGoesFirst) continue;
        EXPECT_TRUE(target->GetListeners().empty());
        rig.Mouse(250, 215, 0); // the target tells its listeners
        rig.Mouse(10, 10, 0);
    }
}

TEST(HottipTest, ATooltipWhoseTargetWasDestroyedWithoutEventsLetsGoOfIt) {
    enum Place { kInTheTree, kNeverAdded, kRemovedFromABoxThatStays };
    enum End { kItsBoxDestroysItsChildren, kItsOwnerDeletesIt };
    struct Row {
        const char* name;
        Place place;
        End end;
    } rows[] = {
        {"never added, the target's box destroys its children", kNeverAdded, kItsBoxDestroysItsChildren},
        {"never added, the target deleted outside any tree", kNeverAdded, kItsOwnerDeletesIt},
        {"removed from a box that stays, the target's box destroys its children", kRemovedFromABoxThatStays,
         kItsBoxDestroysItsChildren},
        {"removed from a box that stays, the target deleted outside any tree", kRemovedFromABoxThatStays,
         kItsOwnerDeletesIt},
        {"in the tree, the target's box destroys its children", kInTheTree, kItsBoxDestroysItsChildren},
        {"in the tree, the target deleted outside any tree", kInTheTree, kItsOwnerDeletesIt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ManagerRig rig;
        CScreen* page = rig.Page();
        auto* targetsBox = new CScreen(0, 0, 640, 480, 0);
        page->AddChild(targetsBox);
        auto* target = new CButton(200, 200, 100, 30, "Target", 5, 0);
        if (row.end == kItsBoxDestroysItsChildren) targetsBox->AddChild(target);
        auto* tip = new CHottip("Help", 6);
        tip->AttachTo(target);
        if (row.place == kInTheTree) page->AddChild(tip);
        if (row.place == kRemovedFromABoxThatStays) {
            auto* tipsBox = new CScreen(0, 0, 640, 480, 0);
            page->AddChild(tipsBox);
            tipsBox->AddChild(tip);
            tipsBox->RemoveChild(tip);
        }
        // The pointer rests on the target when it goes, and nobody is told.
        target->HandleEvent(GUIEvent(EVENT_MOUSE_ENTER));
        // With a hover pending, the full second passed below would be long enough to show the
        // tooltip if it still counted on its target.
        ASSERT_TRUE(tip->IsHoverPending());
        if (row.end == kItsBoxDestroysItsChildren)
            targetsBox->RemoveAllChildren();
        else
            delete target;

        EXPECT_EQ(nullptr, tip->GetTarget());
        tip->Update(1.0f);
        EXPECT_FALSE(tip->IsVisible());
        EXPECT_FALSE(tip->IsHoverPending());
        tip->SetCaption("Other help"); // refits and places itself
        if (row.place == kInTheTree) {
            page->DeleteChild(tip);
            rig.manager->Display(); // destroys it
        } else {
            delete tip;
        }
    }
}

// A character counts as 10 wide and a line as 16 high, and the box adds 4 each way, so "Help"
// needs 44 by 20. Centring that over a button 100 wide gives x 200 + 28 = 228, and a gap of 2
// above it gives y 178.
TEST(HottipTest, FitsTheTextAndSitsCentredAboveTheTarget) {
    TipRig rig;
    rig.tip->Reposition(); // attached before it was added: placed on the page now
    EXPECT_EQ(4 * 10 + 4, rig.tip->GetWidth());
    EXPECT_EQ(16 + 4, rig.tip->GetHeight());
    EXPECT_EQ(200 + (100 - 44) / 2, rig.tip->GetPosition().x);
    EXPECT_EQ(200 - 20 - 2, rig.tip->GetPosition().y);
    rig.tip->SetCaption("Longer help");
    EXPECT_EQ(11 * 10 + 4, rig.tip->GetWidth());
    rig.tip->SetAlignment(0x10);
    // The text holds a backslash and an n as two characters, and the tooltip breaks the line
    // there. The wider line, two2, sets the width, and two lines need 2 + 18 * 2 = 38; the same
    // sum for one line gives the 20 above.
    rig.tip->SetCaption("one\\ntwo2");
    EXPECT_EQ(4 * 10 + 4, rig.tip->GetWidth());
    EXPECT_EQ(2 + (16 + 2) * 2, rig.tip->GetHeight());
}

// Left alone, the rows would give y 5 - 22 = -17, x 620 + 28 = 648, x -40 + 28 = -12, and y 435
// with a lower edge of 455. That last one passes 450, so it moves to 440 and not merely up to the
// limit.
TEST(HottipTest, IsKeptInsideTheScreen) {
    struct Row {
        s32 targetX, targetY;
        s32 x, y;
    } rows[] = {
        {200, 5, 200 + (100 - 44) / 2, 10}, // above the top: over the target at y 10
        {620, 200, 640 - 44 - 10, 178},      // off the right edge
        {-40, 200, 10, 178},                 // off the left edge
        {200, 457, 228, 480 - 20 - 20},      // y + h past 450
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.targetX * 1000 + row.targetY);
        TipRig rig;
        // Moving the button is enough: the attached tooltip follows without a call to Reposition.
        rig.target->SetPosition(row.targetX, row.targetY);
        EXPECT_EQ(row.x, rig.tip->GetPosition().x);
        EXPECT_EQ(row.y, rig.tip->GetPosition().y);
    }
}

// Enabling the button again does not revive the old hover. That takes a new enter event, and the
// pointer has to leave first because it has been over the button all along.
TEST(HottipTest, ATargetDisabledWhileShownHidesItUntilThePointerEntersAgain) {
    TipRig rig;
    rig.Enter();
    rig.tip->Update(0.5f);
    EXPECT_TRUE(rig.tip->IsVisible());
    rig.target->Enable(false);
    rig.tip->Update(0.5f);
    EXPECT_FALSE(rig.tip->IsVisible());
    rig.target->Enable(true);
    rig.tip->Update(0.5f);
    EXPECT_FALSE(rig.tip->IsVisible());
    rig.Leave();
    rig.Enter();
    rig.tip->Update(0.5f);
    EXPECT_TRUE(rig.tip->IsVisible());
}

TEST(HottipTest, LetsGoOfATargetThatIsRemoved) {
    TipRig rig;
    rig.page->DeleteChild(rig.target);
    EXPECT_EQ(nullptr, rig.tip->GetTarget());
    rig.manager->Display();
    rig.tip->Update(1.0f);
    EXPECT_FALSE(rig.tip->IsVisible());
}

TEST(HottipTest, CreatedByNameAndAttachedFromProperties) {
    ManagerRig rig;
    std::unique_ptr<IObject> object(CreateObject(GetClassRegistry(), "Hottip"));
    ASSERT_NE(nullptr, object);
    auto* tip = static_cast<CHottip*>(object.get());
    EXPECT_EQ("Hottip", tip->name);
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_EQ("", tip->GetCaption());
    EXPECT_EQ(nullptr, tip->GetTarget());

    CScreen* page = rig.Page();
    auto* target = new CButton(100, 100, 50, 20, 42, 0);
    page->AddChild(target);
    auto* loaded = new CHottip("", 0);
    CXMLElement element("Hottip", "");
    element.SetAttribute("Caption", "From XML");
    element.SetAttribute("AttachTo", "42");
    // The target's id is read while the tooltip has no parent, and it must be resolved to the
    // button by the time AddChild returns. The button joins the page first so that the id can be
    // found.
    loaded->LoadProperties(element);
    page->AddChild(loaded);
    EXPECT_EQ(target, loaded->GetTarget());
    page->RemoveChild(loaded);
    EXPECT_EQ(nullptr, loaded->GetTarget());
    delete loaded;
}

TEST(HottipTest, DrawsATranslucentBoxWithItsLinesCentred) {
    TipRig rig;
    // Display draws at the coordinates passed in, not at the tooltip's own position: the text, 40
    // wide in a box of 44, starts at 50 + 2 = 52.
    rig.tip->Display(&rig.renderer, 50, 60);
    ASSERT_GE(rig.renderer.rects.size(), 5u);
    EXPECT_EQ(0xC0FFFFFFu, rig.renderer.rects[0].colour);
    EXPECT_EQ(nullptr, rig.renderer.boundTextures.at(0));
    EXPECT_EQ(4, rig.renderer.blendPresets.at(0));
    ASSERT_EQ(1u, rig.renderer.texts.size());
    EXPECT_EQ(50 + (44 - 40) / 2, rig.renderer.texts[0].x);
}

} // namespace
