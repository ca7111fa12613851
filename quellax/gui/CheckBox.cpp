/*
 * A box with a caption that toggles on the release of a left press, not on the press itself.
 * HandleEvent keeps the pushed and checked states in style_, and Display chooses from them between
 * a pair of images and a box drawn from plain quads and lines.
 */
#include "CheckBox.h"
#include "quellax/core/IRenderer.h"
#include <algorithm>

CCheckBoxBase::CCheckBoxBase(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id)
    : CSkinnedComponent(x, y, w, h, caption, id) {
    name = "CheckBox";
    style_ = 0;
    flags_ |= FLAG_TABSTOP;
    RecalcClientRect();
}

// Sends no notification of its own; the clicked notification comes from the toggle in HandleEvent.
void CCheckBoxBase::SetChecked(bool checked) {
    if (checked == IsChecked()) return;
    if (checked)
        ModifyStyle(STYLE_CHECKBOX_CHECKED, 0);
    else
        ModifyStyle(0, STYLE_CHECKBOX_CHECKED);
}

bool CCheckBoxBase::HandleEvent(const GUIEvent& event) {
    const bool usable = IsVisible() && IsEnabled();
    switch (event.type) {
        case EVENT_MOUSE_LEAVE:
            // Leaving cancels the press for good: a later release finds the box not pushed and
            // toggles nothing, even if the pointer has come back.
            if (IsPushed()) {
                Notify(NOTIFY_RELEASED);
                style_ &= ~STYLE_CHECKBOX_PUSHED;
            }
            break;
        case EVENT_LBUTTON_DOWN:
            // An unusable box ends the event here, before the base class sees it.
            if (!usable) return true;
            if (!IsPushed()) {
                Notify(NOTIFY_PRESSED);
                style_ |= STYLE_CHECKBOX_PUSHED;
            }
            break;
        case EVENT_LBUTTON_UP:
            // Ignores a release whose press did not begin on this box.
            if (!IsPushed()) break;
            // A box disabled or hidden between press and release is not toggled by it.
            if (usable) {
                // Toggled before the notification, so that its argument carries the new state: 1
                // for checked, 0 for unchecked.
                style_ ^= STYLE_CHECKBOX_CHECKED;
                Notify(NOTIFY_CLICKED, IsChecked() ? 1 : 0);
            }
            style_ &= ~STYLE_CHECKBOX_PUSHED;
            break;
        default: break;
    }
    return CSkinnedComponent::HandleEvent(event);
}

void CCheckBox::Display(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendAlphaTested);
    const CImageSection box = GetImage(IMAGE_CHECKBOX_BOX), checked = GetImage(IMAGE_CHECKBOX_CHECKED);
    const bool imaged = box.texture && checked.texture;
    // Without images the box is at most 20 pixels and leaves room in a low control: a height of 30
    // gives size 20 and half 5, a height of 16 gives 12 and 2.
    const s32 size = imaged ? checked.height : std::min(20, height_ - 4);
    const s32 half = (height_ - size) / 2;
    if (font_) {
        RECT client;
        GetClientRect(client);
        // The text starts 4 pixels right of the box, at 5 + 20 + 4 = 29 for a height of 30.
        const RECT text = {half + size + 4, 0, client.right + 2, client.bottom};
        DrawText(renderer, x, y, caption_.c_str(), ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM, colours_[8], &text);
    }
    const s32 left = x + half, top = y + half;
    if (imaged) {
        renderer->SetBlendPreset(kBlendAlphaTested);
        renderer->DrawImageSection(left, top, IsChecked() ? &checked : &box, 0xFFFFFFFF, -1, -1, -1, 0.0f);
        return;
    }
    renderer->SetTexture(0, nullptr);
    renderer->SetBlendPreset(kBlendOpaqueVertexColour);
    renderer->DrawQuad2DFlat(left, top, size, size, IsPushed() ? colours_[15] : colours_[5], 0, 0, 0, 0.0f);
    DisplayFrame(renderer, EDGE_SUNKEN, RECT{left, top, left + size, top + size});
    if (!IsChecked()) return;
    const CImageSection tick = GetImage(IMAGE_CHECKBOX_TICK);
    if (tick.texture) {
        // Centred by the tick's own height, which may differ from the box size.
        const s32 inset = (height_ - tick.height) / 2;
        renderer->DrawImageSection(x + inset, y + inset, &tick, 0xFFFFFFFF, -1, -1, -1, 0.0f);
        return;
    }
    renderer->SetTexture(0, nullptr);
    // The last pixel inside the box: size 20 covers offsets 0 to 19. Without a tick image the two
    // diagonals between these corners form a cross.
    const s32 last = size - 1;
    const POINT a = {left, top}, b = {left + last, top + last}, c = {left + last, top}, d = {left, top + last};
    renderer->DrawLine2D(&a, &b, colours_[8], 0, 0.0f);
    renderer->DrawLine2D(&c, &d, colours_[8], 0, 0.0f);
}
