/*
 * Turns simple shapes into wound, textured triangles collected in one mesh. Box goes through Quad,
 * Bar goes through Lathe, and these all end in Triangle, the one place that writes to m_mesh.
 * Shapes therefore need not care about corner order: they pass positions, the normals they want
 * and texture coordinates, and Triangle picks the winding from the normals. Frames place the
 * shapes; their moves and turns return changed copies, so calls can be chained. Build comes last
 * and hands out a copy with its bounding box.
 */
#include "MeshBuilder.h"

#include <cmath>

namespace {
const float kPi = 3.14159265f;

// The axis must have length 1, since the formula doesn't divide by it. A positive angle turns x
// towards y about z: (1, 0, 0) by 90 degrees gives (0, 1, 0).
CVector3 Turn(const CVector3& v, const CVector3& axis, float degrees) {
    // Rodrigues' rotation of v about a unit axis.
    const float t = degrees * kPi / 180.0f, c = std::cos(t), s = std::sin(t);
    return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1 - c));
}
} // namespace

// The offset runs along the frame's present axes, so the order of calls matters: after
// TurnedZ(90), Moved(1, 0, 0) steps along the old y axis.
Frame Frame::Moved(float a, float b, float c) const {
    Frame f = *this;
    f.origin = Point(a, b, c);
    return f;
}
// The origin and the turning axis stay put, and the other two axes turn together, so the three
// remain perpendicular units. In a chain each turn uses the axes left by the one before.
Frame Frame::TurnedX(float degrees) const {
    Frame f = *this;
    f.y = Turn(y, x, degrees);
    f.z = Turn(z, x, degrees);
    return f;
}
Frame Frame::TurnedY(float degrees) const {
    Frame f = *this;
    f.z = Turn(z, y, degrees);
    f.x = Turn(x, y, degrees);
    return f;
}
Frame Frame::TurnedZ(float degrees) const {
    Frame f = *this;
    f.x = Turn(x, z, degrees);
    f.y = Turn(y, z, degrees);
    return f;
}

void MeshBuilder::Triangle(const CVector3 p[3], const CVector3 n[3], const float u[3], const float v[3], unsigned colour) {
    CVector3 face;
    TriangleNormal(p[0], p[1], p[2], face);
    if (face.Length() == 0) return; // a sliver that faces nowhere
    // Only the sign of its dot product with the face matters, so the sum needs no scaling. A
    // negative sign swaps corners 1 and 2, and position, normal and texture coordinates move
    // together because all are read through the same index.
    const CVector3 wanted = n[0] + n[1] + n[2];
    // The corner order that makes the face point where the shape says it faces.
    const int order[3] = {0, Dot(face, wanted) >= 0 ? 1 : 2, Dot(face, wanted) >= 0 ? 2 : 1};
    MeshTriangle t;
    for (int k = 0; k < 3; ++k) {
        const int i = order[k];
        t.indices[k] = u32(m_mesh.AddVertex(p[i].x, p[i].y, p[i].z));
        // Callers may pass normals of any length above zero, such as the sums that Lathe makes.
        t.normals[k] = Normalized(n[i]);
        t.u[k] = u[i];
        t.v[k] = v[i];
        t.colours[k] = colour;
    }
    m_mesh.AddTriangle(t);
}

// The cut runs from a to c. Corner a gets (u0, v0), b (u1, v0), c (u1, v1) and d (u0, v1), so both
// halves agree along the cut.
void MeshBuilder::Quad(const CVector3& a, const CVector3& b, const CVector3& c, const CVector3& d, const CVector3& normal,
                       const UVRect& uv, unsigned colour) {
    const CVector3 n[3] = {normal, normal, normal};
    const CVector3 first[3] = {a, b, c}, second[3] = {a, c, d};
    const float u1[3] = {uv.u0, uv.u1, uv.u1}, v1[3] = {uv.v0, uv.v0, uv.v1};
    const float u2[3] = {uv.u0, uv.u1, uv.u0}, v2[3] = {uv.v0, uv.v1, uv.v1};
    Triangle(first, n, u1, v1, colour);
    Triangle(second, n, u2, v2, colour);
}

void MeshBuilder::Box(const Frame& f, float hx, float hy, float hz, const UVRect& uv, bool inward, unsigned colour) {
    // Only the normals flip for an inward box. The corners keep their order and Triangle rewinds
    // them, so the texture appears mirrored from inside.
    const float s = inward ? -1.0f : 1.0f;
    auto P = [&](float a, float b, float c) { return f.Point(a * hx, b * hy, c * hz); };
    // Each face: its corners round the edge, seen from outside, top edge first.
    Quad(P(-1, -1, 1), P(1, -1, 1), P(1, -1, -1), P(-1, -1, -1), f.Direction(0, -s, 0), uv, colour);
    Quad(P(1, 1, 1), P(-1, 1, 1), P(-1, 1, -1), P(1, 1, -1), f.Direction(0, s, 0), uv, colour);
    Quad(P(-1, 1, 1), P(-1, -1, 1), P(-1, -1, -1), P(-1, 1, -1), f.Direction(-s, 0, 0), uv, colour);
    Quad(P(1, -1, 1), P(1, 1, 1), P(1, 1, -1), P(1, -1, -1), f.Direction(s, 0, 0), uv, colour);
    Quad(P(-1, 1, 1), P(1, 1, 1), P(1, -1, 1), P(-1, -1, 1), f.Direction(0, 0, s), uv, colour);
    Quad(P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1), f.Direction(0, 0, -s), uv, colour);
}

