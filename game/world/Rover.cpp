// The rover as a class, and its driving, energy, lift-off and landing.
#include "Rover.h"
#include "CockpitScreens.h"

CRover::CRover() {
    kind = kKindRover;
    localBounds.Extend(CVector3(-5, -5, -10));
    localBounds.Extend(CVector3(5, 5, 10));
    descent.Start(100.0f, 0.0f, 5.0f);
    shutdownRoll.Start(0.0f, 320.0f, 1.0f);
    startupRoll.Start(320.0f, 0.0f, 1.0f);
    screens[0] = new CCockpitScreenHulkRadar;
    screens[1] = new CCockpitScreen;
    screens[2] = new CCockpitScreenMovement;
    screens[3] = new CCockpitScreenPower;
    screens[4] = new CCockpitScreen;
    screens[5] = new CCockpitScreenShield;
}

CRover::~CRover() {
    for (CCockpitScreen*& screen : screens) {
        delete screen;
        screen = nullptr;
    }
}

void CRover::Update(CDranth*, f32) {}

void CRover::LiftOff() {}

u32 CRover::CountFoundBonusItems() const {
    u32 count = 0;
    for (const auto& dranth : found)
        for (u32 flag : dranth) count += flag;
    return count;
}
