/*
 * Solves line equations against planes and circles, with the line written as start + t *
 * direction, and builds the ray tests on top. IntersectRayQuad runs IntersectRayTriangle on two
 * triangles, which finds the plane point through CPlane and then checks it against three upright
 * edge planes. Corner order matters throughout, since it decides which side counts as the front.
 */
#include "Intersection.h"
#include <cmath>

void CPlane::FromTriangle(const CVector3& p0, const CVector3& p1, const CVector3& p2) {
    CVector3 normal;
    TriangleNormal(p0, p1, p2, normal);
    a = normal.x;
    b = normal.y;
    c = normal.z;
    // Chosen so that Value(p0) is 0.
    d = -Dot(normal, p0);
}

bool CPlane::IntersectLine(const CVector3& p, const CVector3& q, CVector3& out) const {
    const CVector3 v = q - p;
    const f32 den = a * v.x + b * v.y + c * v.z;
    if (den == 0) return false;
    // A nearly parallel line puts the point far away; double precision keeps it finite.
    const f64 t = -static_cast<f64>(Value(p)) / den;
    out = CVector3(static_cast<f32>(p.x + v.x * t), static_cast<f32>(p.y + v.y * t), static_cast<f32>(p.z + v.z * t));
    return true;
}

bool IsBetween2D(const CVector3& p, const CVector3& a, const CVector3& b) {
    if (a.x != b.x) return (a.x <= p.x && p.x <= b.x) || (b.x <= p.x && p.x <= a.x);
    return (a.y <= p.y && p.y <= b.y) || (b.y <= p.y && p.y <= a.y);
}

int IntersectLineCircle(const CVector3& p0, const CVector3& p1, const CVector3& centre, f32 radius, CVector3& out1,
                        CVector3& out2) {
    const f64 dx = static_cast<f64>(p1.x) - p0.x, dy = static_cast<f64>(p1.y) - p0.y;
    const f64 x0 = p0.x, y0 = p0.y, cx = centre.x, cy = centre.y, r = radius;
    const f64 A = dx * dx + dy * dy;
    if (A == 0) return 0;
    const f64 B = 2 * ((x0 - cx) * dx + (y0 - cy) * dy);
    // The squared distance from p0 to the centre, less the squared radius. For p0 (-2, 0), p1 (2,
    // 0) and a unit circle at the origin, A = 16, B = -16, C = 3 and D = 64, so t is 0.75 and
    // 0.25: out1 is (1, 0), out2 (-1, 0).
    const f64 C = cx * cx + cy * cy + x0 * x0 + y0 * y0 - 2 * (x0 * cx + y0 * cy) - r * r;
    const f64 D = B * B - 4 * A * C;
    if (D < 0) return 0;
    auto pointAt = [&](f64 t, CVector3& out) {
        out.x = static_cast<f32>(x0 + dx * t);
        out.y = static_cast<f32>(y0 + dy * t);
    };
    if (D == 0) {
        // A touching line leaves out2 unchanged.
        pointAt(-B / (2 * A), out1);
        return 1;
    }
    const f64 root = std::sqrt(D);
    pointAt((root - B) / (2 * A), out1);
    pointAt((-B - root) / (2 * A), out2);
    return 2;
}

bool IntersectRayTriangle(const CVector3& p0, const CVector3& p1, const CVector3& a, const CVector3& b,
                          const CVector3& c, CVector3& hit) {
    CPlane plane;
    plane.FromTriangle(a, b, c);
    if (!plane.IntersectLine(p0, p1, hit)) return false;
    // hit is already written here, so it means something to the caller only when the answer is
    // true.
    if (plane.Value(p0) < 0) return false;
    // m = (a - b) x (c - a) stands the edge planes upright on the triangle, their normals
    // pointing inwards.
    const CVector3 m = Cross(a - b, c - a);
    CPlane edge;
    edge.FromTriangle(a, b, a + m);
    if (edge.Value(hit) < 0) return false;
    edge.FromTriangle(b, c, b + m);
    if (edge.Value(hit) < 0) return false;
    edge.FromTriangle(c, a, c + m);
    return edge.Value(hit) >= 0;
}

bool IntersectRayQuad(const CVector3& p0, const CVector3& p1, const CVector3& a, const CVector3& b,
                      const CVector3& c, const CVector3& d, CVector3& hit, CVector3* normal) {
    if (IntersectRayTriangle(p0, p1, a, b, c, hit)) {
        if (normal) *normal = Normalized(Cross(b - a, c - a));
        return true;
    }
    // Listed as c, b, d, this triangle faces the same way as a, b, c. A hit on the shared edge b-c
    // that both would accept is credited to the first one.
    if (IntersectRayTriangle(p0, p1, c, b, d, hit)) {
        if (normal) *normal = Normalized(Cross(b - c, d - c));
        return true;
    }
    return false;
}
