// The Direct3D 9 renderer's immediate drawing and projection. Every draw builds its few
// vertices on the stack (quellax/lumagon/Primitives), sets its vertex format and draws
// them straight from memory.
#include "DX9RenderClass.h"
#include "quellax/graphics/BoundingBox.h"
#include "quellax/graphics/ImageSection.h"
#include "quellax/lumagon/Primitives.h"

// Sends lines, triangles, quads, boxes and image sections to the device and converts points
// between world and screen. The lower draws build vertices, pass them to DrawUp and return its
// HRESULT; the composite draws and image sections are made from these and return nothing, so a
// failed draw goes unnoticed there. The image sections set texture stage 0 and leave it set, and
// later textured draws use what is bound. Filled quads take their corners in strip order, outlines
// take them around the edge.
static_assert(sizeof(ScreenLineVertex) == 20 && sizeof(LineVertex) == 16 && sizeof(ScreenVertex) == 28 &&
                  sizeof(LitVertex) == 36,
              "vertex layouts as the vertex formats declare them");
// The flags fix the order of the fields: position, normal, diffuse colour, texture coordinates. A
// LitVertex is thus 12 + 12 + 4 + 8 = 36 bytes and a ScreenVertex 16 + 4 + 8 = 28. A changed
// struct needs a changed format.
static_assert(kScreenLineVertex == (D3DFVF_XYZRHW | D3DFVF_DIFFUSE) && kLineVertex == (D3DFVF_XYZ | D3DFVF_DIFFUSE) &&
                  kScreenVertex == (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1) &&
                  kLitVertex == (D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1),
              "vertex formats");

namespace {

// count is in primitives, not vertices: one listed triangle reads 3 vertices, a strip of 2
// triangles reads 4. The stride comes from the vertex type, so format must describe that same
// type. DrawPrimitiveUP has finished with the memory when it returns, which lets callers pass
// stack arrays; it also clears stream source 0.
template <typename Vertex>
HRESULT DrawUp(IDirect3DDevice9* device, u32 format, D3DPRIMITIVETYPE type, UINT count, const Vertex* vertices) {
    if (!device) return D3DERR_INVALIDCALL;
    device->SetFVF(format);
    return device->DrawPrimitiveUP(type, count, vertices, sizeof(Vertex));
}

} // namespace

// Projection.

void CDX9RenderClass::ProjectPoint(CVector3* point) {
    // Overwrites the point with its projection through the renderer's current transforms and
    // viewport; ProjectPointWith does the same with matrices given by the caller.
    if (!point) return;
    matrix4 world, view, projection;
    GetTransform(&world, kTransformWorld);
    GetTransform(&view, kTransformView);
    GetTransform(&projection, kTransformProjection);
    *point = Primitives::Project(*point, viewport_, Primitives::Combine(world, view, projection));
}

CVector3* CDX9RenderClass::ProjectPointWith(CVector3* point, const RenderViewport* viewport, const matrix4* projection,
                                            const matrix4* view, const matrix4* world) {
    if (!point || !viewport || !projection || !view || !world) return point;
    *point = Primitives::Project(*point, *viewport, Primitives::Combine(*world, *view, *projection));
    return point;
}

// The way back from ProjectPointWith, in place, with the same argument order: projection first,
// world last. A null argument leaves the point unchanged, and the pointer passed in is returned.
CVector3* CDX9RenderClass::UnprojectPoint(CVector3* point, const RenderViewport* viewport, const matrix4* projection,
                                          const matrix4* view, const matrix4* world) {
    if (!point || !viewport || !projection || !view || !world) return point;
    *point = Primitives::Unproject(*point, *viewport, Primitives::Combine(*world, *view, *projection));
    return point;
}

// Turns a screen position into two points on the line of sight, one at depth nearZ and one at
// depth 1, the far end of the viewport's range. Either output may be null. The current world
// matrix takes part as well, so one left over from an earlier object changes the result.
void CDX9RenderClass::ScreenToRay(int x, int y, CVector3* nearPoint, CVector3* farPoint, f32 nearZ) {
    matrix4 world, view, projection;
    GetTransform(&world, kTransformWorld);
    GetTransform(&view, kTransformView);
    GetTransform(&projection, kTransformProjection);
    const f32 fx = static_cast<f32>(x), fy = static_cast<f32>(y);
    if (nearPoint) {
        *nearPoint = CVector3(fx, fy, nearZ);
        UnprojectPoint(nearPoint, &viewport_, &projection, &view, &world);
    }
    if (farPoint) {
        *farPoint = CVector3(fx, fy, 1.0f);
        UnprojectPoint(farPoint, &viewport_, &projection, &view, &world);
    }
}

