#pragma once
// Tolerant comparisons of vectors and matrices: results computed on the x87 unit carry
// more precision than the same sums in SSE, so geometry is never compared exactly.
#include "quellax/graphics/Matrix4.h"
#include "quellax/graphics/Object3D.h"
#include "quellax/graphics/Vector3.h"
#include <gtest/gtest.h>
#include <cmath>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const CVector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

const f32 kGeometryTolerance = 1e-5f;

inline CVector3 PositionOf(const CObject3D& object) {
    CVector3 position;
    object.GetPosition(position);
    return position;
}

inline ::testing::AssertionResult VectorNear(const CVector3& expected, const CVector3& actual,
                                             f32 tolerance = kGeometryTolerance) {
    if (std::fabs(expected.x - actual.x) <= tolerance && std::fabs(expected.y - actual.y) <= tolerance &&
        std::fabs(expected.z - actual.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

inline ::testing::AssertionResult MatrixNear(const matrix4& expected, const matrix4& actual,
                                             f32 tolerance = kGeometryTolerance) {
    for (u32 i = 0; i < 16; ++i) {
        if (!(std::fabs(expected.m[i] - actual.m[i]) <= tolerance))
            return ::testing::AssertionFailure() << "element " << i << ": expected " << expected.m[i] << ", got "
                                                 << actual.m[i];
    }
    return ::testing::AssertionSuccess();
}

inline matrix4 MatrixOf(const f32 (&elements)[16]) {
    matrix4 out;
    for (u32 i = 0; i < 16; ++i) out.m[i] = elements[i];
    return out;
}

// The row vector (p, 1) times the matrix, divided by w.
inline CVector3 Transformed(const matrix4& matrix, CVector3 p) {
    CVector3 out;
    matrix.transformPoint(out, p);
    return out;
}
