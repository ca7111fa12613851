// The Dranth's step: object updates, laser hits, bonus pickups and removal of the dead.
#include "Bonus.h"
#include "CockpitScreens.h"
#include "Dranth.h"
#include "Explosion.h"
#include "GameData.h"
#include "GameObject.h"
#include "Hulk.h"
#include "LaserShot.h"
#include "LootBot.h"
#include "Rover.h"
#include "Saucer.h"
#include "ScoresAndNames.h"
#include "quellax/core/Log.h"

namespace {
// Farther than any hit in a Dranth.
const f32 kNoHitYet = 5e11f;
// How far below an item the first pickup box sits: the rover's origin rides above the
// ground while the item stands on it.
const f32 kPickupDrop = -15.0f;

f32 Distance(const CVector3& a, const CVector3& b) { return (a - b).Length(); }

CVector3 Position(const CGameObject* object) {
    CVector3 position;
    object->GetPosition(position);
    return position;
}

CVector3 BoundsCentre(const CGameObject* object) {
    CVector3 centre;
    object->GetWorldBounds().Centre(centre);
    return centre;
}

// Whether p lies in the box spanned by a and b, borders included.
bool InsideSpan(const CVector3& p, const CVector3& a, const CVector3& b) {
    CBoundingBox span;
    span.Extend(a);
    span.Extend(b);
    return span.Contains(p);
}

// Whether the move from p0 to p1 passes through box.
bool MoveMeets(const CBoundingBox& box, const CVector3& p0, const CVector3& p1) {
    CVector3 entry, exit;
    if (!box.IntersectRay(p0, p1, entry, exit)) return false;
    return InsideSpan(entry, p0, p1) || InsideSpan(exit, p0, p1);
}

// The rover that plays in this Dranth: its own pointer while it is current, else the game's.
CRover* PlayingRover(const CDranth* dranth) { return dranth->rover ? dranth->rover : GameData().rover; }

// Nothing may keep pointing at an object the Dranth is about to delete: the cockpit reads
// the rover's target every frame and the robot reads it when it arrives.
void ForgetObject(CRover* rover, const CGameObject* object) {
    if (!rover) return;
    if (rover->target == object) {
        rover->target = nullptr;
        rover->targetInRange = false;
    }
    if (rover->robotOut == object) rover->robotOut = nullptr;
}
} // namespace

void CDranth::Update(f32 seconds) {
    for (auto it = objects.begin(); it != objects.end();) {
        CGameObject* object = *it;
        if (object->Is(kKindRover)) {
            CVector3 from = object->previousPosition, to = Position(object);
            for (CGameObject* other : objects) {
                if (other == object || other->dead || !other->Is(kKindBonus)) continue;
                const CVector3 itemAt = Position(other);
                CBoundingBox lowered = other->GetWorldBounds();
                lowered.Translate(CVector3(0, 0, kPickupDrop));
                CBoundingBox trailing = other->GetWorldBounds();
                if (other->previousPosition.x != 0.0f) trailing.Translate(other->previousPosition - itemAt);
                // One pickup per item: the second box must not collect it again.
                if (MoveMeets(lowered, from, to) || MoveMeets(trailing, from, to)) OnCollision(object, other);
            }
        }
        if (!object->dead && object->Is(kKindLaserShot)) CheckLaserHits(object);
        if (!object->dead) {
            object->Update(this, seconds);
            ++it;
            continue;
        }
        it = objects.erase(it);
        if (object->Is(kKindRover)) {
            GameData().EndGame(0);
            continue;
        }
        ForgetObject(PlayingRover(this), object);
        ForgetObject(GameData().rover, object);
        delete object;
    }
}

bool CDranth::CheckLaserHits(CGameObject* shotObject) {
    CLaserShot* shot = static_cast<CLaserShot*>(shotObject);
    const CVector3 from = shot->previousPosition, to = Position(shot);
    const f32 moveLength = Distance(to, from);

    bool hitGround = false;
    CGameObject* hitObject = nullptr;
    CVector3 hitPoint, groundNormal(0, 0, 1);
    f32 best = kNoHitYet;

    CVector3 groundHit, normal(0, 0, 1);
    if (RayCast(from, to, &groundHit, &normal)) {
        hitGround = true;
        hitPoint = groundHit;
        groundNormal = normal;
        best = Distance(groundHit, from);
    }

    for (CGameObject* object : objects) {
        if (object->dead || object == shot || object->Is(kKindLaserShot)) continue;
        if (!shot->hostile && object->Is(kKindRover)) continue;
        if (shot->hostile && object->Is(kKindSaucer)) continue;
        CVector3 entry, exit;
        if (!object->GetWorldBounds().IntersectRay(from, to, entry, exit)) continue;
        // Strictly nearer than the end of the move: a shot that did not move hits nothing,
        // even from inside a box.
        const f32 distance = Distance(entry, from);
        if (!(distance < moveLength) || !(distance < best)) continue;
        CVector3 point = entry;
        if (const CMesh* mesh = object->GetCollisionMesh()) {
            matrix4 world, toObject;
            object->GetWorldMatrix(world);
            world.getInverseOrCopy(toObject);
            CVector3 p0 = from, p1 = to + (to - from), local0, local1;
            toObject.transformPoint(local0, p0);
            toObject.transformPoint(local1, p1);
            CVector3 meshHit;
            if (!mesh->RayIntersect(local0, local1, meshHit)) continue;
            world.transformPoint(point, meshHit);
        }
        best = distance;
        hitObject = object;
        hitGround = false;
        hitPoint = point;
    }

    if (!hitGround && !hitObject) return false;
    shot->dead = true;
    if (hitObject) {
        OnLaserHitObject(hitObject, shot, hitPoint);
    } else {
        AddExplosion(hitPoint, groundNormal, 200, kDustColour);
        GameData().PlaySound3D(Position(shot), "Explosion.Ground", false);
    }
    return true;
}

