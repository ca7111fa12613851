/*
 * Builds a scroll bar from two buttons and a slider and keeps the position in the slider alone,
 * counted from 0. Clicks, the wheel, keys and SetValue all end in a call on the slider; its change
 * notification comes back through OnNotify and goes out to the bar's listeners. minimum_ is the
 * offset between the bar's values and the slider's. Resize events pass through the base class
 * first and then place the parts again.
 */
#include "Scrollbar.h"
#include "ListKeys.h"
#include "quellax/core/IRenderer.h"
#include <algorithm>

namespace {
// At most 20 and no more than the shorter side: a vertical bar of 12 by 100 gets buttons 12 high
// and a slider of 100 - 24 = 76.
s32 ButtonSize(s32 w, s32 h) { return std::min(20, std::min(w, h)); }
} // namespace

CScrollbarBase::CScrollbarBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CSkinnedComponent(x, y, w, h, id) {
    name = "Scrollbar";
    flags_ |= FLAG_TABSTOP;
    style_ = style;
    RecalcClientRect();
    const s32 s = ButtonSize(w, h);
    if (IsHorizontal()) {
        firstButton = new CButton(0, 0, s, h, SCROLLBAR_FIRST_BUTTON, 0);
        secondButton = new CButton(w - s, 0, s, h, SCROLLBAR_SECOND_BUTTON, 0);
        slider = new CSlider(s, 0, w - 2 * s, h, STYLE_SLIDER_HORIZONTAL, SCROLLBAR_SLIDER);
    } else {
        firstButton = new CButton(0, 0, w, s, SCROLLBAR_FIRST_BUTTON, 0);
        secondButton = new CButton(0, h - s, w, s, SCROLLBAR_SECOND_BUTTON, 0);
        slider = new CSlider(0, s, w, h - 2 * s, 0, SCROLLBAR_SLIDER);
    }
    for (CComponent* part : {static_cast<CComponent*>(firstButton), static_cast<CComponent*>(secondButton),
                             static_cast<CComponent*>(slider)})
        part->ModifyFlags(0, FLAG_TABSTOP);
    slider->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    AdoptParts();
    slider->SetRange(maximum_ - minimum_, 0);
}

CScrollbarBase::CScrollbarBase(const CScrollbarBase& other)
    : CSkinnedComponent(other), minimum_(other.minimum_), maximum_(other.maximum_) {
    // The copied parts still listen to the original bar's part; they answer to this one.
    INotifyListener* original = const_cast<CScrollbarBase*>(&other);
    firstButton = static_cast<CButton*>(other.firstButton->Clone());
    secondButton = static_cast<CButton*>(other.secondButton->Clone());
    slider = static_cast<CSlider*>(other.slider->Clone());
    for (CComponent* part : {static_cast<CComponent*>(firstButton), static_cast<CComponent*>(secondButton),
                             static_cast<CComponent*>(slider)})
        part->RemoveListener(original);
    AdoptParts();
}

// Shared by both constructors, once all three parts exist. Listening to the parts is what brings
// their clicks and value changes to OnNotify.
void CScrollbarBase::AdoptParts() {
    for (CComponent* part : {static_cast<CComponent*>(firstButton), static_cast<CComponent*>(secondButton),
                             static_cast<CComponent*>(slider)}) {
        AddChild(part);
        part->AddListener(this);
    }
}

void CScrollbarBase::LayOutParts() {
    // The slider is created last, so once it is set both buttons exist too.
    if (!slider) return;
    const s32 w = width_, h = height_, s = ButtonSize(w, h);
    if (IsHorizontal()) {
        firstButton->SetSize(s, h);
        secondButton->SetPosition(w - s, 0);
        secondButton->SetSize(s, h);
        slider->SetPosition(s, 0);
        slider->SetSize(w - 2 * s, h);
    } else {
        firstButton->SetSize(w, s);
        secondButton->SetPosition(0, h - s);
        secondButton->SetSize(w, s);
        slider->SetPosition(0, s);
        slider->SetSize(w, h - 2 * s);
    }
}

