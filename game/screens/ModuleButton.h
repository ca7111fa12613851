#pragma once
// The game's cockpit button: shows a module record (its colour swatches, type and origin
// pictures) or, without one, an icon named by the screen, with the glow picture over it.
// It brightens over half a second while the pointer rests on it and dims as fast after.
// It never draws a caption, face images or a focus rectangle; screens create it flat.
#include "UnderlineButton.h"
#include "game/world/Module.h"
#include <string>

class CModuleButton : public CUnderlineButton {
public:
    CModuleButton(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id, u32 style);
    CModuleButton(s32 x, s32 y, s32 w, s32 h, u32 id, u32 style);
    CModuleButton(const CModuleButton& other) = default;

    // Moves the glow by the seconds toward 0.5 while hovered, toward 0 otherwise.
    void Update(float seconds) override;
    void Display(IRenderer* renderer, s32 x, s32 y) override;
    using CSkinnedComponent::Display;
    IObject* Clone() const override;

    // 75 to 100 percent of colour 8 by the glow; black when disabled.
    u32 GetDrawColour() const;
    // 0.8 to 1.0 by the glow.
    f32 GetBrightness() const { return glow * 0.4f + 0.8f; }

    // Image sections; the second, 40 pixels right of the first, is set by no screen yet.
    std::string icon;
    std::string secondIcon;
    // A type other than 0 shows the module in place of the icons.
    CModule module;
};
