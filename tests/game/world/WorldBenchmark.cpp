// Steps a Dranth in the thick of a fight (BusyDranth) in the game's 0.005 s sub-steps and
// prints what one second of game time costs, beside the 50 ms of the main loop's fixed
// step and the 16.7 ms of a 60 Hz frame, so that the world's share of a frame is known.
//
//   world_benchmark [SECONDS] [ROUNDS]
//
// SECONDS of game time (default 10) are timed after two seconds of warming up; the
// figure is the best of ROUNDS (default 5) runs, each from a fresh Dranth.
#include "BusyDranth.h"
#include "Explosion.h"
#include "support/Benchmark.h"
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const f32 subStep = 0.005f;
    const int steps = static_cast<int>(seconds / subStep + 0.5);
    const int warmUp = 400;
    if (steps <= 0 || rounds <= 0) {
        std::printf("usage: world_benchmark [SECONDS] [ROUNDS]\n");
        return 1;
    }

    u64 objectSteps = 0, particleSteps = 0;
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        BusyDranth busy;
        for (int i = 0; i < warmUp; ++i) busy.Step(subStep);
        objectSteps = particleSteps = 0;
        const double taken = BestTime(1, [&] {
            for (int i = 0; i < steps; ++i) busy.Step(subStep);
        });
        // Counted after the timing so as not to disturb it: one more run of the same
        // length gives the load the timed run carried.
        for (int i = 0; i < steps; ++i) {
            busy.Step(subStep);
            for (CGameObject* object : busy.dranth->objects) {
                ++objectSteps;
                if (object->Is(kKindExplosion)) particleSteps += static_cast<CExplosion*>(object)->debris->particles.size();
            }
        }
        if (taken < best) best = taken;
    }
    const double perGameSecond = best / seconds * 1000.0;
    std::printf("busy Dranth: %.0f objects and %.0f particles on average\n",
                static_cast<double>(objectSteps) / steps, static_cast<double>(particleSteps) / steps);
    std::printf("one second of game time (%d sub-steps of %.3f s): %.3f ms\n", static_cast<int>(1 / subStep), subStep,
                perGameSecond);
    std::printf("per 60 Hz frame: %.3f ms of the 16.667 ms budget (%.2f %%)\n", perGameSecond / 60,
                perGameSecond / 60 / 16.667 * 100);
    std::printf("per fixed 0.05 s step of game time: %.3f ms of its 50 ms (%.2f %%)\n", perGameSecond / 20,
                perGameSecond / 20 / 50 * 100);
    return 0;
}
