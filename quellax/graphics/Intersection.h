#pragma once
// Planes and the intersection tests between lines and circles (in x-y) and between rays
// and triangles or quads. Two-dimensional tests read x and y only.
#include "Vector3.h"

// The plane a x + b y + c z + d = 0; points on the side the normal (a, b, c) points to
// have positive values.
class CPlane {
public:
    // The plane through the three points, with the unit normal (b - a) x (c - a).
    void FromTriangle(const CVector3& p0, const CVector3& p1, const CVector3& p2);
    f32 Value(const CVector3& p) const { return a * p.x + b * p.y + c * p.z + d; }
    // Where the line through p and q meets the plane (also outside the segment). A line
    // parallel to the plane answers false and leaves out unchanged.
    bool IntersectLine(const CVector3& p, const CVector3& q, CVector3& out) const;

    f32 a = 0, b = 0, c = 0, d = 0;
};

// Whether p lies between a and b (borders included) on x, or on y when a and b share x.
bool IsBetween2D(const CVector3& p, const CVector3& a, const CVector3& b);

// The points where the line through p0 and p1 meets the circle, in x and y (z is left
// as it is): 0, 1 (touching) or 2, out1 at the larger line parameter. Not clipped to the
// segment; a line of zero length meets nothing.
int IntersectLineCircle(const CVector3& p0, const CVector3& p1, const CVector3& centre, f32 radius, CVector3& out1,
                        CVector3& out2);

// Where the line through p0 and p1 meets the front of the triangle (the side its normal
// (b - a) x (c - a) points to). p0 must lie on or in front of the plane; the hit may lie
// anywhere on the line. Edges and corners count as inside; there is no tolerance.
bool IntersectRayTriangle(const CVector3& p0, const CVector3& p1, const CVector3& a, const CVector3& b,
                          const CVector3& c, CVector3& hit);

// The quad of a grid cell with corners (0, 0) a, (1, 0) b, (0, 1) c, (1, 1) d, as the
// triangles (a, b, c) and (c, b, d); normal, when given, receives the hit triangle's unit normal.
bool IntersectRayQuad(const CVector3& p0, const CVector3& p1, const CVector3& a, const CVector3& b,
                      const CVector3& c, const CVector3& d, CVector3& hit, CVector3* normal);
