#pragma once
// The three-float vector of the 3D world. The game's frame has the ground in x-y and z up;
// headings run from the x axis towards +y.
#include "quellax/core/Types.h"

// Degrees to radians as the rotation builders and object turns use it (stored as a float).
const f32 kDegreesToRadians = 0.017453292f;
// Half a field of view in degrees to radians (pi / 360).
const f32 kHalfDegreesToRadians = 0.008726646f;
// Degrees to radians in CVector3::RotatedZ, kept in double precision.
const f64 kDegreesToRadiansExact = 0.017453292519444445;
// Radians to degrees in CVector3::AngleTo.
const f32 kRadiansToDegrees = 57.295784f;

class CVector3 {
public:
    CVector3() = default;
    CVector3(f32 x_, f32 y_, f32 z_) : x(x_), y(y_), z(z_) {}

    // out = this - other.
    void Subtract(const CVector3& other, CVector3& out) const;
    CVector3& operator+=(const CVector3& other);
    void Negated(CVector3& out) const;
    // out = this turned about the z axis by degrees (x towards +y for positive angles).
    void RotatedZ(CVector3& out, f64 degrees) const;
    // out = this x other.
    void Cross(const CVector3& other, CVector3& out) const;
    f32 Length() const;
    // A zero-length vector is left as it is.
    void Normalize();
    void Normalized(CVector3& out) const;
    // The angle to other in degrees, 0 to 180. A zero vector counts as perpendicular.
    f32 AngleTo(const CVector3& other) const;

    f32 x = 0, y = 0, z = 0;
};

inline CVector3 operator+(const CVector3& a, const CVector3& b) { return CVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline CVector3 operator-(const CVector3& a, const CVector3& b) { return CVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline CVector3 operator*(const CVector3& a, f32 s) { return CVector3(a.x * s, a.y * s, a.z * s); }
inline f32 Dot(const CVector3& a, const CVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline CVector3 Cross(const CVector3& a, const CVector3& b) {
    CVector3 out;
    a.Cross(b, out);
    return out;
}
inline CVector3 Normalized(const CVector3& a) {
    CVector3 out;
    a.Normalized(out);
    return out;
}

// out = (b - a) x (c - a), normalised unless its length is 0.
void TriangleNormal(const CVector3& a, const CVector3& b, const CVector3& c, CVector3& out);
