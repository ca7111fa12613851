/*
 * Vector arithmetic that returns most results through an out parameter. AngleTo and TriangleNormal
 * build on Normalize, which leaves a zero vector unchanged.
 */
#include "Vector3.h"
#include <cmath>

void CVector3::Subtract(const CVector3& other, CVector3& out) const { out = *this - other; }

CVector3& CVector3::operator+=(const CVector3& other) {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

void CVector3::Negated(CVector3& out) const { out = CVector3(-x, -y, -z); }

void CVector3::RotatedZ(CVector3& out, f64 degrees) const {
    const f64 t = degrees * kDegreesToRadiansExact;
    const f64 c = std::cos(t), s = std::sin(t);
    // Widened so that the products stay in double precision and are rounded to float once, at the
    // end.
    const f64 px = x, py = y;
    out = CVector3(static_cast<f32>(px * c - py * s), static_cast<f32>(px * s + py * c), z);
}

void CVector3::Cross(const CVector3& o, CVector3& out) const {
    // The temporary is complete before the assignment, so out may be one of the operands.
    out = CVector3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
}

f32 CVector3::Length() const { return std::sqrt(x * x + y * y + z * z); }

void CVector3::Normalize() {
    const f32 length = Length();
    if (length == 0) return;
    x /= length;
    y /= length;
    z /= length;
}

void CVector3::Normalized(CVector3& out) const {
    out = *this;
    out.Normalize();
}

// A zero vector stays zero when normalised, which makes the cosine 0 and the result 90 degrees.
f32 CVector3::AngleTo(const CVector3& other) const {
    // Two unit vectors can have a rounded dot product just beyond 1, where acos has no value.
    f32 cosine = Dot(::Normalized(*this), ::Normalized(other));
    if (cosine > 1) cosine = 1;
    if (cosine < -1) cosine = -1;
    return std::acos(cosine) * kRadiansToDegrees;
}

// The corner order sets the direction: (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and swapping b and
// c reverses it.
void TriangleNormal(const CVector3& a, const CVector3& b, const CVector3& c, CVector3& out) {
    (b - a).Cross(c - a, out);
    out.Normalize();
}
