#pragma once
// Axis-aligned boxes with containment, growth and the slab ray test.
#include "Vector3.h"

// The largest finite float: an empty box runs from +kBoxEmpty to -kBoxEmpty.
const f32 kBoxEmpty = 3.4028235e38f;

class CBoundingBox {
public:
    // The empty box, which any point extends.
    CBoundingBox();

    // Back to empty; the corners keep their values.
    void Reset();
    // No point has extended it (or it was reset since).
    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Extend(const CVector3& point);
    f32 Width() const { return max.x - min.x; }
    f32 Depth() const { return max.z - min.z; }
    // Borders count as inside.
    bool Contains(const CVector3& point) const;
    // Grows by the given total amount on each axis, half of it on each side.
    void Grow(f32 dx, f32 dy, f32 dz);
    void GetMin(CVector3& out) const { out = min; }
    void GetMax(CVector3& out) const { out = max; }
    void Centre(CVector3& out) const;
    void Translate(const CVector3& offset);
    // Corner 0 to 7; the zero vector for any other index.
    CVector3 GetCorner(u32 index) const;
    // Where the line from p0 through p1 enters and leaves the box, also beyond p1; both
    // outputs become zero on a miss.
    bool IntersectRay(const CVector3& p0, const CVector3& p1, CVector3& nearPoint, CVector3& farPoint) const;

    CVector3 min, max;
    // Filled by whoever draws the box as wires; nothing here sets them.
    CVector3 corners[8];
    u8 cornersValid = 0;
};

// The slab test of a ray against the box min-max. Faces: 1/2 the min/max x side, 3/4 y,
// 5/6 z, 0 when no slab bounds that end. An origin inside the box gives a near point
// behind it.
bool IntersectRayBox(const CVector3& origin, const CVector3& direction, const CVector3& min, const CVector3& max,
                     CVector3& nearPoint, int& nearFace, CVector3& farPoint, int& farFace);