// Device-level primitives.

HRESULT CDX9RenderClass::DrawLine2D(const POINT* from, const POINT* to, u32 colour1, u32 colour2, f32 z) {
    if (!from || !to) return D3DERR_INVALIDCALL;
    ScreenLineVertex v[2];
    Primitives::Line2D(v, *from, *to, colour1, colour2, z);
    return DrawUp(device_, kScreenLineVertex, D3DPT_LINELIST, 1, v);
}

HRESULT CDX9RenderClass::DrawLine3D(const CVector3* from, const CVector3* to, u32 colour1, u32 colour2) {
    if (!from || !to) return D3DERR_INVALIDCALL;
    u32 c[2] = {colour1, colour2};
    // Works on the local copy in place, so it must run before the vertices take their colours from
    // c.
    Primitives::LineColours(c);
    const LineVertex v[2] = {{from->x, from->y, from->z, c[0]}, {to->x, to->y, to->z, c[1]}};
    return DrawUp(device_, kLineVertex, D3DPT_LINELIST, 1, v);
}

HRESULT CDX9RenderClass::DrawTriangle2D(const POINT* p1, const POINT* p2, const POINT* p3, f32 u1, f32 v1, f32 u2,
                                        f32 v2, f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3, f32 z) {
    if (!p1 || !p2 || !p3) return D3DERR_INVALIDCALL;
    const POINT* const points[3] = {p1, p2, p3};
    const TexCoord uv[3] = {{u1, v1}, {u2, v2}, {u3, v3}};
    const u32 colours[3] = {colour1, colour2, colour3};
    ScreenVertex v[3];
    Primitives::Triangle2D(v, points, uv, colours, z);
    return DrawUp(device_, kScreenVertex, D3DPT_TRIANGLELIST, 1, v);
}

HRESULT CDX9RenderClass::DrawTriangle3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, f32 u1, f32 v1,
                                        f32 u2, f32 v2, f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3) {
    if (!p1 || !p2 || !p3) return D3DERR_INVALIDCALL;
    u32 c[3] = {colour1, colour2, colour3};
    Primitives::TriangleColours(c);
    // All three vertices share this one normal, so the triangle is lit as a flat face.
    const CVector3 n = Primitives::UnitFaceNormal(*p1, *p2, *p3);
    const LitVertex v[3] = {{p1->x, p1->y, p1->z, n.x, n.y, n.z, c[0], u1, v1},
                            {p2->x, p2->y, p2->z, n.x, n.y, n.z, c[1], u2, v2},
                            {p3->x, p3->y, p3->z, n.x, n.y, n.z, c[2], u3, v3}};
    return DrawUp(device_, kLitVertex, D3DPT_TRIANGLELIST, 1, v);
}

HRESULT CDX9RenderClass::DrawQuad2D(int x, int y, int width, int height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3,
                                    f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4,
                                    f32 z) {
    const TexCoord uv[4] = {{u1, v1}, {u2, v2}, {u3, v3}, {u4, v4}};
    const u32 colours[4] = {colour1, colour2, colour3, colour4};
    ScreenVertex v[4];
    Primitives::Quad2D(v, x, y, width, height, uv, colours, z);
    return DrawUp(device_, kScreenVertex, D3DPT_TRIANGLESTRIP, 2, v);
}

HRESULT CDX9RenderClass::DrawQuad2DFloat(f32 x, f32 y, f32 width, f32 height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3,
                                         f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4,
                                         f32 z) {
    const TexCoord uv[4] = {{u1, v1}, {u2, v2}, {u3, v3}, {u4, v4}};
    const u32 colours[4] = {colour1, colour2, colour3, colour4};
    ScreenVertex v[4];
    Primitives::ScreenQuad(v, x, y, width, height, 0.0f, 1.0f, uv, colours, z);
    return DrawUp(device_, kScreenVertex, D3DPT_TRIANGLESTRIP, 2, v);
}

