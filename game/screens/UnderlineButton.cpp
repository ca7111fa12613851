/*
 * Gives a push button its own colour, font and cursor handling. Both constructors finish through
 * Construct, whereas Clone uses the copy constructor, which does not run it. HandleEvent sets the
 * cursor first and then passes every event on to the base.
 */
#include "UnderlineButton.h"
#include "GameApp.h"
#include "quellax/core/IRenderer.h"

CUnderlineButton::CUnderlineButton(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id, u32 style)
    : CButton(x, y, w, h, caption, id, style) {
    Construct();
}

CUnderlineButton::CUnderlineButton(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style) : CButton(x, y, w, h, id, style) {
    Construct();
}

void CUnderlineButton::Construct() {
    // Colour 14, the hover colour, keeps what the push button gave it.
    SetColor(8, 0xFFFFFFFF);
    // Without an application object there is no font to fetch, so the base's stays.
    if (HasGameApp()) SetFont(GetGameApp().GetFont("Font.Text"));
}

// Removal resets the cursor only with the pointer over this button; otherwise the cursor may
// belong to another component.
bool CUnderlineButton::HandleEvent(const GUIEvent& event) {
    if (HasGameApp()) {
        CGameApp& app = GetGameApp();
        if (event.type == EVENT_MOUSE_ENTER)
            app.SetWindowCursor(app.handCursor);
        else if (event.type == EVENT_MOUSE_LEAVE || (event.type == EVENT_REMOVED && IsMouseOver()))
            // A page torn down under the pointer must not leave the hand behind.
            app.SetWindowCursor(app.GetArrowCursor());
    }
    return CButtonBase::HandleEvent(event);
}

void CUnderlineButton::Display(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendAlphaTested);
    CButton::Display(renderer, x, y);
}

IObject* CUnderlineButton::Clone() const {
    CUnderlineButton* copy = new CUnderlineButton(*this);
    copy->name = "UnderlineButton";
    return copy;
}
