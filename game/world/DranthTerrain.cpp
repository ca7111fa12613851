// The height grid, the terrain meshes and the ground queries.
//
// Grid point (c, r) stands at (c x cell, r x cell, H(c, r)); cell (c, r) is the square up
// to grid point (c + 1, r + 1), split along the diagonal from (c + 1, r) to (c, r + 1)
// into triangle 1 (c, r), (c + 1, r), (c, r + 1) and triangle 2 (c, r + 1), (c + 1, r),
// (c + 1, r + 1). The meshes and every query use this split, so what is drawn is what
// the rover stands on.
#include "Dranth.h"
#include "GameRand.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/Log.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/graphics/Intersection.h"
#include "quellax/graphics/MeshFile.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Walls stand on grid points at twice the cell size; everything gets up to 22.5 of noise.
const f32 kWallHeight = 256.0f;
const f32 kNoiseStep = 2.5f;
// Triangles with a corner at or above this belong to the hills.
const f32 kHillsThreshold = 192.0f;
// Canyon corners at or below this much of the hills fade into them.
const u32 kFadedWhite = 0x40FFFFFF;
// Shadows are cast towards the sun, from just above each canyon corner.
const CVector3 kSunDirection(-6000.0f, 5000.0f, 9000.0f);
const f32 kShadowLift = 1.0f;
const u32 kShadowGrey = 0x00808080;
// The vertex layout of the terrain buffers: position, normal, colour, one texture set.
const u32 kTerrainVertexFormat = 0x152;
// The ground tests treat a segment as the ray it starts; 200000 times its length reaches
// across any Dranth from anywhere in it.
const f32 kRayReach = 200000.0f;

// The cell a coordinate falls in, truncated toward zero. Coordinates far outside the grid
// (or not numbers) give a cell far outside it rather than an undefined conversion.
s32 CellOf(f32 coordinate, f32 cellSize) {
    const f32 cell = coordinate / cellSize;
    if (!(cell > -1e9f && cell < 1e9f)) return cell > 0 ? 1000000000 : -1000000000;
    return static_cast<s32>(cell);
}

std::string CachePath(u32 number, char part) {
    return WorldHost().AppPath(FormatString("data\\dranth%u%c.t3d", static_cast<unsigned>(number), part));
}

// The four corners of a cell: (c, r), (c + 1, r), (c, r + 1), (c + 1, r + 1). Corners
// outside the grid have its default height.
struct DranthCell {
    DranthCell(const CDranth& dranth, s32 c, s32 r) {
        const f32 x0 = c * dranth.cellSize, x1 = (c + 1) * dranth.cellSize;
        const f32 y0 = r * dranth.cellSize, y1 = (r + 1) * dranth.cellSize;
        const CHeightGrid& grid = dranth.heightGrid;
        corners[0] = CVector3(x0, y0, grid.Get(c, r));
        corners[1] = CVector3(x1, y0, grid.Get(c + 1, r));
        corners[2] = CVector3(x0, y1, grid.Get(c, r + 1));
        corners[3] = CVector3(x1, y1, grid.Get(c + 1, r + 1));
    }
    // Triangle 1, then triangle 2, against the line from p0 through p1; hit gets the point
    // where the line meets the last plane tried, as IntersectRayQuad leaves it.
    bool Intersect(const CVector3& p0, const CVector3& p1, CVector3& hit, CVector3* normal) const {
        return IntersectRayQuad(p0, p1, corners[0], corners[1], corners[2], corners[3], hit, normal);
    }
    CVector3 corners[4];
};

// The ground under a point, worked out from the planes of its cell's two triangles. The
// vertical line through the point counts for triangle 1 when the point lies on or above
// that plane and the line meets it inside the triangle; otherwise the height is that of
// triangle 2's plane, wherever the point is, and the normal that of triangle 2 only when
// the same test holds for it. Computing the planes directly keeps the grid points exact:
// a grid point gives its own height.
struct Ground {
    f32 height;
    CVector3 normal;
};

Ground GroundUnder(const CDranth& dranth, const CVector3& p) {
    const s32 c = CellOf(p.x, dranth.cellSize), r = CellOf(p.y, dranth.cellSize);
    const DranthCell cell(dranth, c, r);
    const CVector3& a = cell.corners[0];
    const CVector3& b = cell.corners[1];
    const CVector3& low = cell.corners[2]; // (c, r + 1)
    const CVector3& d = cell.corners[3];
    // Where the point stands in the cell, 0 to 1 along each axis inside it.
    const f32 fx = (p.x - a.x) / dranth.cellSize, fy = (p.y - a.y) / dranth.cellSize;
    const f32 height1 = a.z + (b.z - a.z) * fx + (low.z - a.z) * fy;
    if (p.z >= height1 && fx >= 0 && fy >= 0 && fx + fy <= 1)
        return {height1, Normalized(Cross(b - a, low - a))};
    const f32 height2 = d.z + (low.z - d.z) * (1 - fx) + (b.z - d.z) * (1 - fy);
    if (p.z >= height2 && fx <= 1 && fy <= 1 && fx + fy >= 1)
        return {height2, Normalized(Cross(b - low, d - low))};
    return {height2, CVector3(0, 0, 1)};
}

} // namespace

