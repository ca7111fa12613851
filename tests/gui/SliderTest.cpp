/*
 * Checks the slider, which keeps a value and a thumb position in pixels and converts between them
 * with truncating integer division. Setting either one clamps it and updates the other, and
 * listeners hear a value only when it changes. Dragging holds the manager's mouse capture from the
 * press until the button, a disable, a hide or another component ends it, and that end is
 * announced once. The remaining tests cover paging, the wheel, blocked input, drawing and cloning.
 */
#include "ManagerRig.h"
#include "quellax/gui/Slider.h"
#include <gtest/gtest.h>

namespace {

// The values the slider announced, in order.
struct ValueLog : INotifyListener {
    bool OnNotify(const GUINotify& n) override {
        if (n.code == NOTIFY_VALUE_CHANGED) values.push_back(static_cast<s32>(n.p1));
        if (n.code == NOTIFY_THUMB_RELEASED) ++releases;
        return false;
    }
    std::vector<s32> values;
    int releases = 0;
};

TEST(SliderTest, ConstructionTakesItsLengthsFromTheSize) {
    // Thumb length and maximum both come from the height, even on a horizontal slider; a height of
    // 0 gives a thumb of 20 but a maximum of 0. The page step is a tenth of the length along the
    // slider, at least 1: 200 / 10 = 20 and 150 / 10 = 15, while 5 / 10 truncates to 0 and becomes
    // 1.
    struct Row {
        s32 w, h;
        u32 style;
        s32 thumb, maximum, page;
    } rows[] = {
        {200, 20, STYLE_SLIDER_HORIZONTAL, 20, 20, 20},
        {20, 0, 0, 20, 0, 1},    // no height: the thumb still has a length, the page a step
        {20, 150, 0, 150, 150, 15},
        {5, 30, STYLE_SLIDER_HORIZONTAL, 30, 30, 1},
    };
    ManagerRig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.h);
        CSlider slider(0, 0, row.w, row.h, row.style, 1);
        EXPECT_EQ(row.thumb, slider.GetThumbLength());
        EXPECT_EQ(row.maximum, slider.GetMaximum());
        EXPECT_EQ(row.page, slider.GetPageStep());
        EXPECT_EQ(0, slider.GetValue());
        EXPECT_EQ(0, slider.GetThumbPosition());
        EXPECT_NE(0u, slider.GetFlags() & FLAG_TABSTOP);
        EXPECT_EQ("Slider", slider.name);
    }
}

// Each row runs on the state the row before left: a horizontal slider 220 wide.
TEST(SliderTest, ValueAndThumbStayInStepByIntegerArithmetic) {
    enum Op { kValue, kThumb, kMove, kRange };
    // For kRange, a is the maximum and b the thumb length; the other operations use a alone, and
    // kMove adds it to the value, not to the pixels. With a thumb of 20 the free length is 220 -
    // 20 = 200, so value 37 puts the thumb at 200 * 37 / 100 = 74. SetRange works out the thumb
    // from the old value and then the value from that thumb, so truncation can lower the value and
    // announce it.
    struct Row {
        Op op;
        s32 a, b;
        s32 value, thumb;
        std::vector<s32> heard;
    } rows[] = {
        {kRange, 100, 20, 0, 0, {}},
        {kValue, 50, 0, 50, 100, {50}},
        {kValue, 50, 0, 50, 100, {}},          // unchanged: silent
        {kValue, -3, 0, 0, 0, {0}},
        {kValue, 500, 0, 100, 200, {100}},
        {kThumb, 150, 0, 75, 150, {75}},
        {kThumb, 999, 0, 100, 200, {100}},
        {kThumb, -40, 0, 0, 0, {0}},
        {kThumb, 1, 0, 0, 1, {}},              // 100 * 1 / 200 truncates to 0
        {kMove, 7, 0, 7, 14, {7}},
        {kValue, 37, 0, 37, 74, {37}},
        {kRange, 100, 70, 36, 55, {36}},       // free 150: thumb 150*37/100 = 55, value 100*55/150 = 36
        {kRange, 0, 0, 0, 0, {0}},             // no range: thumb length 0, value 0
        {kRange, 50, 0, 0, 0, {}},             // a new range takes a 20-pixel thumb
        {kValue, 50, 0, 50, 200, {50}},
        {kRange, -5, 0, 0, 0, {0}},            // a range below 0 holds no values
        {kValue, 3, 0, 0, 0, {}},
    };
    ManagerRig rig;
    auto* added = new CSlider(0, 0, 220, 20, STYLE_SLIDER_HORIZONTAL, 1);
    rig.Page()->AddChild(added);
    CSlider& slider = *added;
    ValueLog log;
    slider.AddListener(&log);
    int step = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(step++);
        log.values.clear();
        switch (row.op) {
            case kValue: slider.SetValue(row.a); break;
            case kThumb: slider.SetThumbPosition(row.a); break;
            case kMove: slider.MoveBy(row.a); break;
            case kRange: slider.SetRange(row.a, row.b); break;
        }
        EXPECT_EQ(row.value, slider.GetValue());
        EXPECT_EQ(row.thumb, slider.GetThumbPosition());
        EXPECT_EQ(row.heard, log.values);
    }
    // The log is destroyed before the rig whose page holds the slider, so it must be detached
    // first.
    slider.RemoveListener(&log);
}

