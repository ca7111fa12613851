/*
 * Turns mouse and key events into button states and notifications, and draws the result. A left
 * press sets PUSHED and ARMED in style_ and captures the mouse; leaving clears only PUSHED,
 * re-entering sets it again, and the release clears both and gives up the capture. Display takes
 * its edge, image and text offset from the pushed state, so the event code never touches the
 * drawing.
 */
#include "Button.h"
#include "quellax/core/KeyCodes.h"
#include "quellax/core/IRenderer.h"

CButtonBase::CButtonBase(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id, u32 style)
    : CSkinnedComponent(x, y, w, h, caption, id) {
    Construct(style);
}

CButtonBase::CButtonBase(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style) : CSkinnedComponent(x, y, w, h, id) {
    Construct(style);
}

void CButtonBase::Construct(u32 style) {
    name = "Button";
    style_ = style;
    flags_ |= FLAG_TABSTOP;
    textAlignment_ = ALIGN_CENTRED;
    RecalcClientRect();
    colours_[1] = GetSystemColor(15);
}

bool CButtonBase::HandleEvent(const GUIEvent& event) {
    // Read once before the switch, so each case decides on the state in which the event found the
    // button.
    const bool pushed = (style_ & STYLE_BUTTON_PUSHED) != 0, armed = (style_ & STYLE_BUTTON_ARMED) != 0;
    switch (event.type) {
        case EVENT_MOUSE_ENTER:
            // ARMED without PUSHED means that a press began here and the pointer was dragged off;
            // coming back presses the button again.
            if (armed && IsUsable() && !pushed) {
                Notify(NOTIFY_PRESSED);
                style_ |= STYLE_BUTTON_PUSHED | STYLE_BUTTON_ARMED;
            }
            break;
        case EVENT_MOUSE_LEAVE:
            // ARMED is kept so that the press can resume. Usability is not tested, so a button
            // disabled while pressed is still let go.
            if (pushed) {
                Notify(NOTIFY_RELEASED);
                style_ &= ~STYLE_BUTTON_PUSHED;
            }
            break;
        case EVENT_LBUTTON_DOWN:
        case EVENT_NC_LBUTTON_DOWN:
            if (IsUsable() && !pushed) {
                Notify(NOTIFY_PRESSED);
                style_ |= STYLE_BUTTON_PUSHED | STYLE_BUTTON_ARMED;
                CaptureMouse();
            }
            break;
        case EVENT_LBUTTON_UP:
        case EVENT_NC_LBUTTON_UP: {
            // Whatever the button's state, a left release ends a press: a held capture
            // would keep every pointer event from the rest of the screen.
            CGUIElement* root = GetRoot();
            if (root->GetCaptured() == this) root->ReleaseCapture();
            // If the pointer had already left, PUSHED is clear and nothing is sent, since the
            // leave has already reported the release.
            if (IsUsable() && pushed) Notify(IsMouseOver() ? NOTIFY_CLICKED : NOTIFY_RELEASED);
            style_ &= ~(STYLE_BUTTON_PUSHED | STYLE_BUTTON_ARMED);
            break;
        }
        case EVENT_KEY_DOWN:
            if (!IsUsable()) break;
            // Space presses now and clicks when it is let go; Return clicks at once and changes no
            // state.
            if (event.code == KEY_SPACE && !pushed) {
                Notify(NOTIFY_PRESSED);
                // ARMED stays unset, so if the pointer leaves during a key press, re-entering does
                // not push the button again and the key's release does not click.
                style_ |= STYLE_BUTTON_PUSHED;
            } else if (event.code == KEY_RETURN) {
                Notify(NOTIFY_CLICKED);
            }
            break;
        case EVENT_KEY_UP:
            if (IsUsable() && event.code == KEY_SPACE && pushed) {
                Notify(NOTIFY_CLICKED);
                // A mouse press that was running ends with the key's click.
                CGUIElement* root = GetRoot();
                if (root->GetCaptured() == this) root->ReleaseCapture();
                style_ &= ~(STYLE_BUTTON_PUSHED | STYLE_BUTTON_ARMED);
            }
            break;
        default: break;
    }
    // The base class receives the event as well, whether or not a case above used it.
    return CSkinnedComponent::HandleEvent(event);
}

CButton::CButton(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id, u32 style)
    : CButtonBase(x, y, w, h, caption, id, style) {
    Construct();
}

CButton::CButton(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style) : CButtonBase(x, y, w, h, id, style) { Construct(); }

void CButton::Construct() {
    if (!(style_ & STYLE_BUTTON_FLAT)) ModifyEdge(EDGE_RAISED, 0);
    // The caption's colour under the pointer or with focus starts equal to its normal colour, so
    // the two look alike until one is changed.
    colours_[14] = colours_[8];
}

void CButton::Display(IRenderer* renderer, s32 x, s32 y) {
    RECT client;
    GetClientRect(client);
    const bool pushed = IsPushed();
    // The edge is set from the state at each drawing, swapping raised for sunken or back.
    if (!(style_ & STYLE_BUTTON_FLAT)) {
        if (pushed)
            ModifyEdge(EDGE_SUNKEN, EDGE_RAISED);
        else
            ModifyEdge(EDGE_RAISED, EDGE_SUNKEN);
    }
    const CImageSection normal = GetImage(IMAGE_BUTTON_NORMAL), hover = GetImage(IMAGE_BUTTON_HOVER),
                        down = GetImage(IMAGE_BUTTON_PUSHED);
    // The images are used only as a complete set; with one missing, no face image is drawn.
    if (normal.texture && hover.texture && down.texture) {
        const CImageSection& face = pushed ? down : IsMouseOver() ? hover : normal;
        renderer->DrawImageSection(x, y, &face, 0xFFFFFFFF, -1, -1, -1, 0.0f);
    }
    if (font_) {
        const u32 colour = (IsMouseOver() || HasFocus()) ? colours_[14] : colours_[8];
        RECT box = client;
        // Moves the caption one pixel right and down while pressed, as the overlay is below: a box
        // of 0, 0, 80, 24 becomes 1, 1, 81, 25.
        if (pushed) box = RECT{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
        DrawText(renderer, x, y, caption_.c_str(), ALIGN_CENTRED, colour, &box);
    }
    const CImageSection overlay = GetImage(IMAGE_OVERLAY);
    if (overlay.texture) {
        const s32 shift = pushed ? 1 : 0;
        renderer->DrawImageSection(x + shift, y + shift, &overlay, 0xFFFFFFFF, -1, -1, -1, 0.0f);
    }
    // Drawn last, one pixel inside the client area, so that it lies over the face and the overlay.
    if (HasFocus()) DrawFocusRect(renderer, x, y, RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1});
}
