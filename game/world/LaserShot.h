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
