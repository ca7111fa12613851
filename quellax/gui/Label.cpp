/*
 * Builds captions and paints them: the constructors only set state, and Display works out the text
 * box afresh, so changed margins or scale show at the next paint.
 */
#include "Label.h"
#include "quellax/core/IRenderer.h"

CLabelBase::CLabelBase(s32 x, s32 y, s32 w, s32 h, const std::string& text, u32 alignment, u32 id)
    : CSkinnedComponent(x, y, w, h, text, id) {
    name = "Label";
    textAlignment_ = alignment;
    edge_ &= ~(EDGE_SUNKEN | EDGE_RAISED);
    flags_ &= ~FLAG_TABSTOP;
    // The frame bits went after the base constructor ran, so the client rectangle is worked out
    // again without them.
    RecalcClientRect();
}

CLabel::CLabel(s32 x, s32 y, s32 w, s32 h, const std::string& text, u32 id)
    : CLabelBase(x, y, w, h, text, ALIGN_CENTRED, id) {}

CLabel::CLabel(s32 x, s32 y, s32 w, s32 h, u32 alignment, const std::string& text, u32 id)
    : CLabelBase(x, y, w, h, text, alignment, id) {}

void CLabel::Display(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendAlphaTested);
    if (!font_) return;
    RECT box;
    GetClientRect(box);
    // A client area from 0 to 100 with side margins 4 and 6 leaves the text 4 to 94.
    box = RECT{box.left + leftMargin, box.top + topMargin, box.right - rightMargin, box.bottom - bottomMargin};
    if (style_ & STYLE_LABEL_SCALED)
        DrawTextScaled(renderer, x, y, caption_.c_str(), textAlignment_, colours_[8], &box, textScale);
    else
        DrawText(renderer, x, y, caption_.c_str(), textAlignment_, colours_[8], &box);
}
