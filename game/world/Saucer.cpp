// Saucers: construction and the shared update (thawing, firing, removal).
#include "Saucer.h"
#include "Dranth.h"
#include "GameData.h"
#include "GameRand.h"
#include "LaserShot.h"
#include "Rover.h"
#include "WorldHost.h"
#include "quellax/core/Registry.h"
#include <cmath>

namespace {
// How many cells away from the rover a saucer gives up, outside Saucer Arena.
const f32 kGiveUpCells = 8.0f;
// The largest aim-error modulus: keeps huge ECM powers (from save games) inside an int.
const f32 kLargestModulus = 1073741824.0f;

// The modulus of the aim error for spread s and factor k: at least 1 (an ECM of Power 0
// gives k = 0), at most kLargestModulus.
s32 AimModulus(f32 spreadTimesFactor) {
    if (!(spreadTimesFactor >= 1.0f)) return 1; // also NaN
    if (spreadTimesFactor >= kLargestModulus) return static_cast<s32>(kLargestModulus);
    return static_cast<s32>(spreadTimesFactor);
}
} // namespace

CSaucer::CSaucer() {
    kind = kKindSaucer;
    localBounds = WorldHost().MeshBounds(meshName);
    fireTimer = static_cast<f32>(GameRand() % 8 + 2);
    colour = GameRand() % 6;
}

void CSaucer::SetMeshName(const std::string& name) {
    meshName = name;
    localBounds = WorldHost().MeshBounds(meshName);
}

const CMesh* CSaucer::GetCollisionMesh() const { return WorldHost().FindMesh(meshName); }

f32 SaucerAimFactor(CRover* rover, s32 saucerColour) {
    f32 k = WorldHost().Settings().GetInt("Saucers.Misfire") != 0 ? 60.0f : 1.0f;
    if (const CModule* ecm = rover ? rover->FindActiveModule(kModuleECM) : nullptr)
        k = static_cast<f32>(ecm->power) * GameData().colourEffect.At(ecm->colour, saucerColour) * k * 3.0f;
    return k;
}

void CSaucer::Update(CDranth* dranth, f32 seconds) {
    if (frozen) {
        freezeTime -= seconds;
        if (freezeTime <= 0) {
            frozen = false;
            freezeTime = 0;
        }
        return;
    }
    CGameData& game = GameData();
    CRover* rover = dranth->rover ? dranth->rover : game.rover;
    fireTimer -= seconds;
    if (fireTimer <= 0) {
        fireTimer = static_cast<f32>(GameRand() % 8 + 2);
        if (rover) {
            const f32 k = SaucerAimFactor(rover, colour);
            const f32 s = game.difficulty.aimErrorSpread;
            const s32 modulus = AimModulus(s * k);
            const f32 offset = (k - 1.0f) * s * 0.5f;
            CVector3 aim;
            rover->GetPosition(aim);
            aim.x += HostileAimError(modulus) - offset;
            aim.y += HostileAimError(modulus) - offset;
            aim.z += HostileAimError(modulus) - offset;
            const f32 strength = 1.5f * static_cast<f32>(dranth->number) * 0.7f *
                                 ShotStrengthFactor(WorldHost().Settings().GetInt("Difficulty"));
            FireHostileShot(dranth, position_, aim, colour, strength);
        }
    }
    if (game.rover && game.gameMode != kModeSaucerArena) {
        CVector3 roverAt;
        game.rover->GetPosition(roverAt);
        const f32 dx = position_.x - roverAt.x, dy = position_.y - roverAt.y;
        if (std::sqrt(dx * dx + dy * dy) >= kGiveUpCells * dranth->cellSize) dead = true;
    }
}

f32 Saucer2Speed(s32 difficulty) {
    static const f32 kSpeeds[] = {80.0f, 60.0f, 40.0f, 20.0f, 10.0f};
    return difficulty >= 0 && difficulty < 5 ? kSpeeds[difficulty] : 260.0f;
}

CSaucer2::CSaucer2() {
    SetMeshName("Saucer.2");
    turnSense = GameRand() % 2 == 1;
    speed = Saucer2Speed(WorldHost().Settings().GetInt("Difficulty"));
}