// The corners go into the strip as given, making triangles 1-2-3 and 2-3-4. They must run in a Z:
// (0,0), (10,0), (0,10), (10,10) fills the square. Given around the edge, as (0,0), (10,0),
// (10,10), (0,10), the left quarter stays empty. The 1.0f after z is the reciprocal w of a vertex
// already in screen space.
HRESULT CDX9RenderClass::DrawQuad2DCorners(f32 x1, f32 y1, f32 x2, f32 y2, f32 x3, f32 y3, f32 x4, f32 y4, f32 u1,
                                           f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1,
                                           u32 colour2, u32 colour3, u32 colour4, f32 z) {
    u32 c[4] = {colour1, colour2, colour3, colour4};
    Primitives::QuadColours(c);
    const ScreenVertex v[4] = {{x1, y1, z, 1.0f, c[0], u1, v1},
                               {x2, y2, z, 1.0f, c[1], u2, v2},
                               {x3, y3, z, 1.0f, c[2], u3, v3},
                               {x4, y4, z, 1.0f, c[3], u4, v4}};
    return DrawUp(device_, kScreenVertex, D3DPT_TRIANGLESTRIP, 2, v);
}

// Takes the corners in strip order, with one normal from the first three for the whole quad. It
// uses FaceNormal where DrawQuad3DNormalized uses UnitFaceNormal, so swapping the two calls can
// change the lighting.
HRESULT CDX9RenderClass::DrawQuad3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4,
                                    f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1,
                                    u32 colour2, u32 colour3, u32 colour4) {
    if (!p1 || !p2 || !p3 || !p4) return D3DERR_INVALIDCALL;
    const CVector3* const corners[4] = {p1, p2, p3, p4};
    const TexCoord uv[4] = {{u1, v1}, {u2, v2}, {u3, v3}, {u4, v4}};
    const u32 colours[4] = {colour1, colour2, colour3, colour4};
    LitVertex v[4];
    Primitives::Quad3D(v, corners, Primitives::FaceNormal(*p1, *p2, *p3), uv, colours);
    return DrawUp(device_, kLitVertex, D3DPT_TRIANGLESTRIP, 2, v);
}

HRESULT CDX9RenderClass::DrawQuad3DNormalized(const CVector3* p1, const CVector3* p2, const CVector3* p3,
                                              const CVector3* p4, f32 u1, f32 v1, f32 u2, f32 v2, u32 colour1,
                                              u32 colour2, u32 colour3, u32 colour4) {
    if (!p1 || !p2 || !p3 || !p4) return D3DERR_INVALIDCALL;
    const CVector3* const corners[4] = {p1, p2, p3, p4};
    // Two opposite texture corners are spread over four vertices in strip order: with 0, 0, 1, 1
    // they become (0,0), (1,0), (0,1), (1,1).
    const TexCoord uv[4] = {{u1, v1}, {u2, v1}, {u1, v2}, {u2, v2}};
    const u32 colours[4] = {colour1, colour2, colour3, colour4};
    LitVertex v[4];
    Primitives::Quad3D(v, corners, Primitives::UnitFaceNormal(*p1, *p2, *p3), uv, colours);
    return DrawUp(device_, kLitVertex, D3DPT_TRIANGLESTRIP, 2, v);
}

// Composite operations.

void CDX9RenderClass::DrawTriangle2DFlat(const POINT* p1, const POINT* p2, const POINT* p3, u32 colour1, u32 colour2,
                                         u32 colour3, f32 z) {
    // Equal texture coordinates make the whole triangle sample one point of the texture. The
    // texture is not unbound, so one still set on stage 0 can affect the colour.
    DrawTriangle2D(p1, p2, p3, 0, 0, 0, 0, 0, 0, colour1, colour2, colour3, z);
}

void CDX9RenderClass::DrawTriangle3DFlat(const CVector3* p1, const CVector3* p2, const CVector3* p3, u32 colour1,
                                         u32 colour2, u32 colour3) {
    DrawTriangle3D(p1, p2, p3, 0, 0, 0, 0, 0, 0, colour1, colour2, colour3);
}

void CDX9RenderClass::DrawQuad2DFlat(int x, int y, int width, int height, u32 colour1, u32 colour2, u32 colour3,
                                     u32 colour4, f32 z) {
    DrawQuad2D(x, y, width, height, 0, 0, 0, 0, 0, 0, 0, 0, colour1, colour2, colour3, colour4, z);
}

void CDX9RenderClass::DrawQuad3DFull(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4,
                                     u32 colour1, u32 colour2, u32 colour3, u32 colour4) {
    DrawQuad3DNormalized(p1, p2, p3, p4, 0, 0, 1, 1, colour1, colour2, colour3, colour4);
}

