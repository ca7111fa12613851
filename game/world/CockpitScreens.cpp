// What the cockpit screens compute in their updates: the radar's target bearing and the
// bonus finder's arrows.
#include "CockpitScreens.h"
#include "Dranth.h"
#include "GameObject.h"
#include "Hulk.h"
#include "Rover.h"
#include <cmath>

namespace {

// Nothing farther than this (in squared units) is ever picked up.
const f32 kSearchLimit = 5.0e8f;

f32 SquaredDistance(const CVector3& a, const CVector3& b) {
    CVector3 d = a - b;
    return Dot(d, d);
}

// The object nearest to the rover among those accept takes; a later one replaces an
// earlier only when strictly nearer. Null when none lies within the limit.
template <typename Accept>
CGameObject* FindNearest(CRover* rover, CDranth* dranth, Accept accept) {
    CVector3 from;
    rover->GetPosition(from);
    CGameObject* nearest = nullptr;
    f32 best = kSearchLimit;
    for (CGameObject* object : dranth->objects) {
        if (!accept(object)) continue;
        CVector3 at;
        object->GetPosition(at);
        f32 distance = SquaredDistance(at, from);
        if (distance < best) {
            best = distance;
            nearest = object;
        }
    }
    return nearest;
}

// The bearing the radar and the bonus finder share, in degrees: 180 straight ahead. The x
// axis is mirrored on both sides of the difference, so it is not brought into a range.
f32 Bearing(CRover* rover, CGameObject* target) {
    CVector3 r, t, f;
    rover->GetPosition(r);
    target->GetPosition(t);
    rover->GetForward(f);
    return std::atan2(t.y - r.y, r.x - t.x) * kRadiansToDegrees - std::atan2(-f.y, f.x) * kRadiansToDegrees;
}

} // namespace

void CCockpitScreenHulkRadar::Update(CRover* rover, CDranth* dranth, f32) {
    targetSeen = false;
    if (!rover || !dranth) return;
    const CModule* radar = rover->FindActiveModule(kModuleRadar);
    CGameObject* target = FindNearest(rover, dranth, [radar](CGameObject* object) {
        if (object->Is(kKindHulk)) return !radar || static_cast<CHulk*>(object)->module.origin == radar->origin;
        return object->Is(kKindMonolith) && !radar;
    });
    if (!target) return;
    targetSeen = true;
    angle = Bearing(rover, target);
}

void CCockpitScreenBonus::Update(CRover* rover, CDranth* dranth, f32) {
    left = right = forward = false;
    if (!rover || !dranth) return;
    CGameObject* item = FindNearest(rover, dranth, [](CGameObject* object) { return object->Is(kKindBonus); });
    if (!item) return;
    CVector3 r, i, f;
    rover->GetPosition(r);
    item->GetPosition(i);
    rover->GetForward(f);
    if ((i - r).AngleTo(f) < 35.0f) {
        forward = true;
        return;
    }
    f32 diff = Bearing(rover, item);
    if (diff < -180.0f) diff += 360.0f;
    if (diff > 180.0f) diff -= 360.0f;
    if (diff > 0.0f)
        right = true;
    else
        left = true;
}