TEST(SliderTest, SlidersWithoutFreeLengthOrRangeStayAtZero) {
    ManagerRig rig;
    // Shorter than its thumb: the thumb never leaves the start.
    CSlider shortOne(0, 0, 20, 10, 0, 1);
    // A thumb of 30 on a slider 10 long leaves a negative free length, which must neither move the
    // thumb nor be divided by.
    shortOne.SetRange(100, 30);
    for (s32 asked : {-5, 0, 5, 100}) {
        shortOne.SetThumbPosition(asked);
        EXPECT_EQ(0, shortOne.GetThumbPosition());
        EXPECT_EQ(0, shortOne.GetValue());
    }
    // Maximum 0: the thumb is the whole slider.
    CSlider empty(0, 0, 20, 100, 0, 1);
    empty.SetRange(0, 20);
    empty.SetThumbPosition(50);
    EXPECT_EQ(0, empty.GetValue());
    RECT thumb;
    empty.GetThumbRect(thumb);
    EXPECT_EQ((std::vector<s32>{0, 0, 20, 100}), (std::vector<s32>{thumb.left, thumb.top, thumb.right, thumb.bottom}));
    CSlider vertical(0, 0, 20, 100, 0, 1);
    vertical.SetRange(10, 20);
    // Free length is 100 - 20 = 80, so value 5 of 10 puts the top of the thumb at 80 * 5 / 10 = 40
    // and its bottom at 60.
    vertical.SetValue(5);
    vertical.GetThumbRect(thumb);
    EXPECT_EQ((std::vector<s32>{0, 40, 20, 60}), (std::vector<s32>{thumb.left, thumb.top, thumb.right, thumb.bottom}));
}

// A horizontal slider at (100, 100), 220 x 20, range 100, thumb 20 long.
struct SliderOnPage {
    ValueLog log; // outlives the page, which tells it of its removal
    ManagerRig rig;
    CSlider* slider;
    SliderOnPage() {
        CScreen* page = rig.Page();
        slider = new CSlider(100, 100, 220, 20, STYLE_SLIDER_HORIZONTAL, 5);
        page->AddChild(slider);
        slider->SetRange(100, 20);
        slider->AddListener(&log);
    }
    // Moves the pointer there first, because the slider answers the wheel only while it is marked
    // as under the pointer.
    void Wheel(s16 x, s16 y, bool up) {
        rig.Mouse(x, y, 0);
        InputMessage message;
        message.type = up ? kInputWheelUp : kInputWheelDown;
        message.x = x;
        message.y = y;
        rig.manager->OnInput(&message);
    }
};