void MeshBuilder::Lathe(const Frame& f, const std::vector<ProfilePoint>& profile, int segments, const UVRect& uv, bool smooth,
                        bool inward, float sweep, unsigned colour) {
    const int n = int(profile.size());
    if (n < 2 || segments < 3) return;
    // Distance walked along the profile up to each point, so the texture is spread by length
    // rather than by point count. Points (0, 0), (1, 0), (1, 2), (0, 2) give 0, 1, 3, 4.
    std::vector<float> along(n, 0);
    for (int i = 1; i < n; ++i)
        along[i] = along[i - 1] + std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].height - profile[i - 1].height);
    // If all points coincide the length is 0, and 1 stands in to avoid dividing by it.
    const float total = along[n - 1] > 0 ? along[n - 1] : 1;
    const float s = inward ? -1.0f : 1.0f;
    // The outward normal of the profile segment i -> i + 1 in (radius, height).
    auto segmentNormal = [&](int i, float& nr, float& nh) {
        float dr = profile[i + 1].radius - profile[i].radius, dh = profile[i + 1].height - profile[i].height;
        float len = std::hypot(dr, dh);
        nr = len > 0 ? dh / len : 0;
        nh = len > 0 ? -dr / len : 0;
    };
    auto at = [&](int i, float angle) {
        float t = angle * kPi / 180.0f;
        return f.Point(profile[i].radius * std::cos(t), profile[i].radius * std::sin(t), profile[i].height);
    };
    auto normalAt = [&](float nr, float nh, float angle) {
        float t = angle * kPi / 180.0f;
        return f.Direction(nr * std::cos(t), nr * std::sin(t), nh) * s;
    };
    for (int i = 0; i + 1 < n; ++i) {
        float nr, nh;
        segmentNormal(i, nr, nh);
        // Smooth corners average the neighbouring segments' normals where the profile bends gently.
        float r0 = nr, h0 = nh, r1 = nr, h1 = nh;
        if (smooth) {
            float pr, ph;
            if (i > 0) {
                segmentNormal(i - 1, pr, ph);
                // Both normals have length 1 or 0, so the product is the cosine of the bend, and
                // 0.7 is about 45 degrees. A cylinder's rim gives 0 and stays sharp.
                if (pr * nr + ph * nh > 0.7f) r0 = pr + nr, h0 = ph + nh;
            }
            if (i + 2 < n) {
                segmentNormal(i + 1, pr, ph);
                if (pr * nr + ph * nh > 0.7f) r1 = pr + nr, h1 = ph + nh;
            }
        }
        const float vA = uv.v1 + (uv.v0 - uv.v1) * along[i] / total, vB = uv.v1 + (uv.v0 - uv.v1) * along[i + 1] / total;
        for (int j = 0; j < segments; ++j) {
            const float a0 = sweep * j / segments, a1 = sweep * (j + 1) / segments;
            // A faceted lathe uses the middle angle for both sides of the strip, so its corners
            // share one normal. A smooth one takes the angle of each corner, which matches the
            // neighbouring strip.
            const float am = smooth ? a0 : (a0 + a1) / 2, an = smooth ? a1 : (a0 + a1) / 2;
            const float uA = uv.u0 + (uv.u1 - uv.u0) * j / segments, uB = uv.u0 + (uv.u1 - uv.u0) * (j + 1) / segments;
            const CVector3 p00 = at(i, a0), p01 = at(i, a1), p10 = at(i + 1, a0), p11 = at(i + 1, a1);
            const CVector3 n00 = normalAt(r0, h0, am), n01 = normalAt(r0, h0, an), n10 = normalAt(r1, h1, am), n11 = normalAt(r1, h1, an);
            const CVector3 tp1[3] = {p00, p01, p11}, tn1[3] = {n00, n01, n11};
            const float tu1[3] = {uA, uB, uB}, tv1[3] = {vA, vA, vB};
            const CVector3 tp2[3] = {p00, p11, p10}, tn2[3] = {n00, n11, n10};
            const float tu2[3] = {uA, uB, uA}, tv2[3] = {vA, vB, vB};
            // A point on the axis makes a whole ring collapse to one place, so one of the two
            // triangles has no area. A cone's tip thus gets a single triangle per step.
            if (profile[i].radius > 0) Triangle(tp1, tn1, tu1, tv1, colour);
            if (profile[i + 1].radius > 0) Triangle(tp2, tn2, tu2, tv2, colour);
        }
    }
}

void MeshBuilder::Bar(const CVector3& a, const CVector3& b, float radius, int segments, const UVRect& uv) {
    CVector3 axis = b - a;
    const float length = axis.Length();
    if (length == 0) return;
    axis = axis * (1.0f / length);
    // The helper must not be parallel to the axis, or the cross product below would vanish. An
    // upright bar, with axis (0, 0, 1), takes the x direction instead.
    const CVector3 helper = std::fabs(axis.z) < 0.9f ? CVector3(0, 0, 1) : CVector3(1, 0, 0);
    Frame f;
    f.origin = a;
    f.z = axis;
    f.x = Normalized(Cross(helper, axis));
    f.y = Cross(axis, f.x);
    // The profile starts and ends at radius 0, which closes both ends with discs.
    Lathe(f, {{0, 0}, {radius, 0}, {radius, length}, {0, length}}, segments, uv, true);
}

CMesh MeshBuilder::Build() const {
    // Working on a copy leaves the builder usable for more shapes. RenderMeshPreview places its
    // eye by these bounds, so they must be computed before a mesh goes there.
    CMesh mesh = m_mesh;
    mesh.ComputeBoundingBox();
    return mesh;
}
