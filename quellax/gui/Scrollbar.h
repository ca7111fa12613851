#pragma once
// The scroll bar: an arrow button at each end and a slider between them, over a grey bar.
// It holds a position from a minimum to a maximum and tells its listeners every change
// with NOTIFY_SCROLLED (p1 = the position counted from the minimum), whatever moved it:
// the arrows, a slider drag, the wheel, the keys or code. Style bit 0x80000000 lays it
// horizontally. The lists embed them; the settings screens use one as a volume control.
#include "ArrowPress.h"
#include "Button.h"
#include "Slider.h"

enum ScrollbarStyle : u32 { STYLE_SCROLLBAR_HORIZONTAL = 0x80000000 };

// Child IDs of the parts.
enum ScrollbarPart : u32 {
    SCROLLBAR_FIRST_BUTTON = static_cast<u32>(-16),
    SCROLLBAR_SLIDER = static_cast<u32>(-15),
    SCROLLBAR_SECOND_BUTTON = static_cast<u32>(-14),
};

class CScrollbarBase : public CSkinnedComponent {
public:
    CScrollbarBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    // The copy builds parts of its own from copies of these.
    CScrollbarBase(const CScrollbarBase& other);

    bool HandleEvent(const GUIEvent& event) override;
    bool OnNotify(const GUINotify& notification) override;

    // With a page above 0 the last page's worth of positions is out of reach.
    virtual void SetRange(s32 minimum, s32 maximum, s32 page);
    virtual void SetValue(s32 value);
    virtual s32 GetValue() const { return slider->GetValue() + minimum_; }
    // Lays the parts out again (as does every resize); the thumb stays until the next
    // value or range change.
    virtual void SetSize(s32 w, s32 h) { CComponent::SetSize(w, h); }

    s32 GetMinimum() const { return minimum_; }
    s32 GetMaximum() const { return maximum_; }
    bool IsHorizontal() const { return (style_ & STYLE_SCROLLBAR_HORIZONTAL) != 0; }

    // Open to the bar's owner, which may restyle them.
    CButton* firstButton = nullptr; // up or left
    CButton* secondButton = nullptr; // down or right
    CSlider* slider = nullptr;

private:
    // The keys that move the position; false for any other.
    bool HandleKey(u16 code);
    void AdoptParts();
    void LayOutParts();

    s32 minimum_ = 0;
    s32 maximum_ = 100;
    CArrowPressLatch arrowPress_;
};

class CScrollbar : public CScrollbarBase {
public:
    // The arrow buttons take the named images 0 and 1 (vertical) or 2 and 3 (horizontal)
    // as overlays, when they are set.
    CScrollbar(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    CScrollbar(const CScrollbar& other) = default;

    // One grey quad; the parts draw themselves as children.
    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CScrollbar(*this); }
};
