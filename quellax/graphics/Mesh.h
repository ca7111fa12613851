#pragma once
// Indexed triangle meshes with per-corner normals, colours and texture coordinates.
#include "BoundingBox.h"
#include "Vector3.h"
#include <vector>

struct MeshVertex {
    f32 x = 0, y = 0, z = 0;
    u32 reserved = 0;
};

class CMesh;

struct MeshTriangle {
    // Flat-shades the triangle: every corner normal becomes the unit face normal
    // (p1 - p0) x (p2 - p0), reversed when flip is set. A vertex index outside the mesh
    // is logged and changes nothing.
    void CheckTriangle(const CMesh& mesh, bool flip);

    CVector3 normals[3];
    // 0-based into the mesh's vertices.
    u32 indices[3] = {0, 1, 2};
    // Carried by the files, not drawn.
    u32 extraColours[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    // ARGB, drawn at the corners.
    u32 colours[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    u32 flags = 0;
    // Texture coordinates of the corners: (0, 0), (1, 0), (1, 1) until set.
    f32 u[3] = {0, 1, 1};
    f32 v[3] = {0, 0, 1};
};

class CMesh {
public:
    CMesh() = default;
    CMesh(const CMesh&) = default;
    CMesh& operator=(const CMesh&) = default;
    // A mesh read from a file is handed over whole: its thousands of triangles are not copied.
    CMesh(CMesh&&) = default;
    CMesh& operator=(CMesh&&) = default;
    virtual ~CMesh() = default;

    // Each answers the new element's index.
    int AddVertex(f32 x, f32 y, f32 z);
    int AddVertex(const MeshVertex& vertex);
    int AddTriangle(const MeshTriangle& triangle);

    // Flat normals on every triangle.
    void CheckTriangles();
    void ComputeBoundingBox();
    // The triangle hit nearest to p0 (IntersectRayTriangle: front faces, the whole line),
    // closer than about 77 thousand units. Triangles with bad indices are skipped; a miss
    // leaves hit unchanged.
    bool RayIntersect(const CVector3& p0, const CVector3& p1, CVector3& hit) const;

    // A corner's position; the index must be below the vertex count.
    CVector3 Position(u32 index) const;
    // Whether all three indices of the triangle name vertices of this mesh.
    bool HasVertices(const MeshTriangle& triangle) const;

    std::vector<MeshVertex> vertices;
    std::vector<MeshTriangle> triangles;
    CBoundingBox bounds;
};
