// Drawing the cockpit screens, each with its top-left corner at (x, y); the cockpit
// drawing clips them to their 100 x 80 area.
#include "CockpitScreens.h"
#include "Dranth.h"
#include "GameData.h"
#include "Rover.h"
#include "ScoresAndNames.h"
#include "SectionDrawing.h"
#include "quellax/core/IRenderer.h"
#include <algorithm>
#include <cmath>

namespace {

const u32 kLitGreen = 0xFF80FF80;
const u32 kLightRed = 0xFFFF8080;
const u32 kBlack = 0xFF000000;

void DrawFlat(IRenderer* renderer, s32 x, s32 y, s32 width, s32 height, u32 colour) {
    renderer->DrawQuad2DFlat(x, y, width, height, colour, colour, colour, colour, 0.0f);
}

u32 Lit(bool on) { return on ? kLitGreen : kBlack; }

// A shield level of 140 fills the 90 px line. Higher levels run past it, a module of Power
// above 100 in play and any number from a hostile Dranth or save game. The cockpit's clip
// shows no more than 95 px of a bar; twice the line keeps every such bar longer than that
// and the width small, with a product that cannot wrap round.
const u32 kLineLevel = 140;
const u32 kLineWidth = 90;
const u32 kLongestShieldLevel = 2 * kLineLevel;

s32 ShieldBarWidth(u32 level) {
    return static_cast<s32>(std::min(level, kLongestShieldLevel) * kLineWidth / kLineLevel);
}

// The power bar grows up from 70 px below the screen's top and stops at the top: taller, it
// would reach out of its own picture into the copy that a rolling screen draws above it.
const s32 kPowerBarBase = 70;

s32 PowerBarHeight(s32 level) { return std::max(0, std::min(level, kPowerBarBase)); }

} // namespace

void CCockpitScreen::Render(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    DrawSection(renderer, "Screen.Testbild", x, y);
}

void CCockpitScreenHulkRadar::Render(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    DrawSection(renderer, "Ship.HulkRadar", x, y);
    if (!targetSeen) return;
    renderer->SetBlendPreset(kBlendAlphaTested);
    f32 a = angle * kDegreesToRadians;
    DrawSection(renderer, "Ship.HulkRadar.Dot", x + 45 + static_cast<s32>(17.0f * std::sin(a)),
                y + 35 + static_cast<s32>(17.0f * std::cos(a)));
}

void CCockpitScreenShield::Render(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendOpaqueVertexColour);
    for (s32 k = 0; k <= 6; ++k) DrawFlat(renderer, x + 5, y + 6 + 11 * k, 90, 1, 0xFFC0C0C0);
    for (s32 c = 0; c < 6; ++c)
        if (levels[c] > 0)
            DrawFlat(renderer, x + 5, y + 7 + 11 * c, ShieldBarWidth(levels[c]), 10, GetModuleColour(c));
}

void CCockpitScreenMovement::Render(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendAlphaTested);
    DrawSection(renderer, "Screen.Movement", x, y);
    DrawSection(renderer, "Move.Left", x + 34, y + 36, Lit(left));
    DrawSection(renderer, "Move.Right", x + 59, y + 36, Lit(right));
    DrawSection(renderer, "Move.Forward", x + 43, y + 27, Lit(forward));
    // Stop shows red while the rover stands still, green while it moves.
    u32 stop = forward ? kLitGreen : (!left && !right) ? kLightRed : kBlack;
    DrawSection(renderer, "Move.Stop", x + 43, y + 36, stop);
    for (s32 i = 0; i < speedStep; ++i) DrawSection(renderer, "Move.SpeedDot", x + 30 + 5 * i, y + 60, kLightRed);
}

void CCockpitScreenPower::Render(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    DrawSection(renderer, "Screen.Power", x, y);
    renderer->SetTexture(0, nullptr);
    const s32 height = PowerBarHeight(level);
    DrawFlat(renderer, x + 20, y + kPowerBarBase - height, 10, height, 0xFF00FF00);
}

void CCockpitScreenMapper::Render(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    const CGameData& game = GameData();
    if (!game.rover || !game.currentDranth) return;
    const CDranth& dranth = *game.currentDranth;
    const CHeightGrid& grid = dranth.heightGrid;
    CVector3 p;
    game.rover->GetPosition(p);
    f32 c = dranth.cellSize;
    // The window scrolls by the rover's place inside its cell (fmod keeps the sign).
    s32 fx = static_cast<s32>(std::fmod(p.x, c) / c * 16.0f);
    s32 fy = static_cast<s32>(std::fmod(p.y, c) / c * 16.0f);
    s32 cx = static_cast<s32>(p.x / c);
    s32 cy = static_cast<s32>(p.y / c);
    for (s32 i = -3; i <= 3; ++i)
        for (s32 j = -3; j <= 3; ++j) {
            s32 gx = cx + i, gy = cy + j;
            bool outside = (!grid.wrapX && (gx < 0 || gx >= grid.width)) || (!grid.wrapY && (gy < 0 || gy >= grid.height));
            bool blocked = outside || !(grid.Get(gx, gy) < c);
            DrawSection(renderer, blocked ? "Screen.MapperBlocked" : "Screen.MapperEmpty", x + 2 - fx + 16 * (i + 3),
                        y - 8 - fy + 16 * (j + 3));
        }
}

void CCockpitScreenBonus::Render(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    DrawSection(renderer, "Screen.Bonus", x, y);
    for (s32 i = 0; i < static_cast<s32>(kBonusItemsPerDranth); ++i)
        if (found[i]) DrawSection(renderer, "Bonus.Icon", x + 8 + 17 * i, y + 8);
    renderer->SetBlendPreset(kBlendAlphaTested);
    DrawSection(renderer, "Move.Left", x + 34, y + 36, Lit(left));
    DrawSection(renderer, "Move.Right", x + 59, y + 36, Lit(right));
    DrawSection(renderer, "Move.Forward", x + 43, y + 36, Lit(forward));
}
