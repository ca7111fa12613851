// Particles, particle systems, physics records and emitters.
#include "Particles.h"
#include "GameRand.h"
#include <cmath>

namespace {
// One full turn of the wind's phase.
const f32 kWindPeriod = 6.283185f;
} // namespace

bool CParticle::Update(f32 seconds) {
    if (life > 0) {
        // Dies without moving, so a spent particle is never drawn past its last place.
        if (seconds >= life) return true;
        // The test above also catches equality, so life stays above 0 here. That matters because a
        // life of exactly 0 would count as unlimited.
        life -= seconds;
    }
    position += velocity * seconds;
    return false;
}

CParticleSystem::~CParticleSystem() { Clear(); }

void CParticleSystem::AddParticle(CParticle* particle) { particles.push_back(particle); }

void CParticleSystem::AddPhysics(CParticlePhysics* record) { physics.push_back(record); }

void CParticleSystem::Update(f32 seconds) {
    // Emitting first lets a new particle get its physics and its first move in this same step.
    for (CParticleEmitter* emitter : emitters) emitter->Emit(seconds);
    for (CParticlePhysics* record : physics) {
        // The record must be updated before it is applied, because Apply reads the step and the
        // wind that Update stores.
        record->Update(seconds);
        for (CParticle* particle : particles) record->Apply(particle);
    }
    for (auto it = particles.begin(); it != particles.end();) {
        if ((*it)->Update(seconds)) {
            delete *it;
            // erase answers the next element, so only the other branch advances the iterator.
            it = particles.erase(it);
        } else {
            ++it;
        }
    }
}

// Each list is emptied after its objects are deleted, so the destructor can run this again after
// an explicit call without deleting twice.
void CParticleSystem::Clear() {
    for (CParticle* particle : particles) delete particle;
    particles.clear();
    for (CParticleEmitter* emitter : emitters) delete emitter;
    emitters.clear();
    for (CParticlePhysics* record : physics) delete record;
    physics.clear();
}

CParticlePhysics::CParticlePhysics() {
    SetFloat("GravityX", 0.0f);
    SetFloat("GravityY", 20.0f);
    SetFloat("GravityZ", 0.0f);
    SetInt("Type", 0);
    SetFloat("WindPeakDelay", 5.0f);
    SetFloat("WindStrength", 15.0f);
    SetFloat("WindMinStrength", 0.0f);
    SetFloat("WindX", 0.0f);
    SetFloat("WindY", 0.0f);
    SetFloat("WindZ", 0.0f);
    // The settings are copied into fields that the per-step code reads; a later SetFloat or SetInt
    // has no effect there until Reload runs again.
    Reload();
}

void CParticlePhysics::Apply(CParticle* particle) {
    // With the default gravity, a step of 0.05 s adds 1 to the velocity's y.
    particle->velocity += gravity * step;
    if (type == 1) {
        // The wind pushes the particle itself, by the offset of this step as it stands.
        particle->position += wind;
    } else if (type == 2) {
        // A step of 0.1 s keeps about 0.9 of the velocity, after gravity has been added.
        particle->velocity = particle->velocity * (1.0f - step * 0.9999f);
    }
}

void CParticlePhysics::Update(f32 seconds) {
    step = seconds;
    phase += seconds;
    if (type != 1) return;
    // At the default WindPeakDelay of 5 the cosine makes five whole cycles per period, so the wrap
    // causes no jump in the wind.
    if (phase >= kWindPeriod) phase -= kWindPeriod;
    // The cosine plus one runs from 0 to 2, so the defaults of 15 and 0 give a wind between 0 and
    // 30, not 15.
    const f32 w = (std::cos(windPeakDelay * phase) + 1.0f) * (windStrength - windMinStrength) + windMinStrength;
    wind = windDirection * w;
}

void CParticlePhysics::Reload() {
    type = GetInt("Type");
    gravity = CVector3(GetFloat("GravityX"), GetFloat("GravityY"), GetFloat("GravityZ"));
    windDirection = CVector3(GetFloat("WindX"), GetFloat("WindY"), GetFloat("WindZ"));
    windPeakDelay = GetFloat("WindPeakDelay");
    windStrength = GetFloat("WindStrength");
    windMinStrength = GetFloat("WindMinStrength");
}

void CParticleEmitter::Emit(f32 seconds) {
    if (!enabled || !system) return;
    // A zero interval would spawn forever; mode 0 is trusted with a positive one, but a
    // stray zero must not hang the game either.
    if (mode != 0 && mode != 1) return;
    if (interval <= 0) return;
    // Time left from earlier calls counts too: 0.05 left over and a step of 0.2 at an interval of
    // 0.1 spawn two particles and leave about 0.05.
    f32 t = accumulated + seconds;
    while (t >= interval) {
        Spawn();
        t -= interval;
    }
    accumulated = t;
}

CParticle* CParticleEmitter::Spawn() {
    CParticle* particle = new CParticle(prototype);
    const f32 heading = std::atan2(velocity.y, velocity.x) * kRadiansToDegrees;
    const f32 speed = velocity.Length();
    // A spread of 0 would divide by zero in the remainder, so it means no scatter.
    const s32 r = angleSpread != 0 ? GameRand() % angleSpread : 0;
    // This centres the scatter on the heading: with a spread of 30, r from 0 to 29 gives 15 down
    // to -14 degrees.
    const s32 offset = angleSpread / 2 - r;
    const f32 a = (static_cast<f32>(offset) + heading) * kDegreesToRadians;
    particle->velocity = CVector3(speed * std::cos(a), speed * std::sin(a), velocity.z);
    particle->colour = colour;
    // The random part is in hundredths of lifeSpread: a draw of 50 with a spread of 2 adds 1
    // second to baseLife.
    particle->life = static_cast<f32>(GameRand() % 100) * lifeSpread * 0.01f + baseLife;
    // With a system set, the system owns the particle and the caller must not delete it; without
    // one, ownership stays with the caller.
    if (system) system->AddParticle(particle);
    return particle;
}
