#pragma once
// Builds the game's low-poly meshes from a few shapes: boxes, lathes (a profile turned
// about an axis: cylinders, cones, domes, discs) and single quads, each placed by a
// frame and mapped onto one rectangle of the mesh's texture.
//
// Every shape gives the normal each corner should have; the builder winds each triangle
// so that (p1 - p0) x (p2 - p0) points the same way, which is the side the renderer
// draws (front faces turn clockwise on the screen, and it culls the others).
#include "quellax/graphics/Mesh.h"

#include <vector>

// A rectangle of the texture, in texture coordinates.
struct UVRect {
    float u0, v0, u1, v1;
};

// Where a shape stands: its origin and three unit axes (local x, y, z in the mesh's
// frame), so a shape is described in its own coordinates.
struct Frame {
    CVector3 origin, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    CVector3 Point(float a, float b, float c) const { return origin + x * a + y * b + z * c; }
    CVector3 Direction(float a, float b, float c) const { return x * a + y * b + z * c; }
    // The frame moved by a local offset.
    Frame Moved(float a, float b, float c) const;
    // The frame turned by degrees about its own x, y or z axis.
    Frame TurnedX(float degrees) const;
    Frame TurnedY(float degrees) const;
    Frame TurnedZ(float degrees) const;
};

struct ProfilePoint {
    float radius, height;
};

class MeshBuilder {
public:
    // One triangle; n is the side it faces (corner normals, or one face normal for all).
    void Triangle(const CVector3 p[3], const CVector3 n[3], const float u[3], const float v[3], unsigned colour = 0xFFFFFFFF);
    // A flat quad a, b, c, d in order round its edge, facing normal, with the rectangle's
    // corners in the same order.
    void Quad(const CVector3& a, const CVector3& b, const CVector3& c, const CVector3& d, const CVector3& normal, const UVRect& uv,
              unsigned colour = 0xFFFFFFFF);
    // A box of the half-sizes about the frame's origin; every face shows the whole rectangle.
    // Inward boxes face their inside (rooms).
    void Box(const Frame& frame, float hx, float hy, float hz, const UVRect& uv, bool inward = false, unsigned colour = 0xFFFFFFFF);
    // The profile, bottom to top, turned about the frame's z axis in segments steps (a
    // part turn when sweep is below 360 degrees). Smooth lathes share normals round the
    // axis; others are faceted. The rectangle wraps once round.
    void Lathe(const Frame& frame, const std::vector<ProfilePoint>& profile, int segments, const UVRect& uv, bool smooth = true,
               bool inward = false, float sweep = 360.0f, unsigned colour = 0xFFFFFFFF);
    // A round bar from a to b.
    void Bar(const CVector3& a, const CVector3& b, float radius, int segments, const UVRect& uv);

    int TriangleCount() const { return int(m_mesh.triangles.size()); }
    // The mesh with its bounding box.
    CMesh Build() const;

private:
    CMesh m_mesh;
};
