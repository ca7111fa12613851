// The ground of a Dranth: heights from the map and the generator, the two meshes and
// their cache files, and the three ground queries on small hand-made grids.
#include "Dranth.h"
#include "graphics/GeometryExpect.h"
#include "quellax/core/FileSystem.h"
#include "support/CaptureMonitor.h"
#include "support/DranthText.h"
#include "support/FakeWorldHost.h"
#include "support/ScratchFolder.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Keeps just the lines printed while cache files are written, so an empty result means that the
// meshes were read instead of built. A line shorter than six characters is fine: compare then
// takes what there is and finds no match.
std::vector<std::string> SavingLines(CaptureMonitor& monitor) {
    std::vector<std::string> lines;
    for (const std::string& line : monitor.Texts())
        if (line.compare(0, 6, "Saving") == 0 || line == "-done\n") lines.push_back(line);
    return lines;
}

// A flat Dranth (every draw of the generator pinned to one value) built from a map.
class TerrainTest : public ::testing::Test {
protected:
    // The cache files go to the data folder below the application folder, so both are pointed at
    // the scratch folder before any build. The number 3 becomes part of the file names, dranth3a
    // and dranth3b.
    TerrainTest() : folder("dranth_terrain") {
        folder.MakeFolder("data");
        host.appFolder = folder.Path();
        dranth.number = 3;
    }
    // A single scripted value is repeated for every draw, and each unit of it raises the ground by
    // 2.5: noise 3 gives heights of 7.5, and the default 0 leaves open ground at exactly 0.
    void Build(const DranthText& text, int noise = 0) {
        ScriptedRand rand({noise});
        dranth.BuildMeshes(&host.renderer, text.Joined());
    }
    // Alpha is the top byte of a colour; 0x40 marks a ground corner of a triangle that also
    // touches a wall.
    u32 CountLowAlphaCorners(const CMesh& mesh) const {
        u32 count = 0;
        for (const MeshTriangle& triangle : mesh.triangles)
            for (u32 colour : triangle.colours) count += (colour >> 24) == 0x40;
        return count;
    }

    ScratchFolder folder;
    FakeWorldHost host;
    CDranth dranth;
};

// A height is the last decimal digit of the draw times 2.5, plus 256 on a wall. The draw 19 at
// point (3, 0) gives 9 * 2.5 = 22.5, and with the wall 278.5. The count of 3072 is 64 * 48, so
// walls use up a draw as well; skipping one would shift the noise of every later point.
TEST(DranthHeightsTest, OneDrawPerGridPointInRowOrderAddsNoiseToWallsAndGround) {
    ScriptedRand rand({1, 7, 4, 19, 0});
    CDranth dranth;
    dranth.BuildHeightGrid(DranthText().Put(0, 0, '#').Put(3, 0, '#').Joined());
    EXPECT_EQ(3072u, rand.Calls());
    EXPECT_FLOAT_EQ(258.5f, dranth.heightGrid.Get(0, 0));
    EXPECT_FLOAT_EQ(17.5f, dranth.heightGrid.Get(1, 0));
    EXPECT_FLOAT_EQ(10.0f, dranth.heightGrid.Get(2, 0));
    EXPECT_FLOAT_EQ(278.5f, dranth.heightGrid.Get(3, 0));
    EXPECT_FLOAT_EQ(0.0f, dranth.heightGrid.Get(4, 0));
    EXPECT_FLOAT_EQ(0.0f, dranth.heightGrid.Get(64, 0)) << "outside the grid";
}

// Two characters describe only the first two points of row 0. The grid still gets its full size,
// and points without a character count as open ground.
TEST(DranthHeightsTest, AShortTextIsOpenGroundPastItsEnd) {
    ScriptedRand rand({0});
    CDranth dranth;
    dranth.BuildHeightGrid("##");
    EXPECT_FLOAT_EQ(256.0f, dranth.heightGrid.Get(1, 0));
    EXPECT_FLOAT_EQ(0.0f, dranth.heightGrid.Get(2, 0));
    EXPECT_EQ(64, dranth.heightGrid.width);
    EXPECT_EQ(48, dranth.heightGrid.height);
}

