#pragma once
// The slider: a track with a thumb that stands for an integer value from 0 to a maximum.
// It keeps the value (in value units) and the thumb position (in pixels along the track)
// in step with integer arithmetic. Style bit 0x80000000 lays it horizontally; bit 0x1 is
// set while the thumb is dragged. The scroll bar is its one user in the game.
#include "SkinnedComponent.h"

enum SliderStyle : u32 {
    STYLE_SLIDER_DRAGGING = 0x1,
    STYLE_SLIDER_HORIZONTAL = 0x80000000,
};

class CSliderBase : public CSkinnedComponent {
public:
    CSliderBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    CSliderBase(const CSliderBase& other) = default;

    bool HandleEvent(const GUIEvent& event) override;

    // {left, top, right, bottom} in the slider's client coordinates; the whole slider
    // while the maximum is 0.
    virtual void GetThumbRect(RECT& rect) const;
    // Clamps to 0..maximum, places the thumb, and sends NOTIFY_VALUE_CHANGED on a change.
    virtual void SetValue(s32 value);
    // Clamps to the free length, derives the value, and sends NOTIFY_VALUE_CHANGED on a change.
    virtual void SetThumbPosition(s32 position);
    virtual void MoveBy(s32 delta) { SetValue(value_ + delta); }
    virtual s32 GetValue() const { return value_; }
    virtual s32 GetThumbLength() const { return thumbLength_; }
    // A thumb length of 0 takes 20 (0 with a maximum of 0). The value is derived again
    // from the thumb position, so the division may change it.
    virtual void SetRange(s32 maximum, s32 thumbLength);

    s32 GetMaximum() const { return maximum_; }
    s32 GetThumbPosition() const { return thumbPosition_; }
    s32 GetPageStep() const { return pageStep_; }
    bool IsHorizontal() const { return (style_ & STYLE_SLIDER_HORIZONTAL) != 0; }
    bool IsDragging() const { return (style_ & STYLE_SLIDER_DRAGGING) != 0; }

protected:
    // Track length less thumb length; 0 or negative for a slider shorter than its thumb.
    s32 FreeLength() const { return (IsHorizontal() ? width_ : height_) - thumbLength_; }

    s32 thumbLength_ = 0;
    s32 maximum_ = 0;
    s32 thumbPosition_ = 0;
    s32 value_ = 0;
    s32 dragOffset_ = 0;
    s32 pageStep_ = 1;

private:
    void BeginThumbDrag(s32 along);
    // Every drag ends once, with NOTIFY_THUMB_RELEASED, and gives the capture back.
    void EndThumbDrag();
};

class CSlider : public CSliderBase {
public:
    CSlider(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CSliderBase(x, y, w, h, style, id) {}
    CSlider(const CSlider& other) = default;

    // The track in colour 6, the thumb in colour 13.
    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CSlider(*this); }
};
