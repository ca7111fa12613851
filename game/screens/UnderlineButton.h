#pragma once
// The game's text button: a push button with a white caption in "Font.Text", drawn
// alpha-tested, that shows the program's hand cursor while the pointer is over it. The
// pause menu's buttons are underline buttons, and the module button derives from it.
#include "quellax/gui/Button.h"

class CUnderlineButton : public CButton {
public:
    CUnderlineButton(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id, u32 style);
    CUnderlineButton(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style);
    CUnderlineButton(const CUnderlineButton& other) = default;

    // The cursor follows the pointer in and out; then the push button's handling.
    bool HandleEvent(const GUIEvent& event) override;
    void Update(float seconds) override {}
    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override;

    // Kept and copied here; the module button animates it between 0 and 0.5.
    f32 glow = 0.0f;

private:
    void Construct();
};
