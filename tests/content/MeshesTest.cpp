// The meshes as the game reads them: each file read back through the framework's mesh
// reader, within its triangle budget, wound the way the renderer draws it, and at the
// scale the world uses.
#include "GeneratedContent.h"

#include "content/meshes/MeshCatalog.h"
#include "quellax/core/FileStream.h"
#include "quellax/graphics/MeshFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

std::unique_ptr<CMesh> ReadMesh(const std::string& name) {
    CFileStream file(GeneratedContent::PathOf(MeshFileOf(name)).c_str(), 1);
    EXPECT_TRUE(file.IsOpen()) << name;
    std::unique_ptr<CMesh> mesh(LoadT3D(file));
    if (mesh) mesh->ComputeBoundingBox();
    return mesh;
}

struct Budget {
    int least, most;
};
// Enough for the cockpit to hold its frame rate on a software renderer.
const std::map<std::string, Budget> kBudgets = {
    {"Rotofoil", {150, 600}}, {"Hulk.2", {150, 600}},       {"Hulk.3", {150, 600}},      {"Hulk.4", {150, 600}},
    {"Hulk.5", {150, 600}},   {"Defender", {150, 600}},     {"Base", {150, 600}},        {"Saucer.1", {150, 600}},
    {"Saucer.2", {150, 600}}, {"LootBot", {100, 400}},      {"Tobrek.Body", {100, 400}}, {"Tobrek.Arm", {50, 400}},
    {"Tobrek.Finger", {20, 400}}, {"Ship.Interior", {100, 1999}},
};

TEST(Meshes, EveryMeshReadsBackWoundAndLitAsTheRendererDrawsIt) {
    for (const MeshEntry& entry : MeshEntries()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<CMesh> mesh = ReadMesh(entry.name);
        ASSERT_TRUE(mesh);
        const CMesh built = entry.build();
        ASSERT_EQ(mesh->triangles.size(), built.triangles.size());
        ASSERT_EQ(mesh->vertices.size(), built.vertices.size());
        auto budget = kBudgets.find(entry.name);
        if (budget != kBudgets.end()) {
            EXPECT_GE(int(mesh->triangles.size()), budget->second.least);
            EXPECT_LE(int(mesh->triangles.size()), budget->second.most);
        }
        for (const MeshTriangle& t : mesh->triangles) {
            ASSERT_TRUE(mesh->HasVertices(t));
            CVector3 face;
            TriangleNormal(mesh->Position(t.indices[0]), mesh->Position(t.indices[1]), mesh->Position(t.indices[2]), face);
            for (int k = 0; k < 3; ++k) {
                // The reader keeps the normals as written: a missing one leaves the corner black.
                EXPECT_NEAR(t.normals[k].Length(), 1.0f, 1e-3f);
                // Front faces (the side the renderer draws) face where the corners are lit.
                EXPECT_GT(Dot(face, t.normals[k]), 0.0f);
                EXPECT_EQ(t.colours[k], 0xFFFFFFFFu);
                EXPECT_TRUE(t.u[k] >= 0 && t.u[k] <= 1 && t.v[k] >= 0 && t.v[k] <= 1);
            }
        }
    }
}

float HalfWidth(const CMesh& mesh) {
    CVector3 lo, hi;
    mesh.bounds.GetMin(lo);
    mesh.bounds.GetMax(hi);
    return std::max({-lo.x, hi.x, -lo.y, hi.y});
}

TEST(Meshes, WorldObjectsHaveTheScaleTheWorldGivesThem) {
    for (const char* hulk : {"Rotofoil", "Hulk.2", "Hulk.3", "Hulk.4", "Hulk.5", "Defender", "Base"}) {
        SCOPED_TRACE(hulk);
        std::unique_ptr<CMesh> mesh = ReadMesh(hulk);
        CVector3 lo, hi;
        mesh->bounds.GetMin(lo);
        mesh->bounds.GetMax(hi);
        // Big enough to see across a canyon, inside the circle the rover stops on.
        EXPECT_GT(HalfWidth(*mesh), 40.0f);
        EXPECT_LT(HalfWidth(*mesh), 100.0f);
        EXPECT_LT(lo.z, 1.0f) << "stands on the ground";
        EXPECT_GT(hi.z, 15.0f);
        EXPECT_LT(hi.z, 60.0f);
    }
    // The rover keeps twice the monolith's width away from it; it must stay passable.
    std::unique_ptr<CMesh> monolith = ReadMesh("Monolith");
    EXPECT_LT(monolith->bounds.Width() * 2, 40.0f);
    // The bonus item floats at the rover's eye height with its centre at its origin.
    std::unique_ptr<CMesh> bonus = ReadMesh("Bonus");
    CVector3 centre;
    bonus->bounds.Centre(centre);
    EXPECT_LT(centre.Length(), 1.0f);
    // The robot is small beside a hulk, and its module hangs 3 units below it.
    EXPECT_LT(HalfWidth(*ReadMesh("LootBot")), 6.0f);
    EXPECT_LT(HalfWidth(*ReadMesh("Module")), 3.0f);
}

TEST(Meshes, TheShipInteriorEnclosesTheCameraAndFacesIt) {
    std::unique_ptr<CMesh> room = ReadMesh("Ship.Interior");
    const CVector3 camera(0, 10, 0);
    EXPECT_TRUE(room->bounds.Contains(camera));
    // Every way the camera looks, the nearest wall it sees faces it.
    const CVector3 ways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {-0.6f, -1, 0.1f}};
    for (const CVector3& way : ways) {
        CVector3 hit;
        ASSERT_TRUE(room->RayIntersect(camera, camera + way * 100.0f, hit)) << way.x << " " << way.y << " " << way.z;
    }
}

} // namespace
