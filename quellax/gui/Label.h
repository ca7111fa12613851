#pragma once
// A static text: the caption drawn inside the client rectangle, less the margins, with
// the text alignment and colour 8, optionally scaled. Never a tab stop.
#include "SkinnedComponent.h"

enum LabelStyle : u32 { STYLE_LABEL_SCALED = 0x1 };

class CLabelBase : public CSkinnedComponent {
public:
    CLabelBase(s32 x, s32 y, s32 w, s32 h, const std::string& text, u32 alignment, u32 id);

    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    float textScale = 1.0f;
};

class CLabel : public CLabelBase {
public:
    // Centred both ways.
    CLabel(s32 x, s32 y, s32 w, s32 h, const std::string& text, u32 id);
    CLabel(s32 x, s32 y, s32 w, s32 h, u32 alignment, const std::string& text, u32 id);
    CLabel(const CLabel& other) = default;

    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override { return new CLabel(*this); }
};
