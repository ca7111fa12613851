#pragma once
// A small particle framework: particles with a life, a position and a velocity; systems
// that own particles, emitters and physics records; physics records that are settings
// maps of gravity and a pulsing wind. The explosion debris is the one system the game uses.
#include "quellax/core/Registry.h"
#include "quellax/graphics/Vector3.h"
#include <list>

class CParticle {
public:
    virtual ~CParticle() = default;
    // Ages and moves the particle; true when it died in this step (it then does not move).
    // A life of 0 or less lives until the system is cleared.
    virtual bool Update(f32 seconds);

    u32 colour = 0xFFFFFFFF;
    f32 life = 0.0f;
    CVector3 position;
    CVector3 velocity;
};

class CParticleEmitter;
class CParticlePhysics;

class CParticleSystem {
public:
    CParticleSystem() = default;
    // Clear.
    virtual ~CParticleSystem();
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    // The concrete system draws (through the host's renderer).
    virtual void Render() = 0;

    // The system owns what it is given.
    void AddParticle(CParticle* particle);
    void AddPhysics(CParticlePhysics* physics);
    // Emitters, then physics, then every particle; the dead ones are deleted.
    void Update(f32 seconds);
    // Deletes the particles, the emitters and the physics records.
    void Clear();

    std::list<CParticle*> particles;
    std::list<CParticleEmitter*> emitters;
    std::list<CParticlePhysics*> physics;
};

// Keys: "Type" (0 gravity, 1 gravity and wind, 2 gravity and damping), "GravityX/Y/Z",
// "WindX/Y/Z", "WindPeakDelay", "WindStrength", "WindMinStrength".
class CParticlePhysics : public CRegistry {
public:
    // Writes the default settings, then Reload.
    CParticlePhysics();

    virtual void Apply(CParticle* particle);
    virtual void Update(f32 seconds);
    // The fields from the settings.
    void Reload();

    s32 type = 0;
    f32 step = 0.0f;
    f32 phase = 0.0f;
    f32 windPeakDelay = 0.0f;
    f32 windStrength = 0.0f;
    f32 windMinStrength = 0.0f;
    CVector3 gravity;
    CVector3 windDirection;
    CVector3 wind;
};

class CParticleEmitter : public CRegistry {
public:
    CParticleEmitter() = default;

    void Emit(f32 seconds);
    // A new particle from the prototype, appended to the system and answered.
    CParticle* Spawn();

    s32 mode = 0;
    CParticleSystem* system = nullptr; // not owned
    f32 accumulated = 0.0f;
    f32 interval = 0.0f;
    f32 baseLife = 0.0f;
    f32 lifeSpread = 0.0f;
    bool enabled = false;
    s32 angleSpread = 0;
    u32 colour = 0xFFFFFFFF;
    CVector3 velocity;
    CParticle prototype;
};
