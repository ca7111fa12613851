// Particles, particle systems, physics records and emitters.
#include "Particles.h"

bool CParticle::Update(f32) { return false; }

CParticleSystem::~CParticleSystem() { Clear(); }

void CParticleSystem::AddParticle(CParticle* particle) { particles.push_back(particle); }

void CParticleSystem::AddPhysics(CParticlePhysics* record) { physics.push_back(record); }

void CParticleSystem::Update(f32) {}

void CParticleSystem::Clear() {
    for (CParticle* particle : particles) delete particle;
    particles.clear();
    for (CParticleEmitter* emitter : emitters) delete emitter;
    emitters.clear();
    for (CParticlePhysics* record : physics) delete record;
    physics.clear();
}

CParticlePhysics::CParticlePhysics() {}

void CParticlePhysics::Apply(CParticle*) {}

void CParticlePhysics::Update(f32) {}

void CParticlePhysics::Reload() {}

void CParticleEmitter::Emit(f32) {}

CParticle* CParticleEmitter::Spawn() { return nullptr; }