TEST(SliderTest, DraggingTheThumbKeepsThePointersPlaceInsideIt) {
    SliderOnPage s;
    s.slider->SetValue(50); // thumb at 100..120, screen x 200..220
    s.log.values.clear();
    s.rig.Mouse(205, 110, 0);
    s.rig.Mouse(205, 110, 1);
    EXPECT_TRUE(s.slider->IsDragging());
    EXPECT_EQ(s.slider, s.rig.manager->GetCaptured());
    // The press was 5 pixels into the thumb, and that offset is kept: 245 - 100 - 5 = 140 for the
    // thumb, and 100 * 140 / 200 = 70 for the value. Centring the thumb on the pointer would make
    // it jump.
    s.rig.Mouse(245, 110, 1); // 40 pixels on
    EXPECT_EQ(140, s.slider->GetThumbPosition());
    EXPECT_EQ(70, s.slider->GetValue());
    s.rig.Mouse(600, 400, 1); // far outside: the capture keeps it dragging, clamped at the end
    EXPECT_EQ(200, s.slider->GetThumbPosition());
    s.rig.Mouse(600, 400, 0);
    EXPECT_FALSE(s.slider->IsDragging());
    EXPECT_EQ(nullptr, s.rig.manager->GetCaptured());
    EXPECT_EQ(1, s.log.releases);
    EXPECT_EQ((std::vector<s32>{70, 100}), s.log.values);
    // The release is the slider's own: the root never hears it, but hears every value.
    EXPECT_TRUE(s.rig.Heard(NOTIFY_THUMB_RELEASED, NOTIFY_THUMB_RELEASED).empty());
    EXPECT_EQ(3u, s.rig.Heard(NOTIFY_VALUE_CHANGED, NOTIFY_VALUE_CHANGED).size()); // 50, 70, 100
}

TEST(SliderTest, ClicksBesideTheThumbMoveItByAPage) {
    SliderOnPage s;
    s.slider->SetValue(50); // thumb at 100, page step 22
    s.rig.Mouse(300, 110, 0);
    // Screen x 300 is 200 inside the slider, past the thumb at 100 to 120, so the thumb goes on by
    // the page step of 220 / 10 = 22 pixels to 122, and the value becomes 100 * 122 / 200 = 61.
    // The later press at 105 lies before the thumb and takes the 22 pixels off again.
    s.rig.Mouse(300, 110, 1);
    s.rig.Mouse(300, 110, 0);
    EXPECT_EQ(122, s.slider->GetThumbPosition());
    EXPECT_EQ(61, s.slider->GetValue());
    EXPECT_FALSE(s.slider->IsDragging());
    s.rig.Mouse(105, 110, 1);
    s.rig.Mouse(105, 110, 0);
    EXPECT_EQ(100, s.slider->GetThumbPosition());
    EXPECT_EQ(0, s.log.releases);
}

TEST(SliderTest, EveryWayADragEndsReleasesTheCaptureAndTheThumbOnce) {
    enum End { kRelease, kDisable, kHide, kCaptureTaken };
    for (End end : {kRelease, kDisable, kHide, kCaptureTaken}) {
        SCOPED_TRACE(end);
        SliderOnPage s;
        auto* other = new CSlider(0, 0, 50, 20, STYLE_SLIDER_HORIZONTAL, 6);
        s.rig.manager->GetChildren()[0]->AddChild(other);
        s.rig.Mouse(105, 110, 0);
        s.rig.Mouse(105, 110, 1);
        ASSERT_TRUE(s.slider->IsDragging());
        switch (end) {
            case kRelease: s.rig.Mouse(105, 110, 0); break;
            case kDisable: s.slider->Enable(false); break;
            case kHide: s.slider->SetVisible(false); break;
            case kCaptureTaken: s.rig.manager->SetCapture(other); break;
        }
        // Not compared with null, because in the last case the other slider now holds the capture.
        EXPECT_NE(s.slider, s.rig.manager->GetCaptured());
        // Back in use, a move with the button held must not drag the thumb.
        s.slider->Enable(true);
        s.slider->SetVisible(true);
        if (end == kCaptureTaken) s.rig.manager->ReleaseCapture();
        GUIEvent move(EVENT_MOUSE_STATE);
        move.buttons = 1;
        move.x = 80;
        // Sent straight to the slider, past the manager's routing, so that a drag state left
        // behind would show as a changed value.
        s.slider->HandleEvent(move);
        EXPECT_EQ(0, s.slider->GetValue());
        EXPECT_FALSE(s.slider->IsDragging());
        EXPECT_EQ(1, s.log.releases);
        EXPECT_TRUE(s.slider->IsEnabled());
    }
}

