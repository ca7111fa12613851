/*
 * Builds an indexed triangle mesh, shades it flat, bounds it and finds where a line hits it.
 * Triangles are stored with whatever indices they carry, so shading and ray tests ask HasVertices
 * before calling Position, which reads the vertex array unchecked. Adding vertices updates neither
 * normals nor bounds; those come from separate calls.
 */
#include "Mesh.h"
#include "Intersection.h"
#include "quellax/core/Log.h"

void MeshTriangle::CheckTriangle(const CMesh& mesh, bool flip) {
    if (!mesh.HasVertices(*this)) {
        Log("Vertex Index out of bounds %d,%d,%d > %d", static_cast<int>(indices[0]), static_cast<int>(indices[1]),
            static_cast<int>(indices[2]), static_cast<int>(mesh.vertices.size()));
        return;
    }
    const CVector3 p0 = mesh.Position(indices[0]);
    // Both edges point towards p0 and the two sign changes cancel: corners (0, 0, 0), (1, 0, 0),
    // (0, 1, 0) give (0, 0, 1).
    CVector3 n = Cross(p0 - mesh.Position(indices[1]), p0 - mesh.Position(indices[2]));
    if (flip) n.Negated(n);
    n.Normalize();
    for (CVector3& normal : normals) normal = n;
}

int CMesh::AddVertex(f32 x, f32 y, f32 z) {
    MeshVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    return AddVertex(vertex);
}

int CMesh::AddVertex(const MeshVertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<int>(vertices.size()) - 1;
}

int CMesh::AddTriangle(const MeshTriangle& triangle) {
    triangles.push_back(triangle);
    return static_cast<int>(triangles.size()) - 1;
}

void CMesh::CheckTriangles() {
    for (MeshTriangle& triangle : triangles) triangle.CheckTriangle(*this, false);
}

void CMesh::ComputeBoundingBox() {
    bounds.Reset();
    for (const MeshVertex& vertex : vertices) bounds.Extend(CVector3(vertex.x, vertex.y, vertex.z));
}

bool CMesh::RayIntersect(const CVector3& p0, const CVector3& p1, CVector3& hit) const {
    // Compared with squared distances; the square root of 6e9 is about 77460.
    f32 best = 6e9f;
    bool found = false;
    for (const MeshTriangle& triangle : triangles) {
        if (!HasVertices(triangle)) continue;
        CVector3 point;
        if (!IntersectRayTriangle(p0, p1, Position(triangle.indices[0]), Position(triangle.indices[1]),
                                  Position(triangle.indices[2]), point))
            continue;
        const CVector3 offset = point - p0;
        const f32 d2 = Dot(offset, offset);
        // Strict, so of two equally near hits the earlier triangle wins.
        if (d2 < best) {
            best = d2;
            hit = point;
            found = true;
        }
    }
    return found;
}

CVector3 CMesh::Position(u32 index) const {
    const MeshVertex& vertex = vertices[index];
    return CVector3(vertex.x, vertex.y, vertex.z);
}

bool CMesh::HasVertices(const MeshTriangle& triangle) const {
    const std::size_t count = vertices.size();
    // The indices are unsigned, so a file's number 0, which wraps to 0xFFFFFFFF on loading, fails
    // here too.
    return triangle.indices[0] < count && triangle.indices[1] < count && triangle.indices[2] < count;
}