void CDranth::BuildHeightGrid(const std::string& text) {
    heightGrid.SetDefault(0.0f);
    heightGrid.wrapX = false;
    heightGrid.wrapY = false;
    heightGrid.Create(kDranthColumns, kDranthRows);
    // One draw of the C library's generator per grid point, in row order, walls or not:
    // the heights must come out as they did when the cached meshes were made.
    for (s32 r = 0; r < kDranthRows; ++r)
        for (s32 c = 0; c < kDranthColumns; ++c) {
            const std::size_t at = static_cast<std::size_t>(r) * kDranthColumns + c;
            f32 h = at < text.size() && text[at] == '#' ? kWallHeight : 0.0f;
            h += static_cast<f32>(GameRand() % 10) * kNoiseStep;
            heightGrid.Set(c, r, h);
        }
}

namespace {

const s32 kVertexColumns = kDranthColumns + 1;
const s32 kVertexRows = kDranthRows + 1;

u32 VertexIndex(s32 c, s32 r) { return static_cast<u32>(r * kVertexColumns + c); }

// Normalises every sum that is not zero; zero sums stay zero.
void NormaliseSums(std::vector<CVector3>& sums) {
    for (CVector3& sum : sums)
        if (sum.Length() > 0.0f) sum = Normalized(sum);
}

void SmoothCorners(CMesh& mesh, const std::vector<CVector3>& sums) {
    for (MeshTriangle& triangle : mesh.triangles)
        for (int corner = 0; corner < 3; ++corner) triangle.normals[corner] = sums[triangle.indices[corner]];
}

} // namespace

void CDranth::GenerateMeshes() {
    canyonMesh = CMesh();
    for (s32 r = 0; r < kVertexRows; ++r)
        for (s32 c = 0; c < kVertexColumns; ++c)
            canyonMesh.AddVertex(c * cellSize, r * cellSize, heightGrid.Get(c, r));
    canyonMesh.ComputeBoundingBox();
    hillsMesh = canyonMesh;

    std::vector<CVector3> canyonSums(canyonMesh.vertices.size()), hillsSums(canyonMesh.vertices.size());
    for (s32 c = 0; c < kDranthColumns; ++c)
        for (s32 r = 0; r < kDranthRows; ++r)
            for (int half = 0; half < 2; ++half) {
                MeshTriangle triangle;
                static const f32 kU[2][3] = {{0, 0, 1}, {1, 0, 1}};
                static const f32 kV[2][3] = {{0, 1, 0}, {0, 1, 1}};
                if (half == 0) {
                    triangle.indices[0] = VertexIndex(c, r);
                    triangle.indices[1] = VertexIndex(c + 1, r);
                    triangle.indices[2] = VertexIndex(c, r + 1);
                } else {
                    triangle.indices[0] = VertexIndex(c, r + 1);
                    triangle.indices[1] = VertexIndex(c + 1, r);
                    triangle.indices[2] = VertexIndex(c + 1, r + 1);
                }
                for (int corner = 0; corner < 3; ++corner) {
                    triangle.u[corner] = kU[half][corner];
                    triangle.v[corner] = kV[half][corner];
                }
                triangle.CheckTriangle(canyonMesh, false);
                const CVector3 faceNormal = triangle.normals[0];

                bool anyLow = false, allLow = true;
                for (int corner = 0; corner < 3; ++corner) {
                    const bool low = canyonMesh.vertices[triangle.indices[corner]].z < kHillsThreshold;
                    anyLow = anyLow || low;
                    allLow = allLow && low;
                }
                if (allLow) {
                    canyonMesh.AddTriangle(triangle);
                    for (u32 index : triangle.indices) canyonSums[index] = canyonSums[index] + faceNormal;
                    continue;
                }
                // Where the floor meets the hills both meshes draw the triangle; the
                // canyon's copy fades out towards the floor's corners.
                for (int corner = 0; corner < 3; ++corner)
                    if (canyonMesh.vertices[triangle.indices[corner]].z < kHillsThreshold)
                        triangle.colours[corner] = kFadedWhite;
                if (anyLow) canyonMesh.AddTriangle(triangle);
                hillsMesh.AddTriangle(triangle);
                for (u32 index : triangle.indices) hillsSums[index] = hillsSums[index] + faceNormal;
            }
    canyonMesh.CheckTriangles();
    hillsMesh.CheckTriangles();
    NormaliseSums(canyonSums);
    NormaliseSums(hillsSums);
    SmoothCorners(canyonMesh, canyonSums);
    SmoothCorners(hillsMesh, hillsSums);

    // The walls never rise above the highest grid point, so a shadow ray can stop looking
    // once it has climbed over that.
    f32 ceiling = 0.0f;
    for (f32 h : heightGrid.cells) ceiling = std::max(ceiling, h);
    for (MeshTriangle& triangle : canyonMesh.triangles)
        for (int corner = 0; corner < 3; ++corner) {
            const CVector3 from = canyonMesh.Position(triangle.indices[corner]) + CVector3(0, 0, kShadowLift);
            CVector3 hit;
            if (CastRay(from, from + kSunDirection, &hit, nullptr, ceiling))
                triangle.colours[corner] = (triangle.colours[corner] & 0xFF000000u) | kShadowGrey;
        }
}

