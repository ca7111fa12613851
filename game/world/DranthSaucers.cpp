// Saucer waves.
#include "Dranth.h"
#include "GameData.h"
#include "GameRand.h"
#include "Rover.h"
#include "Saucer.h"
#include "WorldHost.h"
#include "quellax/core/Registry.h"
#include <cmath>

namespace {
// Where a new saucer appears: this far from the rover and this much above it.
const f32 kSpawnDistance = 300.0f;
const f32 kSpawnHeight = 32.0f;
} // namespace

CSaucer* CDranth::SpawnSaucers() {
    CRover* target = rover ? rover : GameData().rover;
    if (!target) return nullptr;
    const u32 n = number;
    // Integer division adds a saucer for every ten Dranths: 4 to 13 give 2, 14 to 23 give 3.
    const u32 count = n < 4 ? 1 : (n + 6) / 10 + 1;
    const bool inFrontOnly = WorldHost().Settings().GetInt("Saucers.InFrontOnly") != 0;
    CVector3 roverAt, forward;
    target->GetPosition(roverAt);
    target->GetForward(forward);
    // Dividing by the radians in one degree turns the angle into degrees, the unit of the random
    // offsets added to it below.
    const f64 heading = std::atan2(static_cast<f64>(forward.y), static_cast<f64>(forward.x)) / kDegreesToRadiansExact;

    CSaucer* last = nullptr;
    for (u32 i = 0; i < count; ++i) {
        // Below 8 the saucer is a CSaucer3, from 8 to 12 either kind by an even or odd draw, from
        // 13 on a CSaucer2.
        bool swinging = n >= 13;
        // The choice is drawn before the saucer draws its own values.
        if (n >= 8 && n <= 12) swinging = GameRand() % 2 == 1;
        CSaucer* saucer = swinging ? static_cast<CSaucer*>(new CSaucer2) : new CSaucer3;
        // The offset runs from -25 to 24 degrees, so a heading of 90 gives 65 to 114.
        const f64 azimuth = inFrontOnly ? heading + (GameRand() % 50) - 25 : static_cast<f64>(GameRand() % 360);
        const f64 radians = azimuth * kDegreesToRadiansExact;
        saucer->SetPosition(roverAt + CVector3(kSpawnDistance * static_cast<f32>(std::cos(radians)),
                                               kSpawnDistance * static_cast<f32>(std::sin(radians)), kSpawnHeight));
        saucer->energy = 8.0f * static_cast<f32>(n);
        objects.push_back(saucer);
        last = saucer;
    }
    return last;
}
