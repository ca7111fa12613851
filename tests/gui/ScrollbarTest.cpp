/*
 * Checks a scroll bar built from two arrow buttons and a slider: its layout, its range arithmetic,
 * its input, its drawing and its cloning. The bar's position is the minimum plus the slider's
 * value, and a change of that value is what listeners hear. Layout is tested on free-standing
 * bars, while the range, input and cloning tests use a bar on a page, with a log as its listener
 * and mouse and key input sent through the manager where routing matters.
 */
#include "ManagerRig.h"
#include "support/FakeVertexBuffer.h"
#include "quellax/gui/Scrollbar.h"
#include <gtest/gtest.h>

namespace {

std::vector<s32> Box(const CComponent* c) {
    return {c->GetPosition().x, c->GetPosition().y, c->GetWidth(), c->GetHeight()};
}

// The positions the bar announced, in order.
struct ScrollLog : INotifyListener {
    bool OnNotify(const GUINotify& n) override {
        if (n.code == NOTIFY_SCROLLED) heard.push_back(static_cast<s32>(n.p1));
        return false;
    }
    std::vector<s32> heard;
};

// The buttons sit at the two ends and the slider fills what is left between them. Button length
// follows the bar's thickness but stays at 20 on the bar widened to 30: there the slider gets 200
// - 2 * 20 = 160. The horizontal bar resized to 60 x 16 has buttons 16 long, which leaves 60 - 2 *
// 16 = 28. With no width the buttons shrink to nothing and the slider takes the full 100.
TEST(ScrollbarTest, PartsAreLaidOutAlongTheBar) {
    struct Row {
        const char* name;
        s32 w, h;
        u32 style;
        s32 resizeW, resizeH; // 0: no resize
        std::vector<s32> first, second, slider;
    } rows[] = {
        {"vertical", 20, 100, 0, 0, 0, {0, 0, 20, 20}, {0, 80, 20, 20}, {0, 20, 20, 60}},
        {"horizontal, 10 high", 100, 10, STYLE_SCROLLBAR_HORIZONTAL, 0, 0, {0, 0, 10, 10}, {90, 0, 10, 10}, {10, 0, 80, 10}},
        {"vertical resized", 20, 100, 0, 30, 200, {0, 0, 30, 20}, {0, 180, 30, 20}, {0, 20, 30, 160}},
        {"horizontal resized", 100, 20, STYLE_SCROLLBAR_HORIZONTAL, 60, 16, {0, 0, 16, 16}, {44, 0, 16, 16}, {16, 0, 28, 16}},
        {"collapsed to no width", 20, 100, 0, 0, 100, {0, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 0, 100}},
    };
    ManagerRig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CScrollbar bar(0, 0, row.w, row.h, row.style, 3);
        // One nonzero size is enough to ask for a resize, so the last row can set the width to 0.
        if (row.resizeW || row.resizeH) bar.SetSize(row.resizeW, row.resizeH);
        EXPECT_EQ(row.first, Box(bar.firstButton));
        EXPECT_EQ(row.second, Box(bar.secondButton));
        EXPECT_EQ(row.slider, Box(bar.slider));
        EXPECT_EQ(row.style != 0, bar.slider->IsHorizontal());
        EXPECT_EQ(20, bar.slider->GetThumbLength());
        // Range and thumb length are the bar's own defaults and do not follow its size, unlike
        // those of a slider built alone, which come from its height.
        EXPECT_EQ(100, bar.slider->GetMaximum());
        EXPECT_EQ(0, bar.GetValue());
        EXPECT_EQ(SCROLLBAR_FIRST_BUTTON, bar.firstButton->GetID());
        EXPECT_EQ(SCROLLBAR_SECOND_BUTTON, bar.secondButton->GetID());
        EXPECT_EQ(SCROLLBAR_SLIDER, bar.slider->GetID());
        // A slider built alone is a tab stop. Inside a bar it must not be, so that tabbing stops
        // once, at the bar.
        for (const CComponent* part : bar.GetChildren()) EXPECT_EQ(0u, part->GetFlags() & FLAG_TABSTOP);
        EXPECT_NE(0u, bar.GetFlags() & FLAG_TABSTOP);
        EXPECT_NE(0u, bar.slider->GetEdge() & EDGE_NO_BACKGROUND);
    }
}