#if defined(_WIN32)
// The program's generator is msvcrt's, which the cached meshes of earlier runs were made
// with; a fresh seed gives the first draws 41, 18467 and 6334.
TEST(DranthHeightsTest, TheUnpinnedNoiseIsTheCLibraryGeneratorFromItsFirstSeed) {
    // Earlier tests may have drawn from the generator, so it is put back to the seed a C program
    // starts with. The last digits of the first three draws, 1, 7 and 4, give 2.5, 17.5 and 10.
    std::srand(1);
    CDranth dranth;
    dranth.BuildHeightGrid("");
    EXPECT_FLOAT_EQ(2.5f, dranth.heightGrid.Get(0, 0));
    EXPECT_FLOAT_EQ(17.5f, dranth.heightGrid.Get(1, 0));
    EXPECT_FLOAT_EQ(10.0f, dranth.heightGrid.Get(2, 0));
}
#endif

TEST_F(TerrainTest, OpenGroundIsAllCanyonWithoutShadows) {
    Build(DranthText(), 3);
    // The grid has 64 by 48 points, but each point opens a cell that needs a far corner, hence one
    // more column and row of vertices. Two triangles per cell make 2 * 64 * 48 = 6144. The hills
    // mesh carries the full vertex set even when it has no triangles, so vertex numbers mean the
    // same in both meshes.
    EXPECT_EQ(65u * 49u, dranth.canyonMesh.vertices.size());
    EXPECT_EQ(6144u, dranth.canyonMesh.triangles.size());
    EXPECT_TRUE(dranth.hillsMesh.triangles.empty());
    EXPECT_EQ(65u * 49u, dranth.hillsMesh.vertices.size());
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), dranth.canyonMesh.bounds.min));
    EXPECT_TRUE(VectorNear(CVector3(64 * 128, 48 * 128, 7.5f), dranth.canyonMesh.bounds.max));
    // Vertex (c, r) at 65 r + c; the last row and column lie outside the grid, at 0.
    EXPECT_FLOAT_EQ(7.5f, dranth.canyonMesh.vertices[65 * 47 + 63].z);
    EXPECT_FLOAT_EQ(0.0f, dranth.canyonMesh.vertices[65 * 48 + 10].z);
    EXPECT_FLOAT_EQ(0.0f, dranth.canyonMesh.vertices[65 * 10 + 64].z);
    for (const MeshTriangle& triangle : dranth.canyonMesh.triangles)
        for (u32 colour : triangle.colours) ASSERT_EQ(0xFFFFFFFFu, colour);
}

// Cell (c, r) starts at triangle 2 * (48 c + r), since rows run fastest: triangle 2 belongs to
// cell (0, 1) and triangle 96 to cell (1, 0). Its corners start at vertex 65 r + c. In the texture
// u follows the row and v the column, so vertex 1, one column on, has u 0 and v 1.
TEST_F(TerrainTest, TrianglesRunColumnByColumnWithTheirCornersAndTextureCoordinates) {
    Build(DranthText());
    const MeshTriangle& first = dranth.canyonMesh.triangles[0];
    const MeshTriangle& second = dranth.canyonMesh.triangles[1];
    const MeshTriangle& nextRow = dranth.canyonMesh.triangles[2];
    const MeshTriangle& nextColumn = dranth.canyonMesh.triangles[96];
    EXPECT_EQ((std::vector<u32>{0, 1, 65}), std::vector<u32>(first.indices, first.indices + 3));
    EXPECT_EQ((std::vector<u32>{65, 1, 66}), std::vector<u32>(second.indices, second.indices + 3));
    EXPECT_EQ(65u, nextRow.indices[0]);
    EXPECT_EQ(1u, nextColumn.indices[0]);
    EXPECT_EQ((std::vector<f32>{0, 0, 1}), std::vector<f32>(first.u, first.u + 3));
    EXPECT_EQ((std::vector<f32>{0, 1, 0}), std::vector<f32>(first.v, first.v + 3));
    EXPECT_EQ((std::vector<f32>{1, 0, 1}), std::vector<f32>(second.u, second.u + 3));
    EXPECT_EQ((std::vector<f32>{0, 1, 1}), std::vector<f32>(second.v, second.v + 3));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 1), first.normals[0]));
}

