#pragma once
// The rover's six 100 x 80 pixel instrument screens. The blank screen (the test picture)
// is the base; the others show the hulk radar, the shield array, the movement control,
// the power indicator, the mapper and the bonus finder. Some compute their picture in
// Update, some are written by the rover's update, the mapper reads the world as it draws.
#include "WorldTypes.h"

class CDranth;
class CRover;
class IRenderer;

class CCockpitScreen {
public:
    CCockpitScreen() = default;
    virtual ~CCockpitScreen() = default;
    CCockpitScreen(const CCockpitScreen&) = delete;
    CCockpitScreen& operator=(const CCockpitScreen&) = delete;

    // Draws with the top-left corner at (x, y); the caller clips to the screen's area.
    virtual void Render(IRenderer* renderer, s32 x, s32 y);
    virtual void Update(CRover* rover, CDranth* dranth, f32 seconds) {}

    s32 kind = kScreenBlank; // CockpitScreenKind
};

class CCockpitScreenHulkRadar : public CCockpitScreen {
public:
    CCockpitScreenHulkRadar() { kind = kScreenHulkRadar; }
    void Render(IRenderer* renderer, s32 x, s32 y) override;
    void Update(CRover* rover, CDranth* dranth, f32 seconds) override;

    bool targetSeen = false;
    f32 angle = 0.0f; // degrees, 180 straight ahead
};

class CCockpitScreenShield : public CCockpitScreen {
public:
    CCockpitScreenShield() { kind = kScreenShield; }
    void Render(IRenderer* renderer, s32 x, s32 y) override;

    u32 levels[6] = {}; // by colour 0 (Red) to 5 (Purple)
};

class CCockpitScreenMovement : public CCockpitScreen {
public:
    CCockpitScreenMovement() { kind = kScreenMovement; }
    void Render(IRenderer* renderer, s32 x, s32 y) override;

    bool left = false;
    bool right = false;
    bool forward = false;
    s32 speedStep = 0; // the gear 1 to 8 while moving
};

class CCockpitScreenPower : public CCockpitScreen {
public:
    CCockpitScreenPower() { kind = kScreenPower; }
    void Render(IRenderer* renderer, s32 x, s32 y) override;

    s32 level = 0;
};

class CCockpitScreenMapper : public CCockpitScreen {
public:
    CCockpitScreenMapper() { kind = kScreenMapper; }
    void Render(IRenderer* renderer, s32 x, s32 y) override;
};

class CCockpitScreenBonus : public CCockpitScreen {
public:
    CCockpitScreenBonus() { kind = kScreenBonus; }
    void Render(IRenderer* renderer, s32 x, s32 y) override;
    void Update(CRover* rover, CDranth* dranth, f32 seconds) override;

    bool found[kBonusItemsPerDranth] = {}; // the current Dranth's items
    bool left = false;
    bool right = false;
    bool forward = false;
};