void CDranth::OnLaserHitObject(CGameObject* target, CGameObject* shotObject, const CVector3& hitPoint) {
    CLaserShot* shot = static_cast<CLaserShot*>(shotObject);
    const CVector3 none(0, 0, 0);
    const CVector3 at = Position(target);
    CGameData& game = GameData();
    switch (target->kind) {
    case kKindHulk: {
        CHulk* hulk = static_cast<CHulk*>(target);
        if (hulk->shattered) {
            AddExplosion(hitPoint, none, 20, kDustColour);
        } else if (hulk->module.type == kModuleBase) {
            // The alien base only falls to a bomb.
            game.PlaySound3D(at, "PlayerHit", false);
            AddExplosion(hitPoint, none, 20, kDustColour);
        } else {
            AddExplosion(hitPoint, none, 20, kDustColour);
            game.PlaySound3D(at, "Explosion.Ufo", false);
            hulk->Shatter();
            CRover* rover = PlayingRover(this);
            if (rover && rover->robotOut) rover->robotOut->Recall();
        }
        break;
    }
    case kKindLootBot: {
        target->dead = true;
        if (CRover* rover = PlayingRover(this)) rover->TakeLootBotModule(nullptr);
        game.ShowMessage("KARVEX ROBOT DESTROYED");
        game.PlaySound3D(at, "Explosion.Ufo", false);
        AddExplosion(BoundsCentre(target), none, 50, kDustColour);
        break;
    }
    case kKindRover:
        static_cast<CRover*>(target)->TakeHit(shot);
        AddExplosion(BoundsCentre(target), none, 50, kDustColour);
        break;
    case kKindSaucer: {
        CSaucer* saucer = static_cast<CSaucer*>(target);
        saucer->energy -= shot->strength;
        if (saucer->energy > 0) {
            game.PlaySound3D(at, "PlayerHit", false);
            AddExplosion(hitPoint, none, 30, GetModuleColour(saucer->colour));
        } else {
            saucer->dead = true;
            game.PlaySound3D(at, "Explosion.Ufo", false);
            AddExplosion(BoundsCentre(target), none, 200, kDustColour);
        }
        break;
    }
    case kKindMonolith:
        game.PlaySound3D(at, "PlayerHit", false);
        AddExplosion(hitPoint, none, 20, kDustColour);
        break;
    default:
        break; // explosions and bonus items just swallow the shot
    }
}

CExplosion* CDranth::AddExplosion(const CVector3& position, const CVector3& direction, u32 particleCount,
                                  u32 colour) {
    CExplosion* explosion = new CExplosion;
    explosion->SetPosition(position);
    explosion->debris->centre = position;
    explosion->lifetime = 5.0f;
    explosion->Burst(direction, particleCount, colour);
    objects.push_back(explosion);
    return explosion;
}

void CDranth::OnCollision(CGameObject* roverObject, CGameObject* bonusObject) {
    CRover* rover = static_cast<CRover*>(roverObject);
    CBonus* bonus = static_cast<CBonus*>(bonusObject);
    bonus->dead = true;
    const u32 dranth = GameData().currentDranthNumber;
    if (dranth < 1 || dranth > kBonusDranths || bonus->index >= kBonusItemsPerDranth) {
        LogWarning("CDranth::OnCollision bonus item %u in Dranth %u has no found flag.", bonus->index, dranth);
        return;
    }
    const bool allFoundBefore = rover->CountFoundBonusItems() == kBonusDranths * kBonusItemsPerDranth;
    rover->found[dranth - 1][bonus->index] = 1;
    if (CCockpitScreen* screen = rover->FindScreen(kScreenBonus))
        static_cast<CCockpitScreenBonus*>(screen)->found[bonus->index] = true;
    // The goal is reached once: by the pickup that completes the set, not by any after it.
    if (!allFoundBefore && rover->CountFoundBonusItems() == kBonusDranths * kBonusItemsPerDranth)
        GameData().EndGame(1);
}
