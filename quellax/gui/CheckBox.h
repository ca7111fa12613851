#pragma once
// The check box: an on/off control with a caption to the right of a square box. A click
// toggles it and sends NOTIFY_CLICKED with the new state (1 or 0), which IsChecked
// already reports inside the notification. The state lives in the Style word.
#include "SkinnedComponent.h"

enum CheckBoxStyle : u32 {
    STYLE_CHECKBOX_PUSHED = 0x1, // pressed here and not yet released or left
    STYLE_CHECKBOX_CHECKED = 0x80000000,
};

enum CheckBoxImage : int {
    IMAGE_CHECKBOX_BOX = 6,     // unchecked; used only together with 7
    IMAGE_CHECKBOX_CHECKED = 7, // checked; its height is the box size
    IMAGE_CHECKBOX_TICK = 8,    // over the plain box when 6 and 7 are not both set
};

class CCheckBoxBase : public CSkinnedComponent {
public:
    CCheckBoxBase(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id);
    CCheckBoxBase(const CCheckBoxBase& other) = default;

    bool HandleEvent(const GUIEvent& event) override;
    virtual bool IsChecked() const { return (style_ & STYLE_CHECKBOX_CHECKED) != 0; }
    virtual bool IsPushed() const { return (style_ & STYLE_CHECKBOX_PUSHED) != 0; }
    // Never notifies.
    virtual void SetChecked(bool checked);
};

class CCheckBox : public CCheckBoxBase {
public:
    CCheckBox(s32 x, s32 y, s32 w, s32 h, const char* caption, u32 id)
        : CCheckBoxBase(x, y, w, h, caption ? caption : "", id) {}
    CCheckBox(const CCheckBox& other) = default;

    // The box (images 6 and 7, or a plain sunken square with image 8 or an X as the tick)
    // inset from the left as from the top, the caption beside it in colour 8.
    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CCheckBox(*this); }
};