// The slider gets the span less the page, and its thumb length is kept: SetRange(10, 110, 20)
// gives it a range of 80, while maximum_ stays 110.
void CScrollbarBase::SetRange(s32 minimum, s32 maximum, s32 page) {
    minimum_ = minimum;
    maximum_ = maximum;
    slider->SetRange(maximum - page - minimum, slider->GetThumbLength());
}

// Clamps to the full range, without regard to the page, then removes the offset: with a minimum of
// 10, value 25 reaches the slider as 15.
void CScrollbarBase::SetValue(s32 value) {
    if (value < minimum_) value = minimum_;
    if (value > maximum_) value = maximum_;
    slider->SetValue(value - minimum_);
}

// A button click sends out nothing itself. It moves the slider one step, and the slider's
// NOTIFY_VALUE_CHANGED is what becomes NOTIFY_SCROLLED, so listeners hear of a change by one path.
bool CScrollbarBase::OnNotify(const GUINotify& notification) {
    if (notification.code == NOTIFY_CLICKED && notification.sender == firstButton)
        slider->MoveBy(-1);
    else if (notification.code == NOTIFY_CLICKED && notification.sender == secondButton)
        slider->MoveBy(+1);
    else if (notification.code == NOTIFY_VALUE_CHANGED && notification.sender == slider)
        Notify(NOTIFY_SCROLLED, static_cast<uptr>(slider->GetValue()));
    return false;
}

bool CScrollbarBase::HandleKey(u16 code) {
    switch (ClassifyListKey(code)) {
        case ListKey::Next: slider->MoveBy(+1); return true;
        case ListKey::Previous: slider->MoveBy(-1); return true;
        case ListKey::First: SetValue(minimum_); return true;
        case ListKey::Last: SetValue(maximum_); return true;
        // Page keys move a fixed 10 positions, whatever page SetRange was given.
        case ListKey::PageUp: slider->MoveBy(-10); return true;
        case ListKey::PageDown: slider->MoveBy(+10); return true;
        default: return false;
    }
}

bool CScrollbarBase::HandleEvent(const GUIEvent& event) {
    if (!IsVisible() && !IsEnabled()) return true;
    switch (event.type) {
        case EVENT_MOUSE_WHEEL: slider->MoveBy(static_cast<s32>(event.value) * 3); return true;
        case EVENT_KEY_DOWN: {
            const bool used = HandleKey(event.code);
            // The latch is told of every key press, used or not, before the unused ones go on to
            // the base class; EVENT_CHAR asks it below whether to swallow the character.
            arrowPress_.KeyDown(event.code, used);
            if (used) return true;
            break;
        }
        case EVENT_CHAR:
            if (arrowPress_.TakePress(event.code)) return true;
            break;
        case EVENT_RESIZE:
        case EVENT_SET_CLIENT_SIZE: {
            // Every resize lays the parts out, whichever way the size was set.
            const bool result = CSkinnedComponent::HandleEvent(event);
            // Must follow the base handler, since the layout reads width_ and height_ as that call
            // leaves them.
            LayOutParts();
            return result;
        }
        default: break;
    }
    return CSkinnedComponent::HandleEvent(event);
}

CScrollbar::CScrollbar(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CScrollbarBase(x, y, w, h, style, id) {
    const int first = IsHorizontal() ? 2 : 0;
    const CImageSection up = GetImage(first), down = GetImage(first + 1);
    // Without a texture the button keeps the overlay it already has.
    if (up.texture) firstButton->SetImage(IMAGE_OVERLAY, up);
    if (down.texture) secondButton->SetImage(IMAGE_OVERLAY, down);
}

void CScrollbar::Display(IRenderer* renderer, s32 x, s32 y) {
    // The draws before leave a blend preset and a texture of their own; the bar's grey
    // must not be modulated or alpha-tested by them.
    renderer->SetBlendPreset(kBlendOpaqueVertexColour);
    renderer->SetTexture(0, nullptr);
    RECT client;
    GetClientRect(client);
    renderer->DrawQuad2DFlat(x, y, client.right, client.bottom, 0xFF606060, 0, 0, 0, 0.0f);
}