// A vertical bar 20 x 100 at (100, 100) on a page, heard by a log.
struct BarOnPage {
    ScrollLog log;
    ManagerRig rig;
    CScrollbar* bar;
    BarOnPage() {
        bar = new CScrollbar(100, 100, 20, 100, 0, 9);
        rig.Page()->AddChild(bar);
        bar->AddListener(&log);
    }
    void Click(s16 x, s16 y) {
        rig.Mouse(x, y, 0);
        rig.Mouse(x, y, 1);
        rig.Mouse(x, y, 0);
    }
};

TEST(ScrollbarTest, RangeAndValueAreClampedAndAnnounced) {
    enum Op { kRange, kValue };
    // For kRange, a, b and c are minimum, maximum and page; kValue uses a alone. The slider's
    // maximum is maximum - minimum - page, not below 0: 50 - 0 - 10 = 40, and 5 - 0 - 10 gives 0.
    // The rows share one bar, so their order matters: the shorter range finds the position at 50
    // and pulls it to 20.
    struct Row {
        Op op;
        s32 a, b, c;
        s32 position, sliderValue, sliderMaximum;
        std::vector<s32> heard;
    } rows[] = {
        {kRange, 0, 50, 10, 0, 0, 40, {}},
        {kValue, 45, 0, 0, 40, 40, 40, {40}}, // the last page is out of reach
        {kValue, -8, 0, 0, 0, 0, 40, {0}},
        {kRange, 5, 50, 0, 5, 0, 45, {}},
        {kValue, 3, 0, 0, 5, 0, 45, {}},      // below the minimum: already there
        {kValue, 30, 0, 0, 30, 25, 45, {25}}, // announced from the minimum
        {kValue, 80, 0, 0, 50, 45, 45, {45}},
        {kRange, 0, 20, 0, 20, 20, 20, {20}}, // a shorter range pulls the position in
        {kRange, 0, 5, 10, 0, 0, 0, {0}},     // a page longer than the range leaves nothing to scroll
    };
    BarOnPage b;
    int step = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(step++);
        b.log.heard.clear();
        if (row.op == kRange)
            b.bar->SetRange(row.a, row.b, row.c);
        else
            b.bar->SetValue(row.a);
        EXPECT_EQ(row.position, b.bar->GetValue());
        EXPECT_EQ(row.sliderValue, b.bar->slider->GetValue());
        EXPECT_EQ(row.sliderMaximum, b.bar->slider->GetMaximum());
        EXPECT_EQ(row.heard, b.log.heard);
    }
}

