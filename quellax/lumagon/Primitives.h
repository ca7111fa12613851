#pragma once
// The vertices of the renderer's immediate drawing operations, built without a device:
// the four vertex records, the colour defaults, the table of corner texture coordinates of
// the image-section flags, and the conversions between world and screen. The format codes
// and the flags themselves cross the boundary and live in IRenderer.h.
#include "quellax/core/IRenderer.h"
#include "quellax/core/Types.h"
#include "quellax/graphics/Matrix4.h"
#include "quellax/graphics/Vector3.h"

class CImageSection;

// Vertex format 0x44: a screen-space line vertex.
struct ScreenLineVertex {
    f32 x, y, z, rhw;
    u32 colour;
};
// Vertex format 0x42: a 3D line vertex.
struct LineVertex {
    f32 x, y, z;
    u32 colour;
};
// Vertex format 0x144: a screen-space textured vertex.
struct ScreenVertex {
    f32 x, y, z, rhw;
    u32 colour;
    f32 u, v;
};
// Vertex format 0x152: a lit, textured 3D vertex.
struct LitVertex {
    f32 x, y, z;
    f32 nx, ny, nz;
    u32 colour;
    f32 u, v;
};

// A corner's texture coordinates.
struct TexCoord {
    f32 u, v;
};

namespace Primitives {

// The colour defaults: a quad whose colours 2 to 4 are all 0, a triangle whose colours 2
// and 3 are both 0, a line whose colour 2 is 0 takes colour 1 there.
void QuadColours(u32 colours[4]);
void TriangleColours(u32 colours[3]);
void LineColours(u32 colours[2]);

// (p2 - p1) x (p3 - p1), and that vector at unit length (unchanged when it is 0).
CVector3 FaceNormal(const CVector3& p1, const CVector3& p2, const CVector3& p3);
CVector3 UnitFaceNormal(const CVector3& p1, const CVector3& p2, const CVector3& p3);

// Corners top-left, top-right, bottom-left, bottom-right of a screen rectangle, each
// moved by offset, at depth z with reciprocal w rhw. The colours take their defaults.
void ScreenQuad(ScreenVertex out[4], f32 x, f32 y, f32 width, f32 height, f32 offset, f32 rhw, const TexCoord uv[4],
                const u32 colours[4], f32 z);
// DrawQuad2D: integer corners moved by -0.5, reciprocal w 0.9.
void Quad2D(ScreenVertex out[4], int x, int y, int width, int height, const TexCoord uv[4], const u32 colours[4],
            f32 z);
// DrawLine2D: both points moved by +0.5, reciprocal w 1.
void Line2D(ScreenLineVertex out[2], const POINT& from, const POINT& to, u32 colour1, u32 colour2, f32 z);
// DrawTriangle2D: points moved by -0.5, reciprocal w 1.
void Triangle2D(ScreenVertex out[3], const POINT* const points[3], const TexCoord uv[3], const u32 colours[3],
                f32 z);
// Four 3D corners with one normal.
void Quad3D(LitVertex out[4], const CVector3* const corners[4], const CVector3& normal, const TexCoord uv[4],
            const u32 colours[4]);

// Where and how an image section is drawn: the drawn rectangle after the rotation,
// centring and alignment bits, and the corner texture coordinates after mirroring and
// rotation.
struct SectionQuad {
    int x, y, width, height;
    TexCoord uv[4];
};
// Width, height or flags of -1 take the section's own.
SectionQuad PlaceSection(int x, int y, const CImageSection& section, int width, int height, int flags);
// The corner texture coordinates of the section under flags (which must not be -1).
void SectionTexCoords(const CImageSection& section, u32 flags, TexCoord uv[4]);

// World to screen with world x view x projection already combined: x and y to the
// viewport, depth (z + 1) / 2.
CVector3 Project(const CVector3& point, const RenderViewport& viewport, const matrix4& combined);
// Screen to world: the inverse of Project (with the combined matrix itself when it
// cannot be inverted).
CVector3 Unproject(const CVector3& point, const RenderViewport& viewport, const matrix4& combined);
// world x view x projection.
matrix4 Combine(const matrix4& world, const matrix4& view, const matrix4& projection);

} // namespace Primitives