// The diagonal of a cell runs between its second and third corners, so a grid point touches one
// triangle in two of its cells and two in the other two, six in all. These go into the hills,
// while the canyon still keeps its full 6144.
TEST_F(TerrainTest, ASingleWallPointPutsItsSixTrianglesIntoBothMeshes) {
    Build(DranthText().Put(5, 7, '#'));
    ASSERT_EQ(6u, dranth.hillsMesh.triangles.size());
    EXPECT_EQ(6144u, dranth.canyonMesh.triangles.size());
    const u32 wall = 65 * 7 + 5;
    for (const MeshTriangle& triangle : dranth.hillsMesh.triangles) {
        ASSERT_TRUE(std::count(triangle.indices, triangle.indices + 3, wall));
        for (int corner = 0; corner < 3; ++corner) {
            const bool high = triangle.indices[corner] == wall;
            EXPECT_EQ(high ? 0xFFu : 0x40u, triangle.colours[corner] >> 24);
            // The hills sums alone take the faces that touch the wall.
            EXPECT_NEAR(1.0f, triangle.normals[corner].Length(), 1e-5f);
        }
    }
    // Each of the six shared triangles has one wall corner and two ground corners, and the ground
    // ones have the low alpha in the canyon copy too: 6 * 2 = 12.
    EXPECT_EQ(12u, CountLowAlphaCorners(dranth.canyonMesh));
    // In the canyon the wall point's corners get its canyon sum, which no face reached.
    for (const MeshTriangle& triangle : dranth.canyonMesh.triangles)
        for (int corner = 0; corner < 3; ++corner)
            if (triangle.indices[corner] == wall) {
                EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), triangle.normals[corner]));
            }
}

TEST_F(TerrainTest, CornersBehindAWallFromTheSunAreShaded) {
    // The sun stands towards -x, +y; a block of wall shades the ground on its +x, -y side.
    DranthText text;
    for (s32 r = 20; r < 24; ++r)
        for (s32 c = 20; c < 24; ++c) text.Put(c, r, '#');
    Build(text);
    // Looks at the first canyon corner that uses the vertex and compares its colour without the
    // alpha, because corners next to a wall may have 0x40 there. A vertex that no triangle uses
    // fails the test instead of passing as unshaded.
    auto shaded = [&](s32 c, s32 r) {
        const u32 vertex = static_cast<u32>(65 * r + c);
        for (const MeshTriangle& triangle : dranth.canyonMesh.triangles)
            for (int corner = 0; corner < 3; ++corner)
                if (triangle.indices[corner] == vertex) return (triangle.colours[corner] & 0xFFFFFF) == 0x808080;
        ADD_FAILURE() << "no canyon corner at " << c << "," << r;
        return false;
    };
    EXPECT_TRUE(shaded(24, 19));
    EXPECT_TRUE(shaded(24, 20));
    EXPECT_FALSE(shaded(24, 24)) << "beside the wall, away from the sun";
    EXPECT_FALSE(shaded(18, 25)) << "on the sun's side";
    EXPECT_FALSE(shaded(40, 10));
}

TEST_F(TerrainTest, TheMeshesAreCachedAndAWholeCacheIsReadBackUnchanged) {
    CaptureMonitor monitor;
    Build(DranthText().Put(5, 7, '#').Put(6, 7, '#'), 2);
    EXPECT_EQ((std::vector<std::string>{"Saving Dranth 3...\n", "-done\n", "Saving Dranth Hills 3...\n", "-done\n"}),
              SavingLines(monitor));
    EXPECT_TRUE(folder.Exists("data\\dranth3a.t3d"));
    EXPECT_TRUE(folder.Exists("data\\dranth3b.t3d"));

    // The second Dranth shares only the number. It gets an open map, other noise and no renderer,
    // so walls in its meshes can come only from the files: the map text is not compared with what
    // the cache was made from.
    CDranth again;
    again.number = 3;
    monitor.Clear();
    {
        ScriptedRand rand({5});
        again.BuildMeshes(nullptr, DranthText().Joined());
    }
    EXPECT_TRUE(SavingLines(monitor).empty());
    // The physics heights are the text's, the drawing the cache's.
    EXPECT_FLOAT_EQ(12.5f, again.heightGrid.Get(5, 7));
    for (const auto& pair : {std::make_pair(&dranth.canyonMesh, &again.canyonMesh),
                             std::make_pair(&dranth.hillsMesh, &again.hillsMesh)}) {
        const CMesh& built = *pair.first;
        const CMesh& read = *pair.second;
        ASSERT_EQ(built.vertices.size(), read.vertices.size());
        ASSERT_EQ(built.triangles.size(), read.triangles.size());
        for (std::size_t i = 0; i < built.vertices.size(); ++i) ASSERT_FLOAT_EQ(built.vertices[i].z, read.vertices[i].z);
        for (std::size_t i = 0; i < built.triangles.size(); ++i)
            for (int corner = 0; corner < 3; ++corner) {
                ASSERT_EQ(built.triangles[i].indices[corner], read.triangles[i].indices[corner]);
                ASSERT_EQ(built.triangles[i].colours[corner], read.triangles[i].colours[corner]);
                ASSERT_TRUE(VectorNear(built.triangles[i].normals[corner], read.triangles[i].normals[corner]));
            }
    }
}

