/*
 * Turns rectangles, lines, triangles and image sections into filled vertex arrays, and converts
 * points between world and screen, by arithmetic on the arguments alone with no stored state. The
 * builders copy the caller's colours, let the colour defaults fill the copy, then write one vertex
 * per corner. PlaceSection settles the rectangle and corner coordinates of a section in the corner
 * order that ScreenQuad and Quad2D take. Combine makes the matrix that Project and Unproject
 * expect, so one combined matrix can serve many points.
 */
#include "Primitives.h"
#include "quellax/graphics/ImageSection.h"
#include <utility>

namespace Primitives {

// The default applies only when all three are 0: {c, 0, 0, 0} becomes four times c, while {c, 0,
// 0, d} stays as it is, so corners 2 and 3 remain transparent black.
void QuadColours(u32 colours[4]) {
    if (colours[1] == 0 && colours[2] == 0 && colours[3] == 0) colours[1] = colours[2] = colours[3] = colours[0];
}

void TriangleColours(u32 colours[3]) {
    if (colours[1] == 0 && colours[2] == 0) colours[1] = colours[2] = colours[0];
}

void LineColours(u32 colours[2]) {
    if (colours[1] == 0) colours[1] = colours[0];
}

CVector3 FaceNormal(const CVector3& p1, const CVector3& p2, const CVector3& p3) { return Cross(p2 - p1, p3 - p1); }

CVector3 UnitFaceNormal(const CVector3& p1, const CVector3& p2, const CVector3& p3) {
    return Normalized(FaceNormal(p1, p2, p3));
}

void ScreenQuad(ScreenVertex out[4], f32 x, f32 y, f32 width, f32 height, f32 offset, f32 rhw, const TexCoord uv[4],
                const u32 colours[4], f32 z) {
    u32 c[4] = {colours[0], colours[1], colours[2], colours[3]};
    QuadColours(c);
    const f32 left = x + offset, top = y + offset;
    // With x 10, width 4 and offset -0.5 the columns are 9.5 and 13.5: the right edge is left plus
    // the full width, not the last pixel covered.
    const f32 xs[4] = {left, left + width, left, left + width};
    const f32 ys[4] = {top, top, top + height, top + height};
    for (int i = 0; i < 4; ++i) out[i] = ScreenVertex{xs[i], ys[i], z, rhw, c[i], uv[i].u, uv[i].v};
}

void Quad2D(ScreenVertex out[4], int x, int y, int width, int height, const TexCoord uv[4], const u32 colours[4],
            f32 z) {
    // Direct3D 9 puts pixel centres at whole coordinates, so the shift of -0.5 makes texels fall
    // on pixels when a quad is drawn at its image's size.
    ScreenQuad(out, static_cast<f32>(x), static_cast<f32>(y), static_cast<f32>(width), static_cast<f32>(height), -0.5f,
               0.9f, uv, colours, z);
}

void Line2D(ScreenLineVertex out[2], const POINT& from, const POINT& to, u32 colour1, u32 colour2, f32 z) {
    u32 c[2] = {colour1, colour2};
    LineColours(c);
    out[0] = ScreenLineVertex{static_cast<f32>(from.x) + 0.5f, static_cast<f32>(from.y) + 0.5f, z, 1.0f, c[0]};
    out[1] = ScreenLineVertex{static_cast<f32>(to.x) + 0.5f, static_cast<f32>(to.y) + 0.5f, z, 1.0f, c[1]};
}

void Triangle2D(ScreenVertex out[3], const POINT* const points[3], const TexCoord uv[3], const u32 colours[3],
                f32 z) {
    u32 c[3] = {colours[0], colours[1], colours[2]};
    TriangleColours(c);
    for (int i = 0; i < 3; ++i) {
        out[i] = ScreenVertex{static_cast<f32>(points[i]->x) - 0.5f, static_cast<f32>(points[i]->y) - 0.5f, z, 1.0f,
                              c[i], uv[i].u, uv[i].v};
    }
}

void Quad3D(LitVertex out[4], const CVector3* const corners[4], const CVector3& normal, const TexCoord uv[4],
            const u32 colours[4]) {
    u32 c[4] = {colours[0], colours[1], colours[2], colours[3]};
    QuadColours(c);
    for (int i = 0; i < 4; ++i) {
        const CVector3& p = *corners[i];
        out[i] = LitVertex{p.x, p.y, p.z, normal.x, normal.y, normal.z, c[i], uv[i].u, uv[i].v};
    }
}

void SectionTexCoords(const CImageSection& section, u32 flags, TexCoord uv[4]) {
    f32 u0 = section.leftU, u1 = section.rightU, v0 = section.topV, v1 = section.bottomV;
    // Mirroring swaps the coordinates before the table is built, so it acts along the image's own
    // axes and the rotation then turns the mirrored image.
    if (flags & kSectionMirrorU) std::swap(u0, u1);
    if (flags & kSectionMirrorV) std::swap(v0, v1);
    // Corners top-left, top-right, bottom-left, bottom-right, per quarter turn.
    const TexCoord table[4][4] = {
        {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}},
        {{u1, v0}, {u1, v1}, {u0, v0}, {u0, v1}},
        {{u1, v1}, {u0, v1}, {u1, v0}, {u0, v0}},
        {{u0, v1}, {u0, v0}, {u1, v1}, {u1, v0}},
    };
    // The masked bits are the row index itself and must stay within 0 to 3. Row 1 puts the image's
    // top-right corner at the rectangle's top left, a quarter turn anticlockwise; row 2 is a half
    // turn and row 3 a quarter turn clockwise.
    const TexCoord* row = table[flags & kSectionRotation];
    for (int i = 0; i < 4; ++i) uv[i] = row[i];
}

