/*
 * Checks the geometry that meshes rely on: bounding boxes, ray against box, default triangles,
 * flat normals and ray against mesh. Box tests go from an empty box through growing and moving to
 * rays, with Box as a shortcut for one spanning two points. Mesh tests fill a CMesh with AddVertex
 * and AddTriangle and then call the method under test. The two ray queries differ on a miss:
 * CBoundingBox::IntersectRay zeroes its outputs, CMesh::RayIntersect leaves the hit point
 * untouched.
 */
#include "GeometryExpect.h"
#include "quellax/graphics/BoundingBox.h"
#include "quellax/graphics/Mesh.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>

namespace {

CBoundingBox Box(const CVector3& min, const CVector3& max) {
    CBoundingBox box;
    box.Extend(min);
    box.Extend(max);
    return box;
}

TEST(BoundingBox, EmptyBoxTakesTheFirstPointWhole) {
    CBoundingBox box;
    CVector3 out;
    box.GetMin(out);
    // An empty box is inside out, with min at +kBoxEmpty and max at -kBoxEmpty. The first point
    // therefore replaces both, and no point counts as contained before that.
    EXPECT_EQ(kBoxEmpty, out.x);
    box.GetMax(out);
    EXPECT_EQ(-kBoxEmpty, out.z);
    EXPECT_FALSE(box.Contains(CVector3()));
    box.Extend(CVector3(1, 2, 3));
    EXPECT_TRUE(VectorNear(CVector3(1, 2, 3), box.min, 0));
    EXPECT_TRUE(VectorNear(CVector3(1, 2, 3), box.max, 0));
    EXPECT_EQ(0, box.Width());
    EXPECT_TRUE(box.Contains(CVector3(1, 2, 3)));
    box.Reset();
    EXPECT_EQ(kBoxEmpty, box.min.y);
}

TEST(BoundingBox, SizesGrowthAndMoves) {
    CBoundingBox box = Box(CVector3(0, 0, 0), CVector3(1, 1, 1));
    // The amounts are totals, half going to each side: 2 along x moves min from 0 to -1 and max
    // from 1 to 2.
    box.Grow(2, 4, 6);
    EXPECT_TRUE(VectorNear(CVector3(-1, -2, -3), box.min, 0));
    EXPECT_TRUE(VectorNear(CVector3(2, 3, 4), box.max, 0));
    EXPECT_EQ(3, box.Width());
    // Depth is the extent along z, here 1 + 6.
    EXPECT_EQ(7, box.Depth());
    CVector3 centre;
    box.Centre(centre);
    EXPECT_TRUE(VectorNear(CVector3(0.5f, 0.5f, 0.5f), centre, 0));
    box.Translate(CVector3(10, 0, -1));
    EXPECT_TRUE(VectorNear(CVector3(9, -2, -4), box.min, 0));
    // This is the maximum corner after the move, so the border belongs to the box.
    EXPECT_TRUE(box.Contains(CVector3(12, 3, 3)));
    EXPECT_FALSE(box.Contains(CVector3(12, 3, 3.01f)));
}

TEST(BoundingBox, CornersBeyondTheEighthAreZero) {
    CBoundingBox box;
    for (u32 i = 0; i < 8; ++i) box.corners[i] = CVector3(1.0f + i, 0, 0);
    EXPECT_EQ(8, box.GetCorner(7).x);
    EXPECT_TRUE(VectorNear(CVector3(), box.GetCorner(8), 0));
    EXPECT_TRUE(VectorNear(CVector3(), box.GetCorner(0xFFFFFFFFu), 0));
    const CBoundingBox copy = box;
    EXPECT_EQ(3, copy.GetCorner(2).x);
}

struct RayBoxCase {
    const char* what;
    CVector3 origin, direction;
    bool hit;
    CVector3 nearPoint;
    // Faces are numbered by axis, minimum before maximum: 1 and 2 for x, 3 and 4 for y, 5 and 6
    // for z. On a miss the points and faces are not compared.
    int nearFace;
    CVector3 farPoint;
    int farFace;
};

TEST(IntersectRayBox, SlabsNameTheFacesCrossed) {
    const CVector3 min(0, 0, 0), max(1, 1, 1);
    // In "touches an edge" the ray enters the y range at t = 2, just as it leaves the x range, and
    // still hits. With the slope -0.25 of "passes beside" it gets there at t = 4, too late. In
    // "diagonal" the three axes tie and x names the faces. With the origin inside, the near point
    // lies behind it.
    const RayBoxCase cases[] = {
        {"+x", {-5, 0.5f, 0.5f}, {1, 0, 0}, true, {0, 0.5f, 0.5f}, 1, {1, 0.5f, 0.5f}, 2},
        {"-x from behind", {-5, 0.5f, 0.5f}, {-1, 0, 0}, false, {}, 0, {}, 0},
        {"-x", {5, 0.5f, 0.5f}, {-2, 0, 0}, true, {1, 0.5f, 0.5f}, 2, {0, 0.5f, 0.5f}, 1},
        {"-z through the top", {0.5f, 0.5f, 3}, {0, 0, -1}, true, {0.5f, 0.5f, 1}, 6, {0.5f, 0.5f, 0}, 5},
        {"+y", {0.25f, -1, 0.75f}, {0, 4, 0}, true, {0.25f, 0, 0.75f}, 3, {0.25f, 1, 0.75f}, 4},
        {"touches an edge", {-1, 2, 0.5f}, {1, -0.5f, 0}, true, {1, 1, 0.5f}, 4, {1, 1, 0.5f}, 2},
        {"diagonal", {-1, -1, -1}, {1, 1, 1}, true, {0, 0, 0}, 1, {1, 1, 1}, 2},
        {"parallel outside", {-5, 1.5f, 0.5f}, {1, 0, 0}, false, {}, 0, {}, 0},
        {"parallel on the border", {-5, 1, 0.5f}, {1, 0, 0}, true, {0, 1, 0.5f}, 1, {1, 1, 0.5f}, 2},
        {"origin inside", {0.5f, 0.5f, 0.5f}, {1, 0, 0}, true, {0, 0.5f, 0.5f}, 1, {1, 0.5f, 0.5f}, 2},
        {"passes beside", {-1, 2, 0.5f}, {1, -0.25f, 0}, false, {}, 0, {}, 0},
    };
    for (const RayBoxCase& c : cases) {
        CVector3 nearPoint, farPoint;
        int nearFace = -1, farFace = -1;
        ASSERT_EQ(c.hit, IntersectRayBox(c.origin, c.direction, min, max, nearPoint, nearFace, farPoint, farFace))
            << c.what;
        if (!c.hit) continue;
        EXPECT_TRUE(VectorNear(c.nearPoint, nearPoint)) << c.what;
        EXPECT_TRUE(VectorNear(c.farPoint, farPoint)) << c.what;
        EXPECT_EQ(c.nearFace, nearFace) << c.what;
        EXPECT_EQ(c.farFace, farFace) << c.what;
    }
}

TEST(BoundingBox, IntersectRayReachesPastTheSegmentAndZeroesAMiss) {
    const CBoundingBox box = Box(CVector3(10, 0, 0), CVector3(11, 1, 1));
    // Preset to a value that neither a hit nor a miss would give, so outputs left unwritten are
    // noticed.
    CVector3 nearPoint(7, 7, 7), farPoint(7, 7, 7);
    // The arguments are two points, not a point and a direction. The second is at x = 1, yet the
    // box at x = 10 is found, as the line continues past it.
    ASSERT_TRUE(box.IntersectRay(CVector3(0, 0.5f, 0.5f), CVector3(1, 0.5f, 0.5f), nearPoint, farPoint));
    EXPECT_TRUE(VectorNear(CVector3(10, 0.5f, 0.5f), nearPoint));
    EXPECT_TRUE(VectorNear(CVector3(11, 0.5f, 0.5f), farPoint));
    EXPECT_FALSE(box.IntersectRay(CVector3(0, 5, 0.5f), CVector3(1, 5, 0.5f), nearPoint, farPoint));
    EXPECT_TRUE(VectorNear(CVector3(), nearPoint, 0));
    EXPECT_TRUE(VectorNear(CVector3(), farPoint, 0));
}

TEST(Mesh, NewTrianglesAndIndices) {
    const MeshTriangle triangle;
    EXPECT_EQ(2u, triangle.indices[2]);
    EXPECT_EQ(0xFFFFFFFFu, triangle.colours[0]);
    EXPECT_EQ(0xFFFFFFFFu, triangle.extraColours[2]);
    EXPECT_EQ(1, triangle.u[1]);
    EXPECT_EQ(0, triangle.v[1]);
    EXPECT_EQ(1, triangle.v[2]);
    CMesh mesh;
    EXPECT_EQ(0, mesh.AddVertex(1, 2, 3));
    EXPECT_EQ(1, mesh.AddVertex(MeshVertex()));
    // The triangle refers to vertex 2 while the mesh has two vertices. AddTriangle takes it
    // regardless; CheckTriangles is what looks at the range.
    EXPECT_EQ(0, mesh.AddTriangle(triangle));
    mesh.ComputeBoundingBox();
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), mesh.bounds.min, 0));
    // The default vertex lies at the origin, so the box spans from there to (1, 2, 3).
    EXPECT_TRUE(VectorNear(CVector3(1, 2, 3), mesh.bounds.max, 0));
    CMesh empty;
    empty.ComputeBoundingBox();
    EXPECT_EQ(kBoxEmpty, empty.bounds.min.x);
}

