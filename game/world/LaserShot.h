#pragma once
// A bolt of light from the player's laser, a firing hulk or a saucer. It flies along its
// forward direction at 800 units per second and dies after ten seconds; the Dranth's
// update tests its last move for hits. Drawn as a streak of camera-facing quads.
#include "GameObject.h"

class CLaserShot : public CGameObject {
public:
    static constexpr f32 kSpeed = 800.0f;

    // Translucent, 10 s to live, box (-1, -1, -1) to (1, 1, 1).
    CLaserShot();

    void Render(IRenderer* renderer) override;
    void Update(CDranth* dranth, f32 seconds) override;

    s32 colour = kColourBrown; // ModuleColour
    f32 strength = 1.5f;
    // Fired at the rover (hulks, saucers); never hits a saucer. A player's shot never
    // hits the rover.
    bool hostile = false;
};

// The hostile shots of hulks and saucers: a shot from position towards aimPoint with the
// colour and strength given, appended to the Dranth's list with the sound "Laser".
CLaserShot* FireHostileShot(CDranth* dranth, const CVector3& position, const CVector3& aimPoint, s32 colour,
                            f32 strength);
// How far a hostile shot misses on one axis before any offset: 0.2 x the sum of five
// draws of GameRand() % modulus. A modulus below 1 counts as 1, so the error is never
// undefined.
f32 HostileAimError(s32 modulus);