TEST(SliderTest, AHiddenOrDisabledSliderSwallowsInputOnly) {
    SliderOnPage s;
    s.slider->Enable(false);
    GUIEvent wheel(EVENT_MOUSE_WHEEL);
    wheel.value = 1;
    // Marks the slider as under the pointer. Without this the wheel would be ignored anyway, and
    // the check would not show that being disabled is what blocks it.
    s.slider->ModifyFlags(FLAG_MOUSE_OVER, 0);
    EXPECT_TRUE(s.slider->HandleEvent(wheel));
    EXPECT_EQ(0, s.slider->GetValue());
    s.slider->SetSize(100, 20); // sizing still reaches a disabled slider
    EXPECT_EQ(100, s.slider->GetWidth());
    s.slider->Enable(true);
    EXPECT_TRUE(s.slider->IsEnabled());
    s.slider->SetVisible(false);
    EXPECT_TRUE(s.slider->HandleEvent(wheel));
    EXPECT_EQ(0, s.slider->GetValue());
}

TEST(SliderTest, TheWheelMovesThreeStepsOnlyWhileThePointerIsOver) {
    SliderOnPage s;
    s.slider->SetValue(50);
    s.Wheel(150, 110, true);
    EXPECT_EQ(53, s.slider->GetValue());
    s.Wheel(150, 110, false);
    s.Wheel(150, 110, false);
    EXPECT_EQ(47, s.slider->GetValue());
    s.rig.Mouse(10, 10, 0); // the pointer leaves
    GUIEvent wheel(EVENT_MOUSE_WHEEL);
    // The direction is signed but travels in an unsigned field, so -1 is cast. Sending the event
    // directly bypasses the manager and tests the slider's own pointer check; an accepted notch
    // would give 44.
    wheel.value = static_cast<uptr>(-1);
    s.slider->HandleEvent(wheel);
    EXPECT_EQ(47, s.slider->GetValue());
}

TEST(SliderTest, DrawsTheTrackAndTheThumbUntextured) {
    ManagerRig rig;
    CSlider slider(0, 0, 220, 20, STYLE_SLIDER_HORIZONTAL, 1);
    slider.SetRange(100, 20);
    slider.SetValue(50);
    slider.SetColor(6, 0xFF112233);
    slider.SetColor(13, 0xFF445566);
    slider.Display(&rig.renderer, 10, 20);
    EXPECT_EQ(std::vector<int>{kBlendOpaqueVertexColour}, rig.renderer.blendPresets);
    // The track comes first so that the thumb is drawn over it. The thumb's x is the display
    // offset 10 plus its position of 100.
    ASSERT_EQ(2u, rig.renderer.rects.size());
    const FakeRenderer::Rect track = rig.renderer.rects[0], thumb = rig.renderer.rects[1];
    EXPECT_EQ((std::vector<int>{10, 20, 220, 20}), (std::vector<int>{track.x, track.y, track.width, track.height}));
    EXPECT_EQ(0xFF112233u, track.colour);
    EXPECT_EQ((std::vector<int>{110, 20, 20, 20}), (std::vector<int>{thumb.x, thumb.y, thumb.width, thumb.height}));
    EXPECT_EQ(0xFF445566u, thumb.colour);
    // This clone is never added to a page, so the test owns it and has to delete it.
    std::unique_ptr<IObject> copy(slider.Clone());
    auto* cloned = dynamic_cast<CSlider*>(copy.get());
    ASSERT_NE(nullptr, cloned);
    EXPECT_EQ(50, cloned->GetValue());
    EXPECT_EQ(100, cloned->GetThumbPosition());
}

} // namespace