TEST(Mesh, CheckTriangleFlatShadesAndRefusesBadIndices) {
    CMesh mesh;
    mesh.AddVertex(0, 0, 0);
    mesh.AddVertex(2, 0, 0);
    mesh.AddVertex(0, 2, 0);
    MeshTriangle up, down, bad;
    // Swapping two corners reverses the winding, and with it the normal: corners 0, 1, 2 give (2,
    // 0, 0) x (0, 2, 0), which points along +z.
    down.indices[1] = 2;
    down.indices[2] = 1;
    bad.indices[1] = 3; // equal to the vertex count
    bad.normals[0] = CVector3(5, 5, 5);
    mesh.AddTriangle(up);
    mesh.AddTriangle(down);
    mesh.AddTriangle(bad);
    CaptureMonitor monitor;
    mesh.CheckTriangles();
    for (const CVector3& n : mesh.triangles[0].normals) EXPECT_TRUE(VectorNear(CVector3(0, 0, 1), n));
    for (const CVector3& n : mesh.triangles[1].normals) EXPECT_TRUE(VectorNear(CVector3(0, 0, -1), n));
    // A triangle with a bad index is reported and skipped, so its normals stay as they were,
    // whether set or default.
    EXPECT_TRUE(VectorNear(CVector3(5, 5, 5), mesh.triangles[2].normals[0], 0));
    EXPECT_TRUE(VectorNear(CVector3(), mesh.triangles[2].normals[1], 0));
    EXPECT_EQ(std::vector<std::string>{"Vertex Index out of bounds 0,3,2 > 3\n"}, monitor.Texts());
    // Passing true turns the normal round, here from +z to -z.
    mesh.triangles[0].CheckTriangle(mesh, true);
    EXPECT_TRUE(VectorNear(CVector3(0, 0, -1), mesh.triangles[0].normals[2]));
}

