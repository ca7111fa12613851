/*
 * Checks that a CCheckBox toggles on a complete click, stays silent when the program sets its
 * state, and draws either its images or a plain box with a caption. The click test moves the
 * pointer through the manager but hands presses and releases straight to the box, so the box
 * itself has to refuse them when it is disabled or hidden. The drawing tests read the lists that
 * the fake renderer recorded, where the plain box is the first rectangle.
 */
#include "ManagerRig.h"
#include "support/FakeVertexBuffer.h"
#include "quellax/gui/CheckBox.h"
#include <gtest/gtest.h>

namespace {

TEST(CheckBoxTest, AClickTogglesAndTellsTheNewState) {
    enum Op { kIn, kOut, kDown, kUp, kDisable, kHide };
    struct Row {
        const char* name;
        std::vector<Op> ops;
        Journal heard; // code, then p1 for clicks
        bool checked;
    } rows[] = {
        {"click", {kIn, kDown, kUp}, {"3001", "3000:1"}, true},
        {"two clicks", {kIn, kDown, kUp, kDown, kUp}, {"3001", "3000:1", "3001", "3000:0"}, false},
        {"press, leave, release", {kIn, kDown, kOut, kUp}, {"3001", "3002"}, false},
        {"disabled press", {kDisable, kIn, kDown, kUp}, {}, false},
        {"hidden press", {kIn, kHide, kDown, kUp}, {}, false},
        {"disabled between press and release", {kIn, kDown, kDisable, kUp}, {"3001"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ManagerRig rig;
        auto* box = new CCheckBox(100, 100, 120, 30, "Sound", 3);
        rig.Page()->AddChild(box);
        Journal heard;
        bool checkedInside = false, pushedInside = false;
        LoggingListener own("own", &rig.notes);
        // Clicks are written together with p1, the new state, so that two clicks read 3000:1 and
        // then 3000:0. The state of the box is sampled here as well, because the push is over once
        // the release has been handled.
        own.react = [&](const GUINotify& n) {
            if (n.code == NOTIFY_CLICKED) {
                heard.push_back("3000:" + std::to_string(n.p1));
                checkedInside = box->IsChecked();
                pushedInside = box->IsPushed();
            } else if (n.code == NOTIFY_PRESSED || n.code == NOTIFY_RELEASED) {
                heard.push_back(Hex(n.code));
            }
        };
        box->AddListener(&own);
        // These events go to the box directly, without the manager choosing a target by pointer
        // position or visibility, so the hidden and disabled rows really do put a press before the
        // box.
        GUIEvent down(EVENT_LBUTTON_DOWN), up(EVENT_LBUTTON_UP);
        for (Op op : row.ops) {
            switch (op) {
                case kIn: rig.Mouse(110, 110, 0); break;
                case kOut: rig.Mouse(400, 400, 0); break;
                case kDown: box->HandleEvent(down); break;
                case kUp: box->HandleEvent(up); break;
                case kDisable: box->Enable(false); break;
                case kHide: box->SetVisible(false); break;
            }
        }
        EXPECT_EQ(row.heard, heard);
        EXPECT_EQ(row.checked, box->IsChecked());
        EXPECT_FALSE(box->IsPushed());
        // At the time of the announcement the new state is already set and the box is still
        // pushed, so a listener may ask the box instead of reading p1.
        if (row.checked) EXPECT_TRUE(checkedInside && pushedInside);
        box->RemoveListener(&own);
    }
}

TEST(CheckBoxTest, PressesOnAnUnusableBoxAreConsumed) {
    ManagerRig rig;
    CCheckBox box(0, 0, 100, 20, "x", 1);
    box.Enable(false);
    // True means that the box consumed the press although it did nothing with it.
    EXPECT_TRUE(box.HandleEvent(GUIEvent(EVENT_LBUTTON_DOWN)));
    EXPECT_FALSE(box.IsPushed());
}

TEST(CheckBoxTest, SetCheckedChangesOnlyTheState) {
    ManagerRig rig;
    auto* box = new CCheckBox(0, 0, 100, 20, "x", 1);
    rig.Page()->AddChild(box);
    box->SetChecked(false);
    box->SetChecked(true);
    box->SetChecked(true);
    EXPECT_TRUE(box->IsChecked());
    // The range covers every 32-bit code, so a notification of any kind from the three calls would
    // show up here.
    EXPECT_TRUE(rig.Heard(0, 0xFFFFFFFF).empty());
}

// The rows fit a box side of the smaller of 20 and the height less 4, centred with the half pixel
// dropped: height 40 gives 20 at offset 10, height 23 gives 19 at offset 2.
TEST(CheckBoxTest, ThePlainBoxIsInsetEquallyAndTickedWithAnX) {
    struct Row {
        s32 height;
        s32 box, offset;
    } rows[] = {{30, 20, 5}, {16, 12, 2}, {40, 20, 10}, {23, 19, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        ManagerRig rig;
        CCheckBox box(0, 0, 150, row.height, "Music", 1);
        box.SetColor(5, 0xFF000005);
        box.SetColor(8, 0xFF000008);
        box.SetChecked(true);
        box.Display(&rig.renderer, 10, 20);
        ASSERT_FALSE(rig.renderer.rects.empty());
        const FakeRenderer::Rect square = rig.renderer.rects[0];
        EXPECT_EQ((std::vector<int>{10 + row.offset, 20 + row.offset, row.box, row.box}),
                  (std::vector<int>{square.x, square.y, square.width, square.height}));
        EXPECT_EQ(0xFF000005u, square.colour);
        ASSERT_EQ(2u, rig.renderer.lines.size());
        // The lines end on the last pixel inside the box, hence the side less one. For height 30,
        // a is 15, b is 25 and last is 19, so the first line runs from (15, 25) to (34, 44).
        const s32 a = 10 + row.offset, b = 20 + row.offset, last = row.box - 1;
        const FakeRenderer::Line& one = rig.renderer.lines[0];
        const FakeRenderer::Line& two = rig.renderer.lines[1];
        EXPECT_EQ((std::vector<s32>{a, b, a + last, b + last}), (std::vector<s32>{one.from.x, one.from.y, one.to.x, one.to.y}));
        EXPECT_EQ((std::vector<s32>{a + last, b, a, b + last}), (std::vector<s32>{two.from.x, two.from.y, two.to.x, two.to.y}));
        EXPECT_EQ(0xFF000008u, one.colour);
        ASSERT_EQ(1u, rig.renderer.texts.size());
        // For height 30 this is 10 + 5 + 20 + 4 = 39, four pixels past the right side of the box.
        EXPECT_EQ(10 + row.offset + row.box + 4, rig.renderer.texts[0].x); // the caption beside the box
        EXPECT_EQ(0xFF000008u, rig.renderer.texts[0].colour);
    }
}

// The box and checked images count only when both are set, and then the tick image is ignored too.
// The tick image works without them, on top of the plain box, where it takes the place of the two
// crossed lines.
TEST(CheckBoxTest, ImagesReplaceThePlainBoxOnlyAsAPair) {
    FakeNamedTexture unchecked, checked, tick;
    struct Row {
        const char* name;
        bool six, seven, eight, isChecked, pushed;
        ITexture* drawn; // the one image section drawn, or null for none
        u32 fill;        // the plain box's colour, 0 when no plain box
        size_t lines;
    } rows[] = {
        {"pair, unchecked", true, true, false, false, false, &unchecked, 0, 0},
        {"pair, checked", true, true, true, true, false, &checked, 0, 0},
        {"box image alone: plain box", true, false, false, false, false, nullptr, 0xFF000005, 0},
        {"plain box with a tick image", false, false, true, true, false, &tick, 0xFF000005, 0},
        {"plain box pushed", false, false, false, false, true, nullptr, 0xFF00000F, 0},
        {"plain box checked without a tick image", false, false, false, true, false, nullptr, 0xFF000005, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ManagerRig rig;
        auto* box = new CCheckBox(0, 0, 150, 30, "", 1);
        rig.Page()->AddChild(box);
        box->SetColor(5, 0xFF000005);
        box->SetColor(15, 0xFF00000F);
        if (row.six) box->SetImage(IMAGE_CHECKBOX_BOX, CImageSection(&unchecked, 16, 16, 0, 0));
        if (row.seven) box->SetImage(IMAGE_CHECKBOX_CHECKED, CImageSection(&checked, 18, 18, 0, 0));
        if (row.eight) box->SetImage(IMAGE_CHECKBOX_TICK, CImageSection(&tick, 14, 14, 0, 0));
        box->SetChecked(row.isChecked);
        // The pointer first comes over the box with the button up and presses in a second message.
        // The push has to last until the display below.
        if (row.pushed) {
            rig.Mouse(5, 5, 0);
            rig.Mouse(5, 5, 1);
        }
        box->Display(&rig.renderer, 0, 0);
        const auto& sections = rig.renderer.sections;
        ASSERT_EQ(row.drawn ? 1u : 0u, sections.size());
        if (row.drawn) {
            EXPECT_EQ(row.drawn, sections[0].texture);
            // A pair draws at the box's inset from the checked image's height; a tick at its own.
            const int inset = row.seven ? (30 - 18) / 2 : (30 - 14) / 2;
            // The pair gives 6 even in the unchecked row, whose own image is 16 high and would
            // give 7 by itself, so the picture does not shift when the state changes. The tick
            // gives 8.
            EXPECT_EQ(inset, sections[0].x);
        }
        const bool plain = row.fill != 0;
        EXPECT_EQ(plain, !rig.renderer.rects.empty());
        if (plain) EXPECT_EQ(row.fill, rig.renderer.rects[0].colour);
        EXPECT_EQ(row.lines, rig.renderer.lines.size());
        // Ends the press of the pushed row before its rig goes, so that no button is left held.
        rig.Mouse(5, 5, 0);
    }
}

} // namespace
