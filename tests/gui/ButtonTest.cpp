/*
 * Plays rows of mouse and key input into a CButton on the rig's page and compares the codes it
 * announces with an expected list, then checks what the button draws at rest, while pushed and in
 * the flat style. Within a row the operations share one pointer position and one mask of held
 * mouse buttons, so the effect of a step depends on the steps before it. The drawing test uses its
 * first display as the baseline for the pushed one, so the two have to keep their order.
 */
#include "ManagerRig.h"
#include "support/FakeVertexBuffer.h"
#include "quellax/gui/Button.h"
#include <gtest/gtest.h>

namespace {

TEST(ButtonTest, SequencesOfInputEndWithTheRightNotificationsAndNoCaptureHeld) {
    enum Op { kMoveIn, kMoveOut, kLeftDown, kLeftUp, kBothDown, kRightUp, kSpaceDown, kSpaceUp, kReturn, kDisable, kHide };
    struct Row {
        const char* name;
        std::vector<Op> ops;
        Journal heard;
    } rows[] = {
        {"click", {kMoveIn, kLeftDown, kLeftUp}, {"3001", "3000"}},
        {"press, out, release", {kMoveIn, kLeftDown, kMoveOut, kLeftUp}, {"3001", "3002"}},
        {"out and back in", {kMoveIn, kLeftDown, kMoveOut, kMoveIn, kLeftUp}, {"3001", "3002", "3001", "3000"}},
        {"disabled press", {kDisable, kMoveIn, kLeftDown, kLeftUp}, {}},
        {"disabled mid-press", {kMoveIn, kLeftDown, kDisable, kLeftUp}, {"3001"}},
        {"hidden mid-press: the pointer leaves it", {kMoveIn, kLeftDown, kHide, kLeftUp}, {"3001", "3002"}},
        {"right button does not end a left press", {kMoveIn, kLeftDown, kBothDown, kRightUp, kLeftUp}, {"3001", "3000"}},
        {"space held with repeats", {kMoveIn, kLeftDown, kLeftUp, kSpaceDown, kSpaceDown, kSpaceDown, kSpaceUp},
         {"3001", "3000", "3001", "3000"}},
        {"return clicks at once", {kMoveIn, kLeftDown, kLeftUp, kReturn, kReturn}, {"3001", "3000", "3000", "3000"}},
        {"space released during a mouse press", {kMoveIn, kLeftDown, kSpaceDown, kSpaceUp, kMoveOut, kLeftUp},
         {"3001", "3000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ManagerRig rig;
        CScreen* page = rig.Page();
        auto* button = new CButton(100, 100, 80, 30, "OK", 7, 0);
        page->AddChild(button);
        bool pushedWhenClicked = false;
        LoggingListener own("own", &rig.notes);
        // IsPushed is read inside the callback because the button is up again by the end of the
        // sequence, when it could no longer show the state at the moment of the click.
        own.react = [&](const GUINotify& n) {
            if (n.code == NOTIFY_CLICKED) pushedWhenClicked = button->IsPushed();
        };
        button->AddListener(&own);
        s16 x = 0, y = 0;
        u32 buttons = 0;
        // Pointer and mouse button operations change x, y or the mask and break out to the one
        // Mouse call; key and state operations continue and send no mouse message. In the right
        // button row the mask runs 0, 1, 3, 1, 0, so the left bit stays set until the last step.
        for (Op op : row.ops) {
            switch (op) {
                case kMoveIn: x = 120, y = 110; break;
                case kMoveOut: x = 400, y = 400; break;
                case kLeftDown: buttons |= 1; break;
                case kLeftUp: buttons &= ~1u; break;
                case kBothDown: buttons |= 3; break;
                case kRightUp: buttons &= ~2u; break;
                case kSpaceDown: rig.Key(kInputKeyDown, 0x39); continue;
                case kSpaceUp: rig.Key(kInputKeyUp, 0x39); continue;
                case kReturn: rig.Key(kInputKeyDown, 0x1C); continue;
                case kDisable: button->Enable(false); continue;
                case kHide: button->SetVisible(false); continue;
            }
            rig.Mouse(x, y, buttons);
        }
        EXPECT_EQ(row.heard, rig.Heard(NOTIFY_CLICKED, NOTIFY_RELEASED));
        EXPECT_EQ(nullptr, rig.manager->GetCaptured());
        EXPECT_FALSE(button->IsPushed());
        // Applies to the rows that hear exactly one press and one click: the click has to be
        // announced before the button comes up.
        if (row.heard == Journal{"3001", "3000"}) EXPECT_TRUE(pushedWhenClicked);
        // The listener is destroyed before the rig, whose page still holds the button, so it has
        // to come off the button first.
        button->RemoveListener(&own);
    }
}

TEST(ButtonTest, DrawingFollowsTheStateImagesAndFocus) {
    ManagerRig rig;
    CScreen* page = rig.Page();
    auto* button = new CButton(100, 100, 80, 30, "OK", 7, 0);
    page->AddChild(button);
    EXPECT_EQ(u32(EDGE_RAISED), button->GetEdge());
    FakeNamedTexture texture;
    CImageSection face(&texture, 8, 8, 0, 0);
    button->SetImage(IMAGE_BUTTON_NORMAL, face);
    button->SetImage(IMAGE_BUTTON_HOVER, face);
    button->Display(&rig.renderer, 0, 0);
    EXPECT_TRUE(rig.renderer.sectionPositions.empty()); // two of the three faces draw nothing
    ASSERT_EQ(1u, rig.renderer.texts.size());
    const int restingX = rig.renderer.texts[0].x, restingY = rig.renderer.texts[0].y;

    button->SetImage(IMAGE_BUTTON_PUSHED, face);
    button->SetImage(IMAGE_OVERLAY, face);
    rig.Mouse(120, 110, 1); // pushed, focused
    // The section list needs no clearing, since it was found empty after the first display.
    rig.renderer.texts.clear();
    rig.renderer.rects.clear();
    button->Display(&rig.renderer, 0, 0);
    EXPECT_EQ(u32(EDGE_SUNKEN), button->GetEdge());
    // The pushed face comes first and the overlay second, which is why index 1 below is the
    // overlay.
    ASSERT_EQ(2u, rig.renderer.sectionPositions.size());
    EXPECT_EQ(1, rig.renderer.sectionPositions[1].x); // the overlay moves with the press
    EXPECT_EQ(restingX + 1, rig.renderer.texts[0].x);
    EXPECT_EQ(restingY + 1, rig.renderer.texts[0].y);
    ASSERT_EQ(4u, rig.renderer.rects.size()); // the focus rectangle
    EXPECT_EQ(button->GetColor(1), rig.renderer.rects[0].colour);
    rig.Mouse(120, 110, 0);

    auto* flat = new CButton(0, 0, 10, 10, 8, STYLE_BUTTON_FLAT);
    page->AddChild(flat);
    EXPECT_EQ(0u, flat->GetEdge());
    std::unique_ptr<IObject> clone(button->Clone());
    EXPECT_EQ("Button", clone->name);
}

} // namespace
