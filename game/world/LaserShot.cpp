// Laser shots: construction and flight.
#include "LaserShot.h"

CLaserShot::CLaserShot() {
    translucent = 1;
    kind = kKindLaserShot;
    lifetime = 10.0f;
    localBounds.Extend(CVector3(-1, -1, -1));
    localBounds.Extend(CVector3(1, 1, 1));
}

void CLaserShot::Update(CDranth*, f32) {}
