/*
 * Maintains a box as its smallest and largest corner and intersects lines with it. Extend grows
 * the box from the inverted state that Reset sets up, and the other operations work on those two
 * corners directly. The member IntersectRay turns two points into an origin and direction and
 * leaves the work to the free function IntersectRayBox.
 */
#include "BoundingBox.h"

CBoundingBox::CBoundingBox() { Reset(); }

void CBoundingBox::Reset() {
    cornersValid = 0;
    min = CVector3(kBoxEmpty, kBoxEmpty, kBoxEmpty);
    max = CVector3(-kBoxEmpty, -kBoxEmpty, -kBoxEmpty);
}

// Both ends are tested for every point, not one or the other, because the first point after Reset
// has to set both: (1, 2, 3) becomes min and max alike.
void CBoundingBox::Extend(const CVector3& p) {
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.z < min.z) min.z = p.z;
    if (p.x > max.x) max.x = p.x;
    if (p.y > max.y) max.y = p.y;
    if (p.z > max.z) max.z = p.z;
}

bool CBoundingBox::Contains(const CVector3& p) const {
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z;
}

void CBoundingBox::Grow(f32 dx, f32 dy, f32 dz) {
    // Growing by 2 on x turns the range 0 to 4 into -1 to 5.
    const CVector3 half(dx * 0.5f, dy * 0.5f, dz * 0.5f);
    min = min - half;
    max += half;
}

void CBoundingBox::Centre(CVector3& out) const { out = (min + max) * 0.5f; }

void CBoundingBox::Translate(const CVector3& offset) {
    min += offset;
    max += offset;
}

CVector3 CBoundingBox::GetCorner(u32 index) const { return index < 8 ? corners[index] : CVector3(); }

bool CBoundingBox::IntersectRay(const CVector3& p0, const CVector3& p1, CVector3& nearPoint,
                                CVector3& farPoint) const {
    int nearFace, farFace;
    // The direction is not normalised, so parameter 0 is p0 and parameter 1 is p1.
    if (IntersectRayBox(p0, p1 - p0, min, max, nearPoint, nearFace, farPoint, farFace)) return true;
    nearPoint = farPoint = CVector3();
    return false;
}

bool IntersectRayBox(const CVector3& origin, const CVector3& direction, const CVector3& min, const CVector3& max,
                     CVector3& nearPoint, int& nearFace, CVector3& farPoint, int& farFace) {
    nearFace = farFace = 0;
    // The slab parameters in double precision: a tiny direction component would overflow
    // a float quotient.
    f64 tNear = -static_cast<f64>(kBoxEmpty), tFar = kBoxEmpty;
    const f32 o[3] = {origin.x, origin.y, origin.z};
    const f32 d[3] = {direction.x, direction.y, direction.z};
    const f32 lo[3] = {min.x, min.y, min.z};
    const f32 hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        const int minFace = 2 * axis + 1, maxFace = 2 * axis + 2;
        // A line parallel to this slab would divide by zero. It either misses the box outright or
        // is not limited by this axis at all.
        if (d[axis] == 0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        const f64 t1 = (static_cast<f64>(lo[axis]) - o[axis]) / d[axis];
        const f64 t2 = (static_cast<f64>(hi[axis]) - o[axis]) / d[axis];
        // Going backwards the line enters through the max side. With a slab from 0 to 2, origin 5
        // and direction -1, t1 is 5 and t2 is 3, so it enters at 3 through the max face and leaves
        // at 5.
        const bool forwards = t1 <= t2;
        const f64 entry = forwards ? t1 : t2, exit = forwards ? t2 : t1;
        if (entry > tNear) {
            tNear = entry;
            nearFace = forwards ? minFace : maxFace;
        }
        if (exit < tFar) {
            tFar = exit;
            farFace = forwards ? maxFace : minFace;
        }
        // The line misses when it enters one slab after leaving another. A negative tFar means the
        // whole box lies behind the origin.
        if (tNear > tFar || tFar < 0) return false;
    }
    auto pointAt = [&](f64 t) {
        return CVector3(static_cast<f32>(o[0] + d[0] * t), static_cast<f32>(o[1] + d[1] * t),
                        static_cast<f32>(o[2] + d[2] * t));
    };
    nearPoint = pointAt(tNear);
    farPoint = pointAt(tFar);
    return true;
}
