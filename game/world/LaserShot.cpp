// Laser shots: construction and flight.
#include "LaserShot.h"

CLaserShot::CLaserShot() {
    translucent = 1;
    kind = kKindLaserShot;
    lifetime = 10.0f;
    localBounds.Extend(CVector3(-1, -1, -1));
    localBounds.Extend(CVector3(1, 1, 1));
}

void CLaserShot::Update(CDranth* dranth, f32 seconds) {
    // The Dranth tests the segment from the previous position to the new one for hits.
    previousPosition = position_;
    MoveForward(seconds * kSpeed);
    CGameObject::Update(dranth, seconds);
}
