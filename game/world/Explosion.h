#pragma once
// Where something blows up: a cloud of debris particles that fly out, fall and shrink,
// and for the first half second an animated flash ("Explosion.1" to "Explosion.16").
// The creator sets the position, the debris centre and a 5-second lifetime, then Bursts.
#include "GameObject.h"
#include "Particles.h"
#include <list>

// Rock dust: the colour of every explosion but a wounded saucer's.
const u32 kDustColour = 0xFF5A3735;

class CDebrisParticleSystem : public CParticleSystem {
public:
    // Draws every particle as a "Deco.Debris" quad standing on its point.
    void Render() override;

    CVector3 centre; // particle positions are offsets from it
};

class CExplosion : public CGameObject {
public:
    // Translucent; the debris system with one gravity record of (0, 0, -100).
    CExplosion();
    ~CExplosion() override;

    void Render(IRenderer* renderer) override;
    void Update(CDranth* dranth, f32 seconds) override;
    // count particles flying out from the centre, pushed along direction.
    void Burst(const CVector3& direction, u32 count, u32 colour);

    std::list<CParticleSystem*> particleSystems; // owned
    CDebrisParticleSystem* debris = nullptr;      // also in the list
};
