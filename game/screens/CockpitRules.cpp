/*
 * Answers the cockpit's questions from the arguments and the rover alone and keeps nothing between
 * calls, so a caller may ask in any order and as often as it likes. The click and the pointer
 * share the position tests, a shot is checked against one energy formula and charged by another,
 * and the attack timer, buttons, entry text and screen lighting are each worked out afresh from
 * the present state.
 */
#include "CockpitRules.h"
#include "game/world/Rover.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/graphics/ContextDescriptor.h"
#include <cmath>

namespace {

struct ZoneRect {
    s32 left, top, right, bottom; // right and bottom exclusive

    bool Contains(s32 x, s32 y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Each zone is 48 x 17, which leaves a 40 x 9 button 8 spare pixels across and 8 down. With the
// exclusive edges x 307 is still inside the first zone and x 308 is not.
const ZoneRect kDecorationZones[] = {{260, 370, 308, 387}, {332, 370, 380, 387}};

// The view's last row, 373, is inclusive and the panel starts at 374, so no row falls between the
// two tests.
const s32 kViewTop = 98;
const s32 kViewBottom = 373;
const s32 kPanelTop = 374;
// Compared with the whole pixel value, so the lookup has to return it with nothing set above the
// low 24 bits.
const u32 kSeeThrough = 0xFF00FF;

// A float as stored: the x87 unit computes in more bits, and a shot with energy exactly
// the need must not fail by a difference the player cannot see.
f32 Stored(f32 value) {
    // The volatile forces a real store and reload, which rounds the value to 32 bits.
    volatile f32 stored = value;
    return stored;
}

// The hulk must lie this close to straight ahead for the robot to find it.
const f32 kLootAngle = 35.0f;

} // namespace

bool IsNearDecorationButtons(s32 x, s32 y) {
    for (const ZoneRect& zone : kDecorationZones)
        if (zone.Contains(x, y)) return true;
    return false;
}

// Rows above the band reach the panel test too, with a negative row: y 50 asks for -324. The
// lookup must therefore be the clipped one.
bool IsInCockpitView(s32 x, s32 y, const CContextDescriptor& panel) {
    if (y >= kViewTop && y <= kViewBottom) return true;
    return panel.GetPixelClipped(x, y - kPanelTop) == kSeeThrough;
}

// Power 10 at efficiency 10 needs 90 * 10 * 0.01 = 9, while efficiency 100 needs nothing at any
// power.
f32 LaserEnergyNeeded(u32 power, u32 efficiency) {
    const u32 product = (100u - efficiency) * power; // wraps as the stored ratings always did
    return Stored(static_cast<f32>(product) * 0.01f);
}

// Grows with both ratings: 10 and 10 take 5, 100 and 100 take 500.
f32 LaserEnergyCost(u32 power, u32 efficiency) { return Stored(static_cast<f32>(efficiency * power) * 0.05f); }

// On difficulty 0 Dranth 20 gives 60 - 20 * 2 = 20 seconds, and from Dranth 30 on the result is 0.
// MaybeStartAttack counts a timer of exactly 0 as due, so the clamp matters.
f32 GuardianTimerAfterAttack(s32 difficulty, u32 dranthNumber, bool saucerArena) {
    if (saucerArena) return 0.0f;
    static const f32 kFactors[] = {2.0f, 1.5f, 1.0f, 0.5f};
    if (difficulty < 0 || difficulty > 3) return 60.0f;
    const f32 timer = 60.0f - static_cast<f32>(dranthNumber) * kFactors[difficulty];
    return timer < 0.0f ? 0.0f : timer;
}

CockpitButtonStates DecideCockpitButtons(CRover& rover, bool goalReached, bool freezerSeen) {
    CockpitButtonStates states;
    const bool busy = rover.liftingOff || rover.landing;
    // The target is tested for null before the block reads its position. An empty hold is required
    // because the rover's cargo has room for one module type.
    if (rover.targetInRange && rover.target && !rover.saucersPresent && !busy && !goalReached && rover.robotAboard &&
        rover.cargo.type == kModuleNone && !rover.robotOut) {
        CVector3 forward, position, hulk;
        rover.GetForward(forward);
        rover.GetPosition(position);
        rover.target->GetPosition(hulk);
        states.lootHulk = std::fabs(forward.AngleTo(hulk - position)) < kLootAngle;
    }
    states.installModule = rover.cargo.type != kModuleNone;
    states.callShip = !rover.saucersPresent && !rover.robotOut && !rover.landing && !goalReached && !rover.liftingOff;
    states.freezeSaucer = rover.saucersPresent && freezerSeen && !goalReached && rover.CanFreeze();
    return states;
}

std::string EntryMessage(u32 gameMode, u32 currentDranthNumber) {
    if (gameMode == kModeSaucerArena) return "ENTERING SAUCER ARENA";
    u32 shown = currentDranthNumber;
    const bool secondDranth = gameMode == kModeSecondDranth || gameMode == kModeSecondDranthBoosted;
    // Number 51 is shown as 1. A number of 50 or less stays as it is, so the unsigned subtraction
    // cannot wrap.
    if (secondDranth && shown > 50) shown -= 50;
    return AddUnsigned(MakeFormatter("ENTERING DRANTH %1%"), shown).Str();
}

bool CockpitScreensOn(const CRover& rover) {
    if (rover.liftingOff && rover.liftTimer >= 3.0f) return false;
    // A start-up roll stays dark until rollTimer reaches 2.5, unless startupFlag is set.
    if (rover.startupRolling && rover.rollTimer < 2.5f && !rover.startupFlag) return false;
    return true;
}