// The quad lies in the plane of position->z and grows towards +x and +y. Position (1,2,5) with
// size {3,4} gives (1,2,5), (4,2,5), (1,6,5), (4,6,5); v1 belongs to the lower y, v2 to the
// higher.
void CDX9RenderClass::DrawQuad3DAt(const CVector3* position, const f32 size[2], f32 u1, f32 v1, f32 u2, f32 v2,
                                   u32 colour1, u32 colour2, u32 colour3, u32 colour4) {
    if (!position || !size) return;
    const CVector3& p = *position;
    const CVector3 p1(p.x, p.y, p.z), p2(p.x + size[0], p.y, p.z), p3(p.x, p.y + size[1], p.z),
        p4(p.x + size[0], p.y + size[1], p.z);
    DrawQuad3DNormalized(&p1, &p2, &p3, &p4, u1, v1, u2, v2, colour1, colour2, colour3, colour4);
}

void CDX9RenderClass::DrawQuad3DAtFlat(const CVector3* position, const f32 size[2], u32 colour1, u32 colour2,
                                       u32 colour3, u32 colour4) {
    DrawQuad3DAt(position, size, 0, 0, 0, 0, colour1, colour2, colour3, colour4);
}

// The corners go around the edge here. Corners in the strip order of DrawQuad3D would draw the
// diagonal from p2 to p3 in place of a side.
void CDX9RenderClass::DrawQuadOutline3D(const CVector3* p1, const CVector3* p2, const CVector3* p3,
                                        const CVector3* p4, u32 colour) {
    DrawLine3D(p1, p2, colour, colour);
    DrawLine3D(p2, p3, colour, colour);
    DrawLine3D(p3, p4, colour, colour);
    DrawLine3D(p4, p1, colour, colour);
}

void CDX9RenderClass::DrawRect2D(const POINT* position, const POINT* size, u32 colour, f32 z) {
    if (!position || !size) return;
    // Right and bottom are the last pixels inside the rectangle, hence the - 1: position (10,20)
    // with size 5 x 3 ends at (14,22).
    const LONG x = position->x, y = position->y, right = x + size->x - 1, bottom = y + size->y - 1;
    const POINT topLeft{x, y}, topRight{right, y}, bottomLeft{x, bottom}, bottomRight{right, bottom};
    DrawLine2D(&topLeft, &topRight, colour, colour, z);
    DrawLine2D(&topRight, &bottomRight, colour, colour, z);
    DrawLine2D(&topLeft, &bottomLeft, colour, colour, z);
    DrawLine2D(&bottomLeft, &bottomRight, colour, colour, z);
}

void CDX9RenderClass::DrawRect3D(const CVector3* position, const f32 size[2], u32 colour) {
    if (!position || !size) return;
    const CVector3& p = *position;
    // Named around the edge for DrawQuadOutline3D, so the last two corners are swapped compared
    // with DrawQuad3DAt.
    const CVector3 a(p.x, p.y, p.z), b(p.x + size[0], p.y, p.z), c(p.x + size[0], p.y + size[1], p.z),
        d(p.x, p.y + size[1], p.z);
    DrawQuadOutline3D(&a, &b, &c, &d, colour);
}

void CDX9RenderClass::DrawBoxWire(const CVector3* minimum, const CVector3* maximum, u32 colour) {
    if (!minimum || !maximum) return;
    // Bits 0, 1 and 2 of a corner's index pick the maximum in x, y and z, so the twelve
    // edges join the corners whose indices differ in one bit.
    CVector3 corners[8];
    for (u32 i = 0; i < 8; ++i) {
        corners[i] = CVector3((i & 1) ? maximum->x : minimum->x, (i & 2) ? maximum->y : minimum->y,
                              (i & 4) ? maximum->z : minimum->z);
    }
    for (u32 i = 0; i < 8; ++i) {
        for (u32 bit = 1; bit < 8; bit <<= 1) {
            // Drawing only from the corner whose bit is clear gives an edge once, not twice:
            // corner 0 joins 1, 2 and 4, corner 5 only 7. That makes 8 * 3 / 2 = 12 lines.
            if (!(i & bit)) DrawLine3D(&corners[i], &corners[i | bit], colour, colour);
        }
    }
}

