// Thousands of steps of a Dranth in the thick of a fight, every step checked: every object
// of a kind the world knows, the rover's target and robot null or still in the list,
// every position finite, the list bounded; and no allocation outlives the Dranth.
#include "BusyDranth.h"
#include "Explosion.h"
#include "support/WorldStepper.h"
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <set>

// Live allocations of the whole program: the leak check works where LeakSanitizer cannot
// run (under the user-mode emulator).
static std::atomic<long> liveAllocations{0};

void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    ++liveAllocations;
    return block;
}
void operator delete(void* block) noexcept {
    if (!block) return;
    --liveAllocations;
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }

namespace {

bool Finite(const CVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Kept in plain arrays: the leak count is taken while a Seen still lives.
struct Seen {
    bool kinds[kKindMonolith + 1] = {};
    u32 mostObjects = 0;
};

// Runs the cockpit's frames (its screens, the clock) for steps sub-steps of 0.005 s, each
// sub-step the busy Dranth's, with the checks after every one; answers what was seen.
Seen Soak(int steps) {
    Seen seen;
    BusyDranth busy;
    WorldStepper stepper(busy.host);
    int step = 0;
    stepper.subStep = [&](CDranth&, f32 seconds) {
        busy.Step(seconds);
        ++step;
        const std::list<CGameObject*>& objects = busy.dranth->objects;
        std::set<const CGameObject*> listed(objects.begin(), objects.end());
        for (const CGameObject* object : objects) {
            EXPECT_TRUE(object->kind >= kKindHulk && object->kind <= kKindMonolith) << "step " << step;
            CVector3 at, target;
            object->GetPosition(at);
            object->GetTarget(target);
            EXPECT_TRUE(Finite(at) && Finite(target) && Finite(object->previousPosition)) << "step " << step;
            if (object->kind <= kKindMonolith) seen.kinds[object->kind] = true;
            if (object->Is(kKindExplosion)) {
                for (const CParticle* particle : static_cast<const CExplosion*>(object)->debris->particles)
                    EXPECT_TRUE(Finite(particle->position)) << "step " << step;
            }
        }
        const CRover* rover = busy.rover;
        EXPECT_TRUE(!rover->target || listed.count(rover->target)) << "step " << step;
        EXPECT_TRUE(!rover->robotOut || listed.count(rover->robotOut)) << "step " << step;
        seen.mostObjects = std::max<u32>(seen.mostObjects, static_cast<u32>(objects.size()));
    };
    // One report, not thousands.
    stepper.RunUntil([&] { return step >= steps || ::testing::Test::HasFailure(); }, 1e6f);
    return seen;
}

TEST(WorldSoakTest, ABusyDranthStaysSoundForThousandsOfSteps) {
    Soak(400); // the first run makes the process-wide instances that live on
    const long before = liveAllocations;
    const Seen seen = Soak(6000); // 30 seconds of game time
    EXPECT_EQ(liveAllocations - before, 0) << "allocations left behind";
    // It was busy: every kind but the bonus item took part.
    for (u32 kind : {kKindHulk, kKindLootBot, kKindRover, kKindLaserShot, kKindSaucer, kKindExplosion, kKindMonolith})
        EXPECT_TRUE(seen.kinds[kind]) << "kind " << kind;
    EXPECT_LT(seen.mostObjects, 2000u);
}

} // namespace
