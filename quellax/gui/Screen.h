#pragma once
// The container page: an invisible component that only holds others. Every screen builds
// its controls on one page added to the GUI manager.
#include "SkinnedComponent.h"

class CScreen : public CSkinnedComponent {
public:
    CScreen(s32 x, s32 y, s32 w, s32 h, u32 id);
    CScreen(const CScreen& other) = default;

    void Display(IRenderer* renderer, s32 x, s32 y) override {}
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CScreen(*this); }
};
