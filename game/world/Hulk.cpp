// Hulks: construction, break-up and firing.
#include "Hulk.h"
#include "Dranth.h"
#include "Explosion.h"
#include "GameData.h"
#include "GameRand.h"
#include "LaserShot.h"
#include "Rover.h"
#include "ScoresAndNames.h"
#include "WorldHost.h"
#include "quellax/core/Registry.h"

namespace {
// Debris rays grow at this many units a second up to their full length.
const f32 kDebrisGrowth = 25.0f;
const f32 kDebrisLength = 70.0f;
// Hulk guns sit this far above the hulk's origin.
const f32 kGunHeight = 30.0f;
} // namespace

CHulk::CHulk() {
    kind = kKindHulk;
    localBounds = WorldHost().MeshBounds(GetHulkModelName(model));
}

void CHulk::SetModel(u32 newModel) {
    model = newModel;
    localBounds = WorldHost().MeshBounds(GetHulkModelName(model));
}

const CMesh* CHulk::GetCollisionMesh() const { return WorldHost().FindMesh(GetHulkModelName(model)); }

void CHulk::Shatter() {
    const u32 pieces = module.type == kModuleBase ? 15 : 7;
    for (u32 i = 0; i < pieces; ++i) {
        DebrisPiece piece;
        piece.a = static_cast<f32>(GameRand() % 360);
        piece.b = static_cast<f32>(GameRand() % 360);
        piece.c = static_cast<f32>(GameRand() % 360);
        debris.push_back(piece);
    }
    shattered = true;
}

void CHulk::Update(CDranth* dranth, f32 seconds) {
    if (shattered) {
        for (DebrisPiece& piece : debris) {
            piece.distance += seconds * kDebrisGrowth;
            if (piece.distance >= kDebrisLength) piece.distance = kDebrisLength;
        }
        explodeDelay -= seconds;
        if (explodeDelay <= 0) {
            CVector3 centre, position;
            GetPosition(position);
            // Without its model's mesh a hulk has no box: it goes off where it stands.
            const CBoundingBox bounds = GetWorldBounds();
            if (bounds.IsEmpty())
                centre = position;
            else
                bounds.Centre(centre);
            dranth->AddExplosion(centre, CVector3(0, 0, 0), 200, kDustColour);
            GameData().PlaySound3D(position, "Explosion.Ufo", false);
            dead = true;
            return;
        }
    }
    CGameObject::Update(dranth, seconds);

    // Only the guardians fire, and only while saucers are about; a shattering one too.
    if (module.type != kModuleDefender && module.type != kModuleBase) return;
    CRover* rover = dranth->rover ? dranth->rover : GameData().rover;
    if (!rover || !rover->saucersPresent) return;
    fireTimer -= seconds;
    if (fireTimer > 0) return;
    fireTimer = static_cast<f32>(GameRand() % 8 + 2);
    const s32 spread = static_cast<s32>(GameData().difficulty.aimErrorSpread);
    CVector3 aim;
    rover->GetPosition(aim);
    aim.x += HostileAimError(spread);
    aim.y += HostileAimError(spread);
    aim.z += HostileAimError(spread);
    CVector3 gun;
    GetPosition(gun);
    gun.z += kGunHeight;
    const f32 strength = 1.5f * static_cast<f32>(dranth->number) * 1.1f *
                         ShotStrengthFactor(WorldHost().Settings().GetInt("Difficulty"));
    FireHostileShot(dranth, gun, aim, kColourBrown, strength);
}
