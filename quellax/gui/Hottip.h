#pragma once
// A tooltip: a small text box attached to a target component. When the pointer has
// rested on the target for the delay, it shows itself centred above the target, kept
// inside the screen; when the pointer leaves, it hides. Registered in the class registry
// as "Hottip", and can take its target from the property "AttachTo".
#include "SkinnedComponent.h"

class CHottipBase : public CSkinnedComponent {
public:
    CHottipBase(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id);
    CHottipBase(const CHottipBase& other) = default;
    // Leaves the target's listeners while the target lives, in a tree or not.
    ~CHottipBase() override;

    bool HandleEvent(const GUIEvent& event) override;
    void Update(float seconds) override;
    // The pointer never hits a tooltip, so it never takes the hover from its target.
    bool HitTest(const POINT& point) const override { return false; }
    void LoadProperties(const CXMLElement& element) override;
    // Stores the font and, with one, fits and places the tooltip.
    void SetFont(IFont* font) override;
    bool OnNotify(const GUINotify& notification) override;

    virtual void Reposition();
    virtual void FitText();
    virtual void SetAlignment(s32 fitMode);

    void AttachTo(CComponent* target);
    // None once the target has been destroyed, even without a word to the tooltip.
    CComponent* GetTarget() const { return targetLifetime_.expired() ? nullptr : target_; }
    bool IsHoverPending() const { return hoverPending_; }
    u32 GetHoverTime() const { return hoverTime_; }

protected:
    s32 attachId_ = 0;
    CComponent* target_ = nullptr; // not owned
    std::weak_ptr<const void> targetLifetime_;
    u32 hoverTime_ = 0; // milliseconds
    u32 delay_ = 500;
    bool hoverPending_ = false;
    // 15: one line; bit 0x10: lines split at backslash-n; else the size is left alone.
    s32 fitMode_ = 15;

private:
    void Hide();
    // A target destroyed without events told nobody: the tooltip lets go of it as it does
    // at the target's removal notice.
    void LetGoOfAnEndedTarget();
};

class CHottip : public CHottipBase {
public:
    CHottip(const char* text, u32 id);
    CHottip(const CHottip& other) = default;

    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CHottip(*this); }

    static IObject* CreateInstance();
};
