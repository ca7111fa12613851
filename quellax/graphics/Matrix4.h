#pragma once
// The 4 x 4 float matrix of the fixed-function pipeline: stored row by row (element
// (i, j) is m[4i + j]), points are row vectors, so a product A x B applies A first, and
// the translation sits in elements 12, 13, 14. View and projection are left-handed.
#include "Vector3.h"
#include "quellax/core/Types.h"

class matrix4 {
public:
    // A new matrix is the identity.
    matrix4() { setIdentity(); }

    f32& operator[](u32 index) { return m[index]; }
    f32 operator[](u32 index) const { return m[index]; }

    void setIdentity();
    // Left-handed perspective projection; element 15 is 0 and element 11 is 1.
    void setPerspective(f32 fieldOfViewDegrees, f32 aspect, f32 nearPlane, f32 farPlane);
    // Rotations by degrees; positive angles turn y towards z (x axis), z towards x (y axis)
    // and x towards y (z axis).
    void setRotationX(f32 degrees);
    void setRotationY(f32 degrees);
    void setRotationZ(f32 degrees);
    // Ry(a) x Rx(b) x Rz(c): the y rotation applies first.
    void setRotationFromAngles(f32 a, f32 b, f32 c);
    // this = the transpose of source with its last column cleared and position as the
    // translation: from a view matrix, the frame of a quad that faces the camera.
    void setTransposedWithTranslation(const matrix4& source, const CVector3& position);
    // this = this x other.
    void multiply(const matrix4& other);
    // (point, 1) x this, divided by w; the point is replaced and out receives the same.
    void transformPoint(CVector3& out, CVector3& point) const;
    // The inverse by cofactors. A singular matrix logs, leaves out unchanged and answers false.
    bool getInverse(matrix4& out) const;
    // The inverse, or a copy of this matrix when it has none.
    void getInverseOrCopy(matrix4& out) const;

    f32 m[16];
};

// out = a x b; out may be either operand.
void MatrixMultiply(const matrix4& a, matrix4& out, const matrix4& b);
// Rotation by radians about a unit axis.
void MatrixRotationAxis(matrix4& out, const CVector3& axis, f32 radians);
// The left-handed view matrix of an eye looking at a point.
void MatrixLookAt(matrix4& out, const CVector3& eye, const CVector3& at, const CVector3& up);
// The same frame built looking from the point back to the eye, stored transposed (the
// translation in the last column).
void MatrixLookAtView(matrix4& out, const CVector3& eye, const CVector3& at, const CVector3& up);
