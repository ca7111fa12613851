// Explosions: construction, the burst and the update.
#include "Explosion.h"
#include "GameRand.h"
#include "quellax/graphics/Palette.h"
#include <cmath>

CExplosion::CExplosion() {
    translucent = 1;
    kind = kKindExplosion;
    // Plain gravity pulling down the world's z axis; the settings keep their defaults,
    // only the fields count.
    CParticlePhysics* gravity = new CParticlePhysics;
    gravity->type = 0;
    gravity->gravity = CVector3(0, 0, -100.0f);
    debris = new CDebrisParticleSystem;
    debris->AddPhysics(gravity);
    particleSystems.push_back(debris);
}

CExplosion::~CExplosion() {
    for (CParticleSystem* system : particleSystems) delete system;
    particleSystems.clear();
    debris = nullptr;
}

void CExplosion::Burst(const CVector3& direction, u32 count, u32 colour) {
    // Five draws per particle in a fixed order: the program's unseeded rand() makes every
    // run's explosions the same.
    for (u32 i = 0; i < count; ++i) {
        CParticle* particle = new CParticle;
        particle->life = 3.0f + static_cast<f32>(GameRand() % 100) * 0.03f;
        CVector3 velocity(static_cast<f32>(GameRand() % 60), 0, 0);
        const f32 a = static_cast<f32>(GameRand() % 360) * kDegreesToRadians;
        const f32 vx = velocity.x * std::cos(a) - velocity.y * std::sin(a);
        velocity.y = velocity.x * std::sin(a) + velocity.y * std::cos(a);
        velocity.x = vx;
        const f32 b = static_cast<f32>(GameRand() % 360) * kDegreesToRadians;
        const f32 vx2 = velocity.x * std::cos(b) - velocity.z * std::sin(b);
        velocity.z = velocity.x * std::sin(b) + velocity.z * std::cos(b);
        velocity.x = vx2;
        particle->velocity = velocity + direction * 80.0f;
        particle->colour = ScaleColour(colour, static_cast<u32>(GameRand() % 40 + 80));
        debris->AddParticle(particle);
    }
}

void CExplosion::Update(CDranth* dranth, f32 seconds) {
    if (debris) debris->Update(seconds);
    CGameObject::Update(dranth, seconds);
}