// The two files stand or fall together: damage to one makes both be built and written again, which
// is why four lines are expected, a start and an end for each file. The stream without its last
// bytes must be refused even though most of it could be unpacked.
TEST_F(TerrainTest, ADamagedOrMissingCacheFileRebuildsAndRewritesBoth) {
    const DranthText open;
    Build(open);
    const std::string canyon = folder.ReadFile("data\\dranth3a.t3d");
    const std::string hills = folder.ReadFile("data\\dranth3b.t3d");
    struct Damage {
        const char* name;
        const char* file;
        std::string bytes; // empty: the file is removed
    };
    const Damage damages[] = {
        {"canyon cut short", "data\\dranth3a.t3d", canyon.substr(0, canyon.size() / 2)},
        {"hills garbage", "data\\dranth3b.t3d", std::string(4, '\0') + "not deflate at all"},
        {"hills holding a stream without its end", "data\\dranth3b.t3d", hills.substr(0, hills.size() - 3)},
        {"canyon missing", "data\\dranth3a.t3d", ""},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Both good files are put back first, so each round has exactly one damaged or missing
        // file.
        folder.WriteFile("data\\dranth3a.t3d", canyon);
        folder.WriteFile("data\\dranth3b.t3d", hills);
        if (damage.bytes.empty())
            FileSystem::RemoveFile(folder.Path(damage.file).c_str());
        else
            folder.WriteFile(damage.file, damage.bytes);
        CaptureMonitor monitor;
        CDranth again;
        again.number = 3;
        {
            // The noise must match the first build's 0, or the rewritten files could not be equal
            // byte for byte to the ones saved above.
            ScriptedRand rand({0});
            again.BuildMeshes(nullptr, open.Joined());
        }
        EXPECT_EQ(4u, SavingLines(monitor).size());
        EXPECT_EQ(6144u, again.canyonMesh.triangles.size());
        EXPECT_EQ(canyon, folder.ReadFile("data\\dranth3a.t3d"));
        EXPECT_EQ(hills, folder.ReadFile("data\\dranth3b.t3d"));
    }
}

// The first round builds and writes the files, the second reads them back; each must create one
// buffer for the canyon and one for the hills.
TEST_F(TerrainTest, BothMeshesGetAVertexBufferWhetherBuiltOrRead) {
    for (int round = 0; round < 2; ++round) {
        host.log.clear();
        Build(DranthText());
        EXPECT_EQ(2, std::count(host.log.begin(), host.log.end(), "Renderer.CreateVertexBufferFromMesh")) << round;
    }
}

// Cell (0, 0) of a hand-made grid: corners (0, 0) at 0, (1, 0) at 10, (0, 1) at 20 and
// (1, 1) at 60, so the two triangles lie in different planes:
// triangle 1: z = (10 x + 20 y) / 128; triangle 2: z = (40 x + 50 y) / 128 - 30.
class GroundQueryTest : public ::testing::Test {
protected:
    // Heights are set directly, without map or noise. Points not set here stay at 0, which the
    // neighbouring cells in the cases below rely on.
    GroundQueryTest() {
        dranth.heightGrid.Create(kDranthColumns, kDranthRows);
        dranth.heightGrid.Set(1, 0, 10);
        dranth.heightGrid.Set(0, 1, 20);
        dranth.heightGrid.Set(1, 1, 60);
    }
    CDranth dranth;
};

