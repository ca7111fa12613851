/*
 * Builds and combines 4 x 4 matrices stored row by row. Points are row vectors multiplied from the
 * left, as transformPoint shows, so translation sits in m[12] to m[14] and in a product a * b the
 * effect of a comes first. MatrixLookAtView is the exception: it writes the transposed
 * arrangement, with translation in m[3], m[7] and m[11]. The member rotations take degrees,
 * MatrixRotationAxis radians.
 */
#include "Matrix4.h"
#include "quellax/core/Log.h"
#include <cmath>

void matrix4::setIdentity() {
    // Multiples of 5 are the diagonal: 0, 5, 10 and 15.
    for (u32 i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

namespace {

void SetZero(matrix4& matrix) {
    for (f32& element : matrix.m) element = 0;
}

// Cosine and sine of an angle in degrees, converted with the builders' float factor.
void CosSin(f32 degrees, f32& c, f32& s) {
    const f32 t = degrees * kDegreesToRadians;
    c = std::cos(t);
    s = std::sin(t);
}

// The frame shared by both look-at builders: z along the view, x = up x z, y = z x x.
void LookAtAxes(const CVector3& forward, const CVector3& up, CVector3& x, CVector3& y, CVector3& z) {
    z = Normalized(forward);
    up.Cross(z, x);
    // up need be neither of unit length nor at a right angle to z, so x has to be normalized; y
    // then comes out with length 1 by itself. An up parallel to the view gives a zero cross
    // product and no usable frame.
    x.Normalize();
    z.Cross(x, y);
}

} // namespace

// Maps view depth to 0 at the near plane and 1 at the far plane after the division by w. With near
// 1 and far 101, m[10] is 1.01 and m[14] is -1.01: z = 1 gives 0, and z = 101 gives 101 / 101 = 1.
// The planes must differ and aspect must not be 0.
void matrix4::setPerspective(f32 fieldOfViewDegrees, f32 aspect, f32 nearPlane, f32 farPlane) {
    const f32 s = 1.0f / std::tan(fieldOfViewDegrees * kHalfDegreesToRadians);
    SetZero(*this);
    m[0] = s / aspect;
    m[5] = s;
    m[10] = farPlane / (farPlane - nearPlane);
    // Copies view z into w, which makes distant points shrink when divided.
    m[11] = 1;
    m[14] = nearPlane * farPlane / (nearPlane - farPlane);
}

void matrix4::setRotationX(f32 degrees) {
    f32 c, s;
    CosSin(degrees, c, s);
    setIdentity();
    // A positive angle turns +y towards +z.
    m[5] = c;
    m[6] = s;
    m[9] = -s;
    m[10] = c;
}

void matrix4::setRotationY(f32 degrees) {
    f32 c, s;
    CosSin(degrees, c, s);
    setIdentity();
    // A positive angle turns +z towards +x, hence the minus sign in m[2] and not in m[8].
    m[0] = c;
    m[2] = -s;
    m[8] = s;
    m[10] = c;
}

void matrix4::setRotationZ(f32 degrees) {
    f32 c, s;
    CosSin(degrees, c, s);
    setIdentity();
    // A positive angle turns +x towards +y.
    m[0] = c;
    m[1] = s;
    m[4] = -s;
    m[5] = c;
}

void matrix4::setRotationFromAngles(f32 a, f32 b, f32 c) {
    matrix4 rx, rz;
    setRotationY(a);
    rx.setRotationX(b);
    rz.setRotationZ(c);
    // The result is Y * X * Z: a point is turned about y by a, then about x by b, then about z by
    // c.
    multiply(rx);
    multiply(rz);
}

// For a pure rotation the transpose is the inverse, so this undoes the source's rotation and then
// places the result at position.
void matrix4::setTransposedWithTranslation(const matrix4& source, const CVector3& position) {
    matrix4 transposed;
    for (u32 i = 0; i < 4; ++i)
        for (u32 j = 0; j < 4; ++j) transposed.m[4 * i + j] = source.m[4 * j + i];
    *this = transposed;
    // After transposing, these hold the source's translation; left in place they would disturb w.
    m[3] = m[7] = m[11] = 0;
    m[12] = position.x;
    m[13] = position.y;
    m[14] = position.z;
    m[15] = source.m[15];
}

void matrix4::multiply(const matrix4& other) { MatrixMultiply(*this, *this, other); }

// The transformed position goes back into point as well as into out. The coordinates are read
// before either is written, so both may be the same object.
void matrix4::transformPoint(CVector3& out, CVector3& point) const {
    const f32 x = point.x, y = point.y, z = point.z;
    const f32 tx = x * m[0] + y * m[4] + z * m[8] + m[12];
    const f32 ty = x * m[1] + y * m[5] + z * m[9] + m[13];
    const f32 tz = x * m[2] + y * m[6] + z * m[10] + m[14];
    const f32 tw = x * m[3] + y * m[7] + z * m[11] + m[15];
    // w is 1 for rotations and translations; after a perspective matrix this is the division that
    // gives the final position.
    point = CVector3(tx / tw, ty / tw, tz / tw);
    out = point;
}

bool matrix4::getInverse(matrix4& out) const {
    // Cofactors from the 2 x 2 minors of the upper and lower row pairs, in double
    // precision: the products of four elements lose too much in float.
    f64 a[16];
    for (u32 i = 0; i < 16; ++i) a[i] = m[i];
    // The s values are minors of rows 0 and 1, the c values of rows 2 and 3. Minors whose numbers
    // add up to 5 use complementary columns: s0 takes columns 0 and 1, c5 takes 2 and 3. The
    // determinant sums those six products.
    const f64 s0 = a[0] * a[5] - a[4] * a[1];
    const f64 s1 = a[0] * a[6] - a[4] * a[2];
    const f64 s2 = a[0] * a[7] - a[4] * a[3];
    const f64 s3 = a[1] * a[6] - a[5] * a[2];
    const f64 s4 = a[1] * a[7] - a[5] * a[3];
    const f64 s5 = a[2] * a[7] - a[6] * a[3];
    const f64 c5 = a[10] * a[15] - a[14] * a[11];
    const f64 c4 = a[9] * a[15] - a[13] * a[11];
    const f64 c3 = a[9] * a[14] - a[13] * a[10];
    const f64 c2 = a[8] * a[15] - a[12] * a[11];
    const f64 c1 = a[8] * a[14] - a[12] * a[10];
    const f64 c0 = a[8] * a[13] - a[12] * a[9];
    const f64 determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact 0 is refused, and out is then left unchanged.
    if (determinant == 0) {
        Log("matrix4::getInverse failed");
        return false;
    }
    const f64 r = 1.0 / determinant;
    // Everything is computed before out is written, so out may be this matrix. For a scale of 2 on
    // x, y and z, the determinant is 8 and the first element (2 * 2) / 8 = 0.5.
    const f64 inverse[16] = {
        (a[5] * c5 - a[6] * c4 + a[7] * c3) * r,
        (-a[1] * c5 + a[2] * c4 - a[3] * c3) * r,
        (a[13] * s5 - a[14] * s4 + a[15] * s3) * r,
        (-a[9] * s5 + a[10] * s4 - a[11] * s3) * r,
        (-a[4] * c5 + a[6] * c2 - a[7] * c1) * r,
        (a[0] * c5 - a[2] * c2 + a[3] * c1) * r,
        (-a[12] * s5 + a[14] * s2 - a[15] * s1) * r,
        (a[8] * s5 - a[10] * s2 + a[11] * s1) * r,
        (a[4] * c4 - a[5] * c2 + a[7] * c0) * r,
        (-a[0] * c4 + a[1] * c2 - a[3] * c0) * r,
        (a[12] * s4 - a[13] * s2 + a[15] * s0) * r,
        (-a[8] * s4 + a[9] * s2 - a[11] * s0) * r,
        (-a[4] * c3 + a[5] * c1 - a[6] * c0) * r,
        (a[0] * c3 - a[1] * c1 + a[2] * c0) * r,
        (-a[12] * s3 + a[13] * s1 - a[14] * s0) * r,
        (a[8] * s3 - a[9] * s1 + a[10] * s0) * r,
    };
    for (u32 i = 0; i < 16; ++i) out.m[i] = static_cast<f32>(inverse[i]);
    return true;
}

void matrix4::getInverseOrCopy(matrix4& out) const {
    if (!getInverse(out)) out = *this;
}

void MatrixMultiply(const matrix4& a, matrix4& out, const matrix4& b) {
    // The product is gathered aside because out may be a or b, as it is in multiply.
    matrix4 product;
    for (u32 i = 0; i < 4; ++i) {
        for (u32 j = 0; j < 4; ++j) {
            f32 sum = 0;
            for (u32 k = 0; k < 4; ++k) sum += a.m[4 * i + k] * b.m[4 * k + j];
            product.m[4 * i + j] = sum;
        }
    }
    out = product;
}

// The axis must have length 1: with (0, 0, 1) this equals setRotationZ for the same angle, while
// (0, 0, 2) at a quarter turn would put 4 into m[10].
void MatrixRotationAxis(matrix4& out, const CVector3& axis, f32 radians) {
    const f32 c = std::cos(radians), s = std::sin(radians), k = 1 - c;
    const f32 x = axis.x, y = axis.y, z = axis.z;
    SetZero(out);
    out.m[0] = x * x * k + c;
    out.m[1] = x * y * k + s * z;
    out.m[2] = x * z * k - s * y;
    out.m[4] = x * y * k - s * z;
    out.m[5] = y * y * k + c;
    out.m[6] = y * z * k + s * x;
    out.m[8] = x * z * k + s * y;
    out.m[9] = y * z * k - s * x;
    out.m[10] = z * z * k + c;
    out.m[15] = 1;
}

void MatrixLookAt(matrix4& out, const CVector3& eye, const CVector3& at, const CVector3& up) {
    CVector3 x, y, z;
    // z runs from eye to at, so what lies ahead has positive z. From eye (0, 0, -5) towards the
    // origin, the last row moves the eye to 0 and the target to z = 5.
    LookAtAxes(at - eye, up, x, y, z);
    const f32 rows[16] = {
        x.x, y.x, z.x, 0,
        x.y, y.y, z.y, 0,
        x.z, y.z, z.z, 0,
        -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1,
    };
    for (u32 i = 0; i < 16; ++i) out.m[i] = rows[i];
}

void MatrixLookAtView(matrix4& out, const CVector3& eye, const CVector3& at, const CVector3& up) {
    CVector3 x, y, z;
    // The difference is reversed here, so what lies ahead has negative z: from eye (0, 0, 5) the
    // origin lands at z = -5.
    LookAtAxes(eye - at, up, x, y, z);
    const f32 rows[16] = {
        x.x, x.y, x.z, -Dot(x, eye),
        y.x, y.y, y.z, -Dot(y, eye),
        z.x, z.y, z.z, -Dot(z, eye),
        0, 0, 0, 1,
    };
    for (u32 i = 0; i < 16; ++i) out.m[i] = rows[i];
}
