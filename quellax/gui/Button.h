#pragma once
// The push button. CButtonBase holds the input logic, the states (in the Style word) and
// the notifications; CButton adds the drawing and is the class screens create.
#include "SkinnedComponent.h"

enum ButtonStyle : u32 {
    STYLE_BUTTON_PUSHED = 0x1,
    STYLE_BUTTON_ARMED = 0x4, // a press began here and the button holds the capture
    STYLE_BUTTON_FLAT = 0x80000000, // never given a raised or sunken Edge
};

enum ButtonImage : int {
    IMAGE_BUTTON_NORMAL = 10,
    IMAGE_BUTTON_HOVER = 11,
    IMAGE_BUTTON_PUSHED = 12,
    IMAGE_OVERLAY = 10000,
};

class CButtonBase : public CSkinnedComponent {
public:
    CButtonBase(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id, u32 style);
    CButtonBase(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style);

    bool HandleEvent(const GUIEvent& event) override;
    virtual bool IsPushed() const { return (style_ & STYLE_BUTTON_PUSHED) != 0; }

private:
    void Construct(u32 style);
    bool IsUsable() const { return IsEnabled() && IsVisible(); }
};

class CButton : public CButtonBase {
public:
    CButton(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id, u32 style);
    CButton(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style);
    CButton(const CButton& other) = default;

    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CButton(*this); }

private:
    void Construct();
};
