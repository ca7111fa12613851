// Explosions: construction, the burst and the update.
#include "Explosion.h"

CExplosion::CExplosion() {
    translucent = 1;
    kind = kKindExplosion;
    debris = new CDebrisParticleSystem;
    particleSystems.push_back(debris);
}

CExplosion::~CExplosion() {
    for (CParticleSystem* system : particleSystems) delete system;
    particleSystems.clear();
    debris = nullptr;
}

void CExplosion::Burst(const CVector3&, u32, u32) {}

void CExplosion::Update(CDranth*, f32) {}
