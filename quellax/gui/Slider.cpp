#include "Slider.h"
#include "quellax/core/IRenderer.h"

namespace {
// a * b / c with the product in 64 bits: long tracks times large ranges stay exact.
s32 Scale(s32 a, s32 b, s32 c) { return static_cast<s32>(static_cast<s64>(a) * b / c); }
} // namespace

CSliderBase::CSliderBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CSkinnedComponent(x, y, w, h, id) {
    name = "Slider";
    flags_ |= FLAG_TABSTOP;
    style_ = style;
    thumbLength_ = h;
    maximum_ = h;
    pageStep_ = (IsHorizontal() ? w : h) / 10;
    if (pageStep_ == 0) pageStep_ = 1;
    if (thumbLength_ == 0) thumbLength_ = 20;
    RecalcClientRect();
}

void CSliderBase::SetValue(s32 value) {
    if (value < 0) value = 0;
    if (value > maximum_) value = maximum_;
    const s32 previous = value_;
    value_ = value;
    thumbPosition_ = maximum_ == 0 ? 0 : Scale(FreeLength(), value_, maximum_);
    if (value_ != previous) Notify(NOTIFY_VALUE_CHANGED, static_cast<uptr>(value_));
}

void CSliderBase::SetThumbPosition(s32 position) {
    const s32 free = FreeLength();
    if (position < 0) position = 0;
    if (position > free) position = free < 0 ? 0 : free;
    const s32 value = free == 0 ? 0 : Scale(maximum_, position, free);
    thumbPosition_ = position;
    if (value != value_) {
        value_ = value;
        Notify(NOTIFY_VALUE_CHANGED, static_cast<uptr>(value_));
    }
}

void CSliderBase::SetRange(s32 maximum, s32 thumbLength) {
    // A range below 0 has no positions: values would otherwise run negative.
    maximum_ = maximum < 0 ? 0 : maximum;
    thumbLength_ = thumbLength != 0 ? thumbLength : maximum_ != 0 ? 20 : 0;
    SetThumbPosition(maximum_ == 0 ? 0 : Scale(FreeLength(), value_, maximum_));
}

void CSliderBase::GetThumbRect(RECT& rect) const {
    if (maximum_ == 0)
        rect = RECT{0, 0, width_, height_};
    else if (IsHorizontal())
        rect = RECT{thumbPosition_, 0, thumbPosition_ + thumbLength_, height_};
    else
        rect = RECT{0, thumbPosition_, width_, thumbPosition_ + thumbLength_};
}

void CSliderBase::BeginThumbDrag(s32 along) {
    CaptureMouse();
    ModifyStyle(STYLE_SLIDER_DRAGGING, 0);
    dragOffset_ = maximum_ == 0 ? 0 : along - thumbPosition_;
}

void CSliderBase::EndThumbDrag() {
    NotifyLocal(NOTIFY_THUMB_RELEASED);
    ModifyStyle(0, STYLE_SLIDER_DRAGGING);
    CGUIElement* root = GetRoot();
    if (root->GetCaptured() == this) root->ReleaseCapture();
}

bool CSliderBase::HandleEvent(const GUIEvent& event) {
    if (!IsVisible() || !IsEnabled()) {
        // Hiding or disabling mid-drag ends the drag: the drag bit would otherwise move
        // the thumb on the next press-free pointer move once the slider is back.
        if (IsDragging()) EndThumbDrag();
        // Input is swallowed; state changes still arrive, so that the slider can be
        // enabled, moved and sized again.
        if (IsInputEvent(event.type)) return true;
        return CSkinnedComponent::HandleEvent(event);
    }
    const s32 along = IsHorizontal() ? event.x : event.y;
    switch (event.type) {
        case EVENT_MOUSE_STATE:
            if (IsDragging()) {
                // A drag lives as long as the left button and the capture do.
                if ((event.buttons & 1) && GetRoot()->GetCaptured() == this)
                    SetThumbPosition(along - dragOffset_);
                else
                    EndThumbDrag();
            }
            break;
        case EVENT_MOUSE_WHEEL:
            if (IsMouseOver()) MoveBy(static_cast<s32>(event.value) * 3);
            break;
        case EVENT_LBUTTON_DOWN: {
            if (!IsMouseOver() || IsDragging()) break;
            RECT thumb;
            GetThumbRect(thumb);
            if (event.x >= thumb.left && event.x < thumb.right && event.y >= thumb.top && event.y < thumb.bottom) {
                BeginThumbDrag(along);
            } else {
                const s32 start = IsHorizontal() ? thumb.left : thumb.top;
                SetThumbPosition(along < start ? thumbPosition_ - pageStep_ : thumbPosition_ + pageStep_);
            }
            break;
        }
        case EVENT_LBUTTON_UP:
        case EVENT_NC_LBUTTON_UP:
            if (IsDragging()) EndThumbDrag();
            break;
        default: break;
    }
    return CSkinnedComponent::HandleEvent(event);
}

void CSlider::Display(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendOpaqueVertexColour);
    RECT client, thumb;
    GetClientRect(client);
    GetThumbRect(thumb);
    renderer->DrawQuad2DFlat(x, y, client.right, client.bottom, colours_[6], 0, 0, 0, 0.0f);
    renderer->DrawQuad2DFlat(x + thumb.left, y + thumb.top, thumb.right - thumb.left, thumb.bottom - thumb.top,
                             colours_[13], 0, 0, 0, 0.0f);
}
