/*
 * A single number, glow, rises and falls with time in Update, and both the drawing colour and the
 * brightness are computed from it. Display then takes one of two paths: a module record is drawn
 * with both values, otherwise the icons are tinted with the colour and the glow picture goes over
 * them.
 */
#include "ModuleButton.h"
#include "GameApp.h"
#include "game/world/ModuleDrawing.h"
#include "quellax/core/IRenderer.h"
#include "quellax/graphics/Palette.h"

namespace {

const f32 kFullGlow = 0.5f;

void DrawSection(IRenderer* renderer, s32 x, s32 y, const std::string& name, u32 colour) {
    const CImageSection section = GetGameApp().GetImageSection(name);
    renderer->DrawImageSection(x, y, &section, colour, -1, -1, -1, 0.0f);
}

} // namespace

CModuleButton::CModuleButton(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id, u32 style)
    : CUnderlineButton(x, y, w, h, caption, id, style) {}

CModuleButton::CModuleButton(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style) : CUnderlineButton(x, y, w, h, id, style) {}

void CModuleButton::Update(float seconds) {
    CUnderlineButton::Update(seconds);
    if (IsMouseOver()) {
        // Clamped so that a long frame cannot overshoot: from 0.45, a step of 0.1 gives 0.5 and
        // not 0.55.
        if (glow < kFullGlow) glow = glow + seconds >= kFullGlow ? kFullGlow : glow + seconds;
    } else if (glow > 0.0f) {
        glow = glow - seconds < 0.0f ? 0.0f : glow - seconds;
    }
}

u32 CModuleButton::GetDrawColour() const {
    const u32 base = IsEnabled() ? GetColor(8) : 0xFF000000;
    // The cast drops the fraction: a glow of 0.25 gives 12.5, cut to 12, so 87 percent.
    return ScaleColour(base, u32(75 + s32(glow * 50.0f)));
}

void CModuleButton::Display(IRenderer* renderer, s32 x, s32 y) {
    const u32 colour = GetDrawColour();
    if (!module.IsEmpty()) {
        DrawModule(&module, renderer, x, y, colour, GetBrightness());
        return;
    }
    if (!icon.empty()) {
        renderer->SetBlendPreset(kBlendAlphaTested);
        DrawSection(renderer, x, y, icon, colour);
    }
    if (!secondIcon.empty()) {
        renderer->SetBlendPreset(kBlendAlphaTested);
        DrawSection(renderer, x + 40, y, secondIcon, colour);
    }
    renderer->SetBlendPreset(kBlendAlphaBlended);
    // White rather than the button's colour, so the overlay itself does not change with the glow.
    DrawSection(renderer, x, y, "Deco.ModuleGlow", 0xFFFFFFFF);
}

IObject* CModuleButton::Clone() const {
    CModuleButton* copy = new CModuleButton(*this);
    copy->name = "ModuleButton";
    return copy;
}