void CDX9RenderClass::DrawBoundingBoxWire(const CBoundingBox* box, u32 colour) {
    if (!box) return;
    // Without valid corners the box is drawn along the axes from min and max; with them the stored
    // corners decide, so the box need not lie along the axes.
    if (!box->cornersValid) {
        DrawBoxWire(&box->min, &box->max, colour);
        return;
    }
    // Corners 0 to 3 form one ring, 4 to 7 the other, and corner i joins i + 4. This is not the
    // bit numbering of DrawBoxWire, so the two corner arrays cannot be exchanged.
    static const u8 kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : kEdges) DrawLine3D(&box->corners[edge[0]], &box->corners[edge[1]], colour, colour);
}

// The second argument is an extent, not the opposite corner as in DrawBoxWire. The corner order
// gives the faces the same winding seen from outside, which back-face culling relies on; one
// negative size component would mirror the box and reverse it.
void CDX9RenderClass::DrawBoxSolid(const CVector3* position, const CVector3* size, u32 colour) {
    if (!position || !size) return;
    const CVector3& p = *position;
    const f32 x0 = p.x, y0 = p.y, z0 = p.z, x1 = p.x + size->x, y1 = p.y + size->y, z1 = p.z + size->z;
    // Each face's corners top-left, top-right, bottom-left, bottom-right seen from outside.
    const CVector3 faces[6][4] = {
        {{x0, y1, z0}, {x1, y1, z0}, {x0, y0, z0}, {x1, y0, z0}}, // front (-z)
        {{x1, y1, z1}, {x0, y1, z1}, {x1, y0, z1}, {x0, y0, z1}}, // back (+z)
        {{x0, y1, z1}, {x0, y1, z0}, {x0, y0, z1}, {x0, y0, z0}}, // left (-x)
        {{x1, y1, z0}, {x1, y1, z1}, {x1, y0, z0}, {x1, y0, z1}}, // right (+x)
        {{x0, y1, z1}, {x1, y1, z1}, {x0, y1, z0}, {x1, y1, z0}}, // top (+y)
        {{x0, y0, z0}, {x1, y0, z0}, {x0, y0, z1}, {x1, y0, z1}}, // bottom (-y)
    };
    // The texture coordinates follow the strip order, so a bound texture covers a face once, with
    // (0,0) at its top left.
    for (const auto& f : faces)
        DrawQuad3D(&f[0], &f[1], &f[2], &f[3], 0, 0, 1, 0, 0, 1, 1, 1, colour, colour, colour, colour);
}

// Image sections.

void CDX9RenderClass::DrawImageSectionEx(int x, int y, const CImageSection* section, u32 colour1, u32 colour2,
                                         u32 colour3, u32 colour4, int width, int height, int flags, f32 z) {
    if (!section) return;
    SetTexture(0, section->texture);
    // Position, size and texture coordinates all come from the placed quad, not from the
    // arguments, so that what PlaceSection makes of the size and flags reaches the draw.
    const Primitives::SectionQuad q = Primitives::PlaceSection(x, y, *section, width, height, flags);
    DrawQuad2D(q.x, q.y, q.width, q.height, q.uv[0].u, q.uv[0].v, q.uv[1].u, q.uv[1].v, q.uv[2].u, q.uv[2].v,
               q.uv[3].u, q.uv[3].v, colour1, colour2, colour3, colour4, z);
}

void CDX9RenderClass::DrawImageSection(int x, int y, const CImageSection* section, u32 colour, int width, int height,
                                       int flags, f32 z) {
    DrawImageSectionEx(x, y, section, colour, colour, colour, colour, width, height, flags, z);
}

void CDX9RenderClass::DrawImageSection3D(const CVector3* p1, const CVector3* p2, const CVector3* p3,
                                         const CVector3* p4, const CImageSection* section, u32 colour1, u32 colour2,
                                         u32 colour3, u32 colour4, int flags) {
    if (!section) return;
    SetTexture(0, section->texture);
    TexCoord uv[4];
    // A flags value of -1 stands for the section's own flags. Zero is a real value and overrides
    // them with none set.
    Primitives::SectionTexCoords(*section, flags == -1 ? section->flags : static_cast<u32>(flags), uv);
    DrawQuad3D(p1, p2, p3, p4, uv[0].u, uv[0].v, uv[1].u, uv[1].v, uv[2].u, uv[2].v, uv[3].u, uv[3].v, colour1,
               colour2, colour3, colour4);
}
