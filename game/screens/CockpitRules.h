#pragma once
// The cockpit's decisions that need no page and no renderer: where the pointer aims into
// the 3D view, what a laser shot needs and takes, how long the guardians wait after an
// attack, how a frame's time is cut into world steps, which cockpit buttons a rover may
// use, and what the message line says on entering. The cockpit state asks these; its
// tests table them.
#include "quellax/core/Types.h"
#include <string>

class CContextDescriptor;
class CRover;

// The two 40 x 9 decoration buttons under the view, with a margin around each; a click or
// a pointer there belongs to the panel, not to the view.
bool IsNearDecorationButtons(s32 x, s32 y);
// The 3D view: the band from y 98 to 373, and below it the panel's see-through pixels
// (0xFF00FF in the panel surface, whose top row is screen row 374).
bool IsInCockpitView(s32 x, s32 y, const CContextDescriptor& panel);

// Energy a laser of this Power and Efficiency needs to fire, and what a shot takes. They
// differ on purpose: a strong laser fires on little energy and then leaves a debt.
f32 LaserEnergyNeeded(u32 power, u32 efficiency);
f32 LaserEnergyCost(u32 power, u32 efficiency);

// Seconds until the next guardian attack may start, set when one starts: 60 less the
// Dranth number times the factor of the difficulty (0 to 3), at least 0; 60 for any other
// difficulty; 0 in the Saucer Arena, whose waves follow each other.
f32 GuardianTimerAfterAttack(s32 difficulty, u32 dranthNumber, bool saucerArena);

// Which of the four cockpit buttons the rover may use this frame.
struct CockpitButtonStates {
    bool lootHulk = false;
    bool installModule = false;
    bool callShip = false;
    bool freezeSaucer = false;
};
// freezerSeen: the Freeze Saucer button shows the Freezer (a slot click saw it active).
CockpitButtonStates DecideCockpitButtons(CRover& rover, bool goalReached, bool freezerSeen);

// "ENTERING SAUCER ARENA", else "ENTERING DRANTH n" with the game's current Dranth number,
// which the Second Dranth modes count from 51: the player sees 1 to 20 there too.
std::string EntryMessage(u32 gameMode, u32 currentDranthNumber);

// Whether the cockpit's screens are lit: off late in a lift-off, and early in a start-up
// that is not a new game's first (that one shows in full).
bool CockpitScreensOn(const CRover& rover);
