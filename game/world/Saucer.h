#pragma once
// The guardian saucers. CSaucer holds what they share (firing, freezing, removal far from
// the rover, drawing, collision mesh) and is never placed by itself; CSaucer2 swings in
// front of the rover and dives, CSaucer3 hovers bobbing, then climbs and dives.
#include "GameObject.h"
#include <string>

class CSaucer : public CGameObject {
public:
    // Draws the fire timer (2 to 9 s), then the colour (0 to 5); bounds of the mesh.
    CSaucer();

    void Render(IRenderer* renderer) override;
    // Thawing, firing and removal; the patterns of the derived classes run first.
    void Update(CDranth* dranth, f32 seconds) override;
    // The mesh asset named by the mesh name.
    const CMesh* GetCollisionMesh() const override;

    // The mesh name and the bounds of that mesh.
    void SetMeshName(const std::string& name);

    bool frozen = false;
    f32 speed = 260.0f;
    f32 patternTimer = 0.0f;
    std::string meshName = "Saucer.1";
    f32 fireTimer = 0.0f;
    f32 energy = 1.0f;
    s32 colour = 0; // ModuleColour
    f32 freezeTime = 0.0f;
};

class CSaucer2 : public CSaucer {
public:
    // Mesh "Saucer.2", the turn sense drawn after the base's values, the speed by the
    // setting "Difficulty".
    CSaucer2();
    void Update(CDranth* dranth, f32 seconds) override;

    // Down to 30 units over the ground, three swings around the rover (to +30, -60 and
    // +30 degrees seen from it, or the mirror image), up to a random height, and a dive.
    enum Pattern : u32 { kDescend = 0, kFirstSwing = 1, kSecondSwing = 2, kThirdSwing = 3, kClimb = 4, kDive = 5 };

    bool turnSense = false;
    Pattern patternState = kDescend;
    CVector3 wayPoint;
    f32 hoverHeight = 160.0f;
};

class CSaucer3 : public CSaucer {
public:
    CSaucer3() = default;
    void Update(CDranth* dranth, f32 seconds) override;

    // Down to 30 units over the ground, a bobbing hover, up to a random height, and a dive.
    enum Pattern : u32 { kDescend = 0, kHover = 1, kClimb = 2, kDive = 3 };

    Pattern patternState = kDescend;
    CVector3 wayPoint;
    f32 hoverHeight = 160.0f;
};

// The factor k of a saucer's aim error: 60 with "Saucers.Misfire", 1 without; an active
// ECM of the rover multiplies it by 3 x its Power x the table's effect of its colour on
// the saucer's.
class CRover;
f32 SaucerAimFactor(CRover* rover, s32 saucerColour);
// CSaucer2's speed by the setting "Difficulty": 80, 60, 40, 20, 10 for 0 to 4; 260 else.
f32 Saucer2Speed(s32 difficulty);