TEST(Mesh, RayIntersectTakesTheNearestHit) {
    // Two floors facing up, at heights 0 and 5, and one triangle with a bad index above both.
    CMesh mesh;
    for (f32 z : {0.0f, 5.0f, 8.0f}) {
        MeshTriangle triangle;
        // Has to run before the vertices are added, while the size is still the first index of the
        // new triangle: 0, 3, then 6.
        for (u32 i = 0; i < 3; ++i) triangle.indices[i] = static_cast<u32>(mesh.vertices.size()) + i;
        mesh.AddVertex(-10, -10, z);
        mesh.AddVertex(10, -10, z);
        mesh.AddVertex(0, 10, z);
        mesh.AddTriangle(triangle);
    }
    // At height 8 this triangle would be the nearest to a ray from 10. The index 99 takes it out,
    // so the hit expected is at 5.
    mesh.triangles[2].indices[2] = 99;
    CVector3 hit(7, 7, 7);
    ASSERT_TRUE(mesh.RayIntersect(CVector3(0, 0, 10), CVector3(0, 0, 9), hit));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 5), hit));
    // From between the floors only the lower one faces the start point.
    ASSERT_TRUE(mesh.RayIntersect(CVector3(0, 0, 3), CVector3(0, 0, 2), hit));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), hit));
    // Set again because the hits above overwrote it; the two misses that follow must leave it
    // alone.
    hit = CVector3(7, 7, 7);
    EXPECT_FALSE(mesh.RayIntersect(CVector3(50, 0, 10), CVector3(50, 0, 9), hit));
    EXPECT_FALSE(mesh.RayIntersect(CVector3(0, 0, -1), CVector3(0, 0, -2), hit));
    EXPECT_TRUE(VectorNear(CVector3(7, 7, 7), hit, 0));
    // Hits about 77 thousand units away or further are ignored.
    EXPECT_FALSE(mesh.RayIntersect(CVector3(0, 0, 80000), CVector3(0, 0, 79999), hit));
    // The upper floor is 69995 units away here and 79995 in the case before, on either side of the
    // limit.
    EXPECT_TRUE(mesh.RayIntersect(CVector3(0, 0, 70000), CVector3(0, 0, 69999), hit));
}

} // namespace