SectionQuad PlaceSection(int x, int y, const CImageSection& section, int width, int height, int flags) {
    // The defaults are filled in before the sides are swapped, so width and height always mean the
    // unrotated image.
    if (width == -1) width = section.width;
    if (height == -1) height = section.height;
    const u32 bits = flags == -1 ? section.flags : static_cast<u32>(flags);
    const bool turned = (bits & 1) != 0;
    SectionQuad quad;
    quad.width = turned ? height : width;
    quad.height = turned ? width : height;
    // With x 100 and a drawn width of 20, centring gives 90 and right alignment gives 81, whose
    // last column is 100, x itself. With both bits set the two shifts add up, giving 71.
    quad.x = ((bits & kSectionCentreX) ? x - quad.width / 2 : x) + ((bits & kSectionAlignRight) ? 1 - quad.width : 0);
    quad.y =
        ((bits & kSectionCentreY) ? y - quad.height / 2 : y) + ((bits & kSectionAlignBottom) ? 1 - quad.height : 0);
    SectionTexCoords(section, bits, quad.uv);
    return quad;
}

matrix4 Combine(const matrix4& world, const matrix4& view, const matrix4& projection) {
    matrix4 combined;
    MatrixMultiply(world, combined, view);
    // The result is the middle argument, so this call reads and overwrites combined;
    // MatrixMultiply has to allow its result to be its first operand.
    MatrixMultiply(combined, combined, projection);
    return combined;
}

CVector3 Project(const CVector3& point, const RenderViewport& viewport, const matrix4& combined) {
    CVector3 p = point, out;
    combined.transformPoint(out, p);
    const f32 width = static_cast<f32>(viewport.width), height = static_cast<f32>(viewport.height);
    // In a 640 x 480 viewport at (0, 0), a transformed point (0, 0, 0) lands at (320, 240) with
    // depth 0.5. The y axis is flipped because screen rows grow downwards. Nothing is clipped, so
    // points outside the view give positions outside the viewport.
    return CVector3((out.x + 1.0f) * width * 0.5f + static_cast<f32>(viewport.x),
                    height * (1.0f - out.y) * 0.5f + static_cast<f32>(viewport.y), (out.z + 1.0f) * 0.5f);
}

CVector3 Unproject(const CVector3& point, const RenderViewport& viewport, const matrix4& combined) {
    const f32 width = static_cast<f32>(viewport.width), height = static_cast<f32>(viewport.height);
    // A viewport of no size maps everything to its edge rather than dividing by 0.
    const f32 x = width > 0.0f ? (point.x - static_cast<f32>(viewport.x)) * 2.0f / width - 1.0f : -1.0f;
    const f32 y = height > 0.0f ? 1.0f - (point.y - static_cast<f32>(viewport.y)) * 2.0f / height : 1.0f;
    CVector3 clip(x, y, point.z * 2.0f - 1.0f), out;
    matrix4 inverse;
    combined.getInverseOrCopy(inverse);
    inverse.transformPoint(out, clip);
    return out;
}

} // namespace Primitives
