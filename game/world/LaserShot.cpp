// Laser shots: construction and flight.
#include "LaserShot.h"
#include "Dranth.h"
#include "GameData.h"
#include "GameRand.h"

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

CLaserShot* FireHostileShot(CDranth* dranth, const CVector3& position, const CVector3& aimPoint, s32 colour,
                            f32 strength) {
    CLaserShot* shot = new CLaserShot;
    shot->hostile = true;
    shot->Set(position, aimPoint, CVector3(0, 0, 1));
    shot->previousPosition = position;
    shot->colour = colour;
    shot->strength = strength;
    dranth->objects.push_back(shot);
    GameData().PlaySound3D(position, "Laser", false);
    return shot;
}

f32 HostileAimError(s32 modulus) {
    if (modulus < 1) modulus = 1;
    // Five draws of up to 2^30 each overflow 32 bits where RAND_MAX is 2^31 - 1.
    s64 sum = 0;
    for (int i = 0; i < 5; ++i) sum += GameRand() % modulus;
    return 0.2f * static_cast<f32>(sum);
}