TEST_F(GroundQueryTest, HeightAndNormalChooseTheTriangleTheVerticalLineMeets) {
    const CVector3 up(0, 0, 1);
    // The cross product of the edges (128, 0, 10) and (0, 128, 20) gives this vector; the next one
    // comes from the slopes 40/128 and 50/128 of the second plane.
    const CVector3 normal1 = Normalized(CVector3(-1280, -2560, 16384));
    const CVector3 normal2 = Normalized(CVector3(-40, -50, 128));
    struct Case {
        const char* name;
        CVector3 at;
        f32 height;
        CVector3 normal;
    };
    // Seen from on or above the ground, both queries use the triangle under the point. From below
    // they part: the height falls back to the plane of triangle 2, at (32, 32) giving (1280 +
    // 1600) / 128 - 30 = -7.5, and the normal is straight up.
    const Case cases[] = {
        // A grid point is the first corner of the cell beyond it.
        {"grid point (1, 0)", {128, 0, 50}, 10, Normalized(CVector3(1280, -6400, 16384))},
        {"grid point (1, 1)", {128, 128, 100}, 60, Normalized(CVector3(7680, 7680, 16384))},
        {"grid point (0, 0)", {0, 0, 100}, 0, normal1},
        {"inside triangle 1", {32, 32, 30}, 7.5f, normal1},
        {"inside triangle 2", {96, 96, 40}, 37.5f, normal2},
        {"on triangle 1", {32, 32, 7.5f}, 7.5f, normal1},
        {"below triangle 1: the plane of triangle 2", {32, 32, -100}, -7.5f, up},
        {"below triangle 2", {96, 96, 0}, 37.5f, up},
        {"far outside the grid: flat at 0", {100 * 128, -40 * 128, 5}, 0, up},
        {"flat ground inside", {30 * 128 + 7, 20 * 128 + 90, 5}, 0, up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.height, dranth.GetHeightAt(c.at), 1e-3f);
        EXPECT_TRUE(VectorNear(c.normal, dranth.GetGroundNormal(c.at)));
    }
}

TEST(DranthRayCastTest, SegmentsAgainstAWallColumn) {
    // Flat ground at 0 with a wall along column 10: the ground rises from x = 1152 to 1280.
    ScriptedRand rand({0});
    CDranth dranth;
    // The wall tops at 256 over one cell of 128, a slope of 2. At height 50 the ray along +x
    // therefore meets it 25 past x = 1152, at 1177; from the other side, at height 100, it meets
    // it 50 before 1408, at 1358.
    dranth.BuildHeightGrid(DranthText().Column(10, '#').Joined());
    struct Case {
        const char* name;
        CVector3 from, to;
        bool hits;
        CVector3 hit; // when it hits
    };
    const Case cases[] = {
        {"into the wall", {5 * 128 + 64, 1344, 50}, {20 * 128, 1344, 50}, true, {1177, 1344, 50}},
        {"cut short before it", {5 * 128 + 64, 1344, 50}, {1100, 1344, 50}, false, {1177, 1344, 50}},
        {"into the wall along -x", {30 * 128, 1344, 100}, {64, 1344, 100}, true, {1358, 1344, 100}},
        {"down onto the ground", {650, 650, 50}, {650, 650, -50}, true, {650, 650, 0}},
        {"down, stopping short", {650, 650, 50}, {650, 650, 20}, false, {650, 650, 0}},
        {"up and away: leaves the grid", {640, 640, 50}, {600, 700, 80}, false, {}},
        {"along the ground away from the wall", {640, 640, 5}, {0, 640, 5}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value of -1 cannot pass for an expected point. Two of the cases that return
        // false still expect a point, where the line would meet the ground past the segment's end,
        // so the output says nothing about a hit without the return value.
        CVector3 hit(-1, -1, -1), normal;
        EXPECT_EQ(c.hits, dranth.RayCast(c.from, c.to, &hit, &normal));
        // An x of 0 marks a case whose point is not checked, so a new case needs a hit point with
        // another x.
        if (c.hit.x != 0) {
            EXPECT_TRUE(VectorNear(c.hit, hit, 0.05f));
        }
    }
    CVector3 hit, normal;
    ASSERT_TRUE(dranth.RayCast(CVector3(640, 1344, 50), CVector3(2560, 1344, 50), &hit, &normal));
    // With a slope of 2 the normal is (-2, 0, 1) divided by the root of 5, about (-0.89, 0, 0.45).
    EXPECT_LT(normal.x, -0.8f) << "the wall faces -x";
    EXPECT_GT(normal.z, 0.3f);
}

} // namespace