TEST(ScrollbarTest, ArrowsKeysAndTheWheelMoveThePosition) {
    enum Input { kFirstArrow, kSecondArrow, kKey, kWheelUp, kWheelDown };
    // With the default range of 0 to 100, an arrow moves by 1, a page by 10 and a wheel notch by
    // 3, clamped at the ends. A move that changes nothing is silent.
    struct Row {
        const char* name;
        s32 start;
        Input input;
        u16 key;
        s32 position;
        std::vector<s32> heard;
    } rows[] = {
        {"second arrow", 50, kSecondArrow, 0, 51, {51}},
        {"first arrow", 50, kFirstArrow, 0, 49, {49}},
        {"second arrow at the end", 100, kSecondArrow, 0, 100, {}},
        {"first arrow at the start", 0, kFirstArrow, 0, 0, {}},
        {"down", 50, kKey, 0xD0, 51, {51}},
        {"keypad down", 50, kKey, 0x50, 51, {51}},
        {"up", 50, kKey, 0xC8, 49, {49}},
        {"keypad up", 50, kKey, 0x48, 49, {49}},
        {"page down", 50, kKey, 0xD1, 60, {60}},
        {"keypad page down", 95, kKey, 0x51, 100, {100}},
        {"page up", 50, kKey, 0xC9, 40, {40}},
        {"keypad page up", 5, kKey, 0x49, 0, {0}},
        {"end", 50, kKey, 0xCF, 100, {100}},
        {"keypad end", 50, kKey, 0x4F, 100, {100}},
        {"home", 50, kKey, 0xC7, 0, {0}},
        {"keypad home", 50, kKey, 0x47, 0, {0}},
        {"wheel up", 50, kWheelUp, 0, 53, {53}},
        {"wheel down", 50, kWheelDown, 0, 47, {47}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BarOnPage b;
        b.bar->SetValue(row.start);
        b.bar->Focus();
        b.log.heard.clear();
        switch (row.input) {
            case kFirstArrow: b.Click(110, 110); break;
            case kSecondArrow: b.Click(110, 190); break;
            case kKey: b.rig.Key(kInputKeyDown, row.key); break;
            case kWheelUp:
            case kWheelDown: {
                // The pointer has to be over the slider part first, since the slider ignores the
                // wheel otherwise.
                b.rig.Mouse(110, 150, 0);
                InputMessage message;
                message.type = row.input == kWheelUp ? kInputWheelUp : kInputWheelDown;
                message.x = 110;
                message.y = 150;
                b.rig.manager->OnInput(&message);
                break;
            }
        }
        EXPECT_EQ(row.position, b.bar->GetValue());
        EXPECT_EQ(row.heard, b.log.heard);
        EXPECT_EQ(nullptr, b.rig.manager->GetCaptured());
    }
}

TEST(ScrollbarTest, OnlyABarBothHiddenAndDisabledSwallowsEverything) {
    BarOnPage b;
    GUIEvent down(EVENT_KEY_DOWN);
    down.code = 0xD0;
    b.bar->Enable(false);
    EXPECT_TRUE(b.bar->HandleEvent(down)); // disabled alone: its own keys still work when sent
    EXPECT_EQ(1, b.bar->GetValue());
    // The value stays at 1, so the event is now reported as handled without being acted on.
    b.bar->SetVisible(false);
    EXPECT_TRUE(b.bar->HandleEvent(down));
    EXPECT_EQ(1, b.bar->GetValue());
}

TEST(ScrollbarTest, DrawsOneUntexturedGreyQuadAndTakesArrowImages) {
    ManagerRig rig;
    FakeNamedTexture up, down;
    rig.manager->defaultImages[0] = CImageSection(&up, 8, 8, 0, 0);
    rig.manager->defaultImages[1] = CImageSection(&down, 8, 8, 0, 0);
    CScrollbar vertical(0, 0, 20, 100, 0, 1);
    CScrollbar horizontal(0, 0, 100, 20, STYLE_SCROLLBAR_HORIZONTAL, 1);
    // Emptying the table before the checks shows that the buttons took their images while being
    // constructed.
    rig.manager->defaultImages.clear();
    EXPECT_EQ(&up, vertical.firstButton->GetImage(IMAGE_OVERLAY).texture);
    EXPECT_EQ(&down, vertical.secondButton->GetImage(IMAGE_OVERLAY).texture);
    EXPECT_EQ(nullptr, horizontal.firstButton->GetImage(IMAGE_OVERLAY).texture); // 2 and 3 are missing

    vertical.Display(&rig.renderer, 5, 6);
    EXPECT_EQ(std::vector<int>{kBlendOpaqueVertexColour}, rig.renderer.blendPresets);
    EXPECT_EQ(std::vector<ITexture*>{nullptr}, rig.renderer.boundTextures);
    ASSERT_EQ(1u, rig.renderer.rects.size());
    EXPECT_EQ((std::vector<int>{5, 6, 20, 100}),
              (std::vector<int>{rig.renderer.rects[0].x, rig.renderer.rects[0].y, rig.renderer.rects[0].width,
                                rig.renderer.rects[0].height}));
    EXPECT_EQ(0xFF606060u, rig.renderer.rects[0].colour);
}

TEST(ScrollbarTest, ACopyMovesWithItsOwnParts) {
    BarOnPage b;
    b.bar->SetRange(0, 50, 0);
    b.bar->SetValue(10);
    auto* copy = static_cast<CScrollbar*>(b.bar->Clone());
    b.bar->GetParentComponent()->AddChild(copy);
    // Three parts, not six: cloning must not add copied parts to freshly built ones, and the
    // copy's slider pointer has to lead to its own child.
    ASSERT_EQ(3u, copy->GetChildren().size());
    EXPECT_NE(b.bar->slider, copy->slider);
    EXPECT_EQ(copy, copy->slider->GetParentComponent());
    EXPECT_EQ(10, copy->GetValue());
    b.log.heard.clear();
    // Detaches the original's log in case cloning carried it over, so that it can hear nothing
    // from the copy.
    copy->RemoveListener(&b.log);
    ScrollLog copyLog;
    copy->AddListener(&copyLog);
    copy->SetValue(20);
    EXPECT_EQ(std::vector<s32>{20}, copyLog.heard);
    EXPECT_TRUE(b.log.heard.empty());
    EXPECT_EQ(10, b.bar->GetValue());
    // copyLog is destroyed before the page that still holds the copy, so it must be detached here.
    copy->RemoveListener(&copyLog);
}

} // namespace
