// Particles, their systems and physics records, and the explosion's debris burst.
#include "Explosion.h"
#include "Particles.h"
#include "support/FakeWorldHost.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A positive life is time left. A step that reaches or passes it returns true and leaves both life
// and position as they were; a shorter step is taken off the life and moves the particle by
// velocity x seconds, here 10 x 0.4 = 4. Zero and negative lives mean no limit and are not counted
// down.
TEST(ParticleTest, AgesMovesAndDiesWithoutMoving) {
    struct Case {
        const char* name;
        f32 life, seconds;
        bool dies;
        f32 lifeAfter, xAfter;
    } cases[] = {
        {"a step as long as the life", 0.5f, 0.5f, true, 0.5f, 0},
        {"a step longer than the life", 0.5f, 0.6f, true, 0.5f, 0},
        {"a shorter step", 0.5f, 0.4f, false, 0.1f, 4},
        {"life 0 lives on", 0, 100, false, 0, 1000},
        {"negative life lives on", -1, 1, false, -1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CParticle particle;
        particle.life = c.life;
        particle.velocity = CVector3(10, 0, 0);
        EXPECT_EQ(particle.Update(c.seconds), c.dies);
        EXPECT_NEAR(particle.life, c.lifeAfter, 1e-6);
        EXPECT_NEAR(particle.position.x, c.xAfter, 1e-4);
    }
}

// A system that draws nothing, for the update tests.
struct PlainSystem : CParticleSystem {
    void Render() override {}
};

// Sets the type as a property and lets Reload carry it into the field that Update reads. Tests
// that change fields such as gravity directly do so after this call, because Reload fills fields
// from the properties.
CParticlePhysics* Physics(s32 type) {
    CParticlePhysics* physics = new CParticlePhysics;
    physics->SetInt("Type", type);
    physics->Reload();
    return physics;
}

// The properties and the fields are two copies: SetFloat changes the first, and the second follows
// at Reload.
TEST(ParticlePhysicsTest, DefaultsAreGravityAlongYAndAPulsingWind) {
    CParticlePhysics physics;
    EXPECT_EQ(physics.type, 0);
    EXPECT_FLOAT_EQ(physics.gravity.y, 20);
    EXPECT_FLOAT_EQ(physics.gravity.x, 0);
    EXPECT_FLOAT_EQ(physics.windPeakDelay, 5);
    EXPECT_FLOAT_EQ(physics.windStrength, 15);
    EXPECT_FLOAT_EQ(physics.windMinStrength, 0);
    EXPECT_FLOAT_EQ(physics.step, 0);
    EXPECT_EQ(physics.GetFloat("GravityY"), 20);
    physics.SetFloat("GravityZ", -3);
    EXPECT_FLOAT_EQ(physics.gravity.z, 0); // until Reload
    physics.Reload();
    EXPECT_FLOAT_EQ(physics.gravity.z, -3);
}

// The physics changes the velocity before the particle moves, so the new velocity counts for the
// whole step: 20 x 1 s gives velocity 20 and position 20, not 10. For the unknown type, half a
// second gives velocity 10 and position 5.
TEST(ParticlePhysicsTest, EachTypeActsOnTheParticles) {
    struct Case {
        const char* name;
        s32 type;
        f32 seconds;
        CVector3 velocity, expectedVelocity, expectedPosition;
    } cases[] = {
        {"gravity along +y", 0, 1, {0, 0, 0}, {0, 20, 0}, {0, 20, 0}},
        {"an unknown type is plain gravity", 7, 0.5f, {2, 0, 0}, {2, 10, 0}, {1, 5, 0}},
        // Damping leaves 0.0001 of the velocity after gravity was added.
        {"damping", 2, 1, {10, 0, 0}, {0.001f, 0.002f, 0}, {0.001f, 0.002f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainSystem system;
        system.AddPhysics(Physics(c.type));
        CParticle* particle = new CParticle;
        particle->velocity = c.velocity;
        system.AddParticle(particle);
        system.Update(c.seconds);
        EXPECT_NEAR(particle->velocity.x, c.expectedVelocity.x, 1e-5);
        EXPECT_NEAR(particle->velocity.y, c.expectedVelocity.y, 1e-5);
        EXPECT_NEAR(particle->position.x, c.expectedPosition.x, 1e-5);
        EXPECT_NEAR(particle->position.y, c.expectedPosition.y, 1e-5);
    }
}

// The expected values fit minimum + strength x (1 + cos phase), with the phase advancing by 5
// radians a second: 15 x 2 = 30 at phase 0, and 0 at phase pi, which is reached after pi / 5
// seconds.
TEST(ParticlePhysicsTest, TheWindPulsesBetweenItsMinimumAndTwiceItsStrength) {
    CParticlePhysics* wind = Physics(1);
    wind->windDirection = CVector3(1, 0, 0);
    wind->gravity = CVector3();
    wind->Update(0);
    EXPECT_NEAR(wind->wind.x, 30, 1e-4); // phase 0: the peak
    wind->Update(3.14159265f / 5);
    EXPECT_NEAR(wind->wind.x, 0, 1e-4); // the trough
    // The wind moves the particle itself, unscaled by the step.
    PlainSystem system;
    system.AddPhysics(wind);
    CParticle* particle = new CParticle;
    system.AddParticle(particle);
    // The system's step also updates its physics records, so this call advances the phase from pi
    // to a full turn before the particle is pushed. The push is the full 30 although the step is
    // about 0.63 s, and the velocity stays 0.
    system.Update(2 * 3.14159265f / 5 - 3.14159265f / 5); // back to the peak
    EXPECT_NEAR(particle->position.x, 30, 1e-3);
    EXPECT_NEAR(particle->velocity.x, 0, 1e-6);
    // The phase wraps after a full turn.
    wind->Update(6.0f);
    EXPECT_LT(wind->phase, 6.283185f);
}

TEST(ParticleSystemTest, PhysicsRecordsActInTurnAndDeadParticlesAreRemoved) {
    PlainSystem system;
    CParticlePhysics* gravity = Physics(0);
    CParticlePhysics* damping = Physics(2);
    // Damping adds its own gravity before it damps. Without this zero the default 20 along y would
    // be added a second time.
    damping->gravity = CVector3();
    system.AddPhysics(gravity);
    system.AddPhysics(damping);
    CParticle* lasting = new CParticle;
    CParticle* dying = new CParticle;
    // Shorter than the step of 0.5, so this particle dies in it. It sits between two lasting ones,
    // so its removal must leave both neighbours in the list.
    dying->life = 0.25f;
    system.AddParticle(lasting);
    system.AddParticle(dying);
    system.AddParticle(new CParticle);
    system.Update(0.5f);
    // Gravity first adds 10 along y, then the damping keeps half of it (1 - 0.5 x 0.9999).
    EXPECT_NEAR(lasting->velocity.y, 10 * (1 - 0.5f * 0.9999f), 1e-4);
    EXPECT_EQ(system.particles.size(), 2u);
    EXPECT_EQ(system.particles.front(), lasting);
    system.Clear();
    EXPECT_TRUE(system.particles.empty());
    EXPECT_TRUE(system.physics.empty());
}

// The emitter saves up time and emits one particle per full interval: 0.6 s holds two intervals of
// 0.25 and leaves 0.1 for the next step.
TEST(ParticleEmitterTest, EmitsAtItsIntervalIntoAFan) {
    PlainSystem system;
    CParticleEmitter* emitter = new CParticleEmitter;
    // The emitter is put straight into the list, so its link back to the system, where its
    // particles go, is set by hand.
    emitter->system = &system;
    emitter->enabled = true;
    emitter->interval = 0.25f;
    emitter->velocity = CVector3(0, 10, 3);
    emitter->angleSpread = 20;
    emitter->baseLife = 20;
    emitter->lifeSpread = 1;
    emitter->colour = 0xFF102030;
    system.emitters.push_back(emitter);
    // A particle draws two values, first the one for its angle and then the one for its life.
    ScriptedRand rand({5, 50});
    system.Update(0.6f);
    EXPECT_EQ(system.particles.size(), 2u);
    EXPECT_NEAR(emitter->accumulated, 0.1f, 1e-5);
    const CParticle* particle = system.particles.front();
    // Heading 90 degrees, offset 20 / 2 - 5 = 5 degrees, at the speed of all three
    // components; z is kept.
    const f32 speed = std::sqrt(109.0f);
    EXPECT_NEAR(particle->velocity.x, speed * std::cos(95 * kDegreesToRadians), 1e-3);
    EXPECT_NEAR(particle->velocity.y, speed * std::sin(95 * kDegreesToRadians), 1e-3);
    EXPECT_FLOAT_EQ(particle->velocity.z, 3);
    EXPECT_EQ(particle->colour, 0xFF102030u);
    // 20 + 50 % 100 x 1 x 0.01, then aged by the step that made it.
    EXPECT_NEAR(system.particles.back()->life, 20.5f - 0.6f, 1e-3);

    emitter->interval = 0; // would never end: nothing is emitted
    system.Update(1);
    // The emitter is now off although its interval is valid again, so the count shows the flag
    // alone. The two particles have about 19.9 s left and outlast both steps, so none disappears
    // to hide a new one.
    emitter->enabled = false;
    emitter->interval = 0.25f;
    system.Update(1);
    EXPECT_EQ(system.particles.size(), 2u);
}

TEST(ExplosionTest, BurstDrawsFiveValuesPerParticleInOrder) {
    FakeWorldHost host;
    CExplosion explosion;
    // life 3 + 50 x 0.03; speed 30; turned by 90 in x-y, then by 0 in x-z; 100 percent.
    ScriptedRand rand({50, 30, 90, 0, 20});
    explosion.Burst(CVector3(0, 0, 1), 1, 0xFF5A3735);
    // The number of draws is part of the behaviour: one more or one fewer would shift the values
    // of every later particle in a burst.
    EXPECT_EQ(rand.Calls(), 5u);
    ASSERT_EQ(explosion.debris->particles.size(), 1u);
    const CParticle* particle = explosion.debris->particles.front();
    EXPECT_NEAR(particle->life, 4.5f, 1e-5);
    // The particle's own speed starts along +x, so the turn by 90 in x-y moves the 30 into y. The
    // burst direction then adds 80 times itself, which is the whole of z.
    EXPECT_NEAR(particle->velocity.x, 0, 1e-4);
    EXPECT_NEAR(particle->velocity.y, 30, 1e-4);
    EXPECT_NEAR(particle->velocity.z, 80, 1e-4);
    EXPECT_EQ(particle->colour, 0xFF5A3735u);

    // The burst direction is zero this time, so the velocity is the particle's own. The last value
    // adds to 80 percent: 80 + 39 = 119, so 5A (90) becomes 107.1, cut to 6B, while the alpha
    // stays at FF.
    ScriptedRand scaled({0, 59, 0, 90, 39});
    explosion.Burst(CVector3(), 1, 0xFF5A3735);
    const CParticle* second = explosion.debris->particles.back();
    EXPECT_NEAR(second->life, 3, 1e-5);
    EXPECT_NEAR(second->velocity.z, 59, 1e-4); // turned up by 90 in x-z
    EXPECT_EQ(second->colour, 0xFF6B413Fu);   // 119 percent of each channel
}

TEST(ExplosionTest, DebrisFallsUnderGravityAndTheExplosionDiesAfterItsLifetime) {
    FakeWorldHost host;
    CExplosion explosion;
    explosion.lifetime = 5;
    ScriptedRand rand({99, 0, 0, 0, 0, 99, 0, 0, 0, 0, 99, 0, 0, 0, 0}); // life 5.97, no speed of its own
    explosion.Burst(CVector3(0, 0, 1), 3, 0xFFFFFFFF);
    explosion.Update(nullptr, 0.5f);
    const CParticle* particle = explosion.debris->particles.front();
    // With no speed of its own, the particle starts at the 80 of the burst direction. Debris
    // gravity takes 100 a second off z, leaving 30 after half a second, and the move uses that new
    // velocity: 30 x 0.5 = 15.
    EXPECT_NEAR(particle->velocity.z, 80 - 50, 1e-4);
    EXPECT_NEAR(particle->position.z, 15, 1e-4);
    EXPECT_FALSE(explosion.dead);
    // Nine more steps bring the total to 5 s, exactly the lifetime. The debris was given 5.97 s
    // and so still has particles when the explosion dies.
    for (int i = 0; i < 9; ++i) explosion.Update(nullptr, 0.5f);
    EXPECT_TRUE(explosion.dead);
    EXPECT_EQ(explosion.debris->particles.size(), 3u); // they go with it

    CExplosion unlimited; // a creator that never set a lifetime
    // A burst of zero particles is allowed and adds nothing, which leaves the lifetime as the one
    // thing under test for the 100 s below.
    unlimited.Burst(CVector3(), 0, 0);
    for (int i = 0; i < 100; ++i) unlimited.Update(nullptr, 1);
    EXPECT_FALSE(unlimited.dead);
    EXPECT_TRUE(unlimited.debris->particles.empty());
}

} // namespace