void CDranth::BuildMeshes(IRenderer* renderer, const std::string& text) {
    BuildHeightGrid(text);
    const std::string canyonPath = CachePath(number, 'a'), hillsPath = CachePath(number, 'b');
    // Both meshes come from the cache only when both files are whole; one damaged or
    // missing file would otherwise leave its part of the terrain out for good.
    std::unique_ptr<CMesh> cachedCanyon(LoadT3DFile(canyonPath.c_str()));
    std::unique_ptr<CMesh> cachedHills(cachedCanyon ? LoadT3DFile(hillsPath.c_str()) : nullptr);
    if (cachedCanyon && cachedHills) {
        canyonMesh = std::move(*cachedCanyon);
        hillsMesh = std::move(*cachedHills);
    } else {
        GenerateMeshes();
        Log("Saving Dranth %u...", static_cast<unsigned>(number));
        SaveT3D(canyonPath.c_str(), canyonMesh);
        Log("-done");
        Log("Saving Dranth Hills %u...", static_cast<unsigned>(number));
        SaveT3D(hillsPath.c_str(), hillsMesh);
        Log("-done");
    }
    if (renderer) {
        canyonBuffer = renderer->CreateVertexBufferFromMesh(&canyonMesh, kTerrainVertexFormat);
        hillsBuffer = renderer->CreateVertexBufferFromMesh(&hillsMesh, kTerrainVertexFormat);
    }
}

f32 CDranth::GetHeightAt(const CVector3& position) const {
    return GroundUnder(*this, position).height;
}

CVector3 CDranth::GetGroundNormal(const CVector3& position) const {
    return GroundUnder(*this, position).normal;
}

bool CDranth::RayCast(const CVector3& from, const CVector3& to, CVector3* hit, CVector3* normal) const {
    return CastRay(from, to, hit, normal, std::numeric_limits<f32>::infinity());
}

bool CDranth::CastRay(const CVector3& from, const CVector3& to, CVector3* hit, CVector3* normal, f32 ceiling) const {
    const CVector3 d = to - from;
    const CVector3 reach = from + d * kRayReach;
    s32 c = CellOf(from.x, cellSize), r = CellOf(from.y, cellSize);
    CVector3 point;
    bool found = DranthCell(*this, c, r).Intersect(from, reach, point, normal);
    if (!found) {
        // Walk the cells the ray's ground track crosses, nearest first. A vertical segment
        // has no track: its distances are not numbers and it steps along y off the grid.
        const f32 ddx = std::sqrt(1.0f + d.y * d.y / (d.x * d.x));
        const f32 ddy = std::sqrt(1.0f + d.x * d.x / (d.y * d.y));
        const s32 stepX = d.x >= 0 ? 1 : -1, stepY = d.y >= 0 ? 1 : -1;
        f32 toX = (d.x >= 0 ? (c + 1) * cellSize - from.x : from.x - c * cellSize) * ddx;
        f32 toY = (d.y >= 0 ? (r + 1) * cellSize - from.y : from.y - r * cellSize) * ddy;
        // Height gained per unit of ground track, for the ceiling.
        const f32 track = std::sqrt(d.x * d.x + d.y * d.y);
        const f32 climb = d.z > 0 && track > 0 ? d.z / track : 0.0f;
        while (!found) {
            f32 entered;
            if (toX < toY) {
                c += stepX;
                entered = toX;
                toX += ddx * cellSize;
            } else {
                r += stepY;
                entered = toY;
                toY += ddy * cellSize;
            }
            // The terrain does not wrap: leaving the grid ends the walk.
            if (c < 0 || c >= heightGrid.width || r < 0 || r >= heightGrid.height) return false;
            // A rising ray above every wall meets nothing further on (with a margin far
            // beyond the rounding of the plane tests).
            if (climb > 0 && from.z + entered * climb > ceiling + 1.0f) return false;
            found = DranthCell(*this, c, r).Intersect(from, reach, point, normal);
        }
    }
    if (hit) *hit = point;
    return (point - from).Length() <= d.Length();
}
