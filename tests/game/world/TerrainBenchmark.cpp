// The terrain of the 41 Dranths the loading screen builds (1 to 21 and 51 to 70), from
// made-up maps of walls and corridors:
//   first start: heights, both meshes with normals and shadows, both cache files written;
//   later starts: heights and both meshes read from the cache files;
// beside the raw inflate of the same cached bytes, and with the first start broken down
// into its shadow rays and its cache writing.
//
//   world_terrain_benchmark [ROUNDS]
//
// Each figure is the best of ROUNDS (default 3) timed runs.
#include "Dranth.h"
#include "quellax/core/FileSystem.h"
#include "quellax/graphics/MeshFile.h"
#include "support/Benchmark.h"
#include "support/DranthText.h"
#include "support/FakeWorldHost.h"
#include "support/ScratchFolder.h"
#include <zlib.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::vector<u32> DranthNumbers() {
    std::vector<u32> numbers;
    for (u32 n = 1; n <= 21; ++n) numbers.push_back(n);
    for (u32 n = 51; n <= 70; ++n) numbers.push_back(n);
    return numbers;
}

// Border walls, then blocks of wall scattered by a small generator of its own (the
// game's generator is left to the terrain noise).
std::string MadeUpMap(u32 number) {
    DranthText text;
    text.Row(0, '#').Row(kDranthRows - 1, '#').Column(0, '#').Column(kDranthColumns - 1, '#');
    u32 state = number * 2654435761u;
    for (int block = 0; block < 60; ++block) {
        state = state * 1103515245u + 12345u;
        const s32 c = 2 + static_cast<s32>((state >> 8) % (kDranthColumns - 6));
        const s32 r = 2 + static_cast<s32>((state >> 20) % (kDranthRows - 6));
        for (s32 dc = 0; dc < 3; ++dc)
            for (s32 dr = 0; dr < 2; ++dr) text.Put(c + dc, r + dr, '#');
    }
    return text.Put(5, 5, 'T').Joined();
}

std::string CacheFile(u32 number, char part) {
    char name[64];
    std::snprintf(name, sizeof name, "data\\dranth%u%c.t3d", static_cast<unsigned>(number), part);
    return name;
}

bool RawInflate(const std::string& file, CByteBuffer& target) {
    if (file.size() < 4) return false;
    const u32 length = static_cast<u8>(file[0]) | static_cast<u8>(file[1]) << 8 | static_cast<u8>(file[2]) << 16 |
                       static_cast<u32>(static_cast<u8>(file[3])) << 24;
    target.Truncate(length);
    z_stream z = {};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data() + 4));
    z.avail_in = static_cast<uInt>(file.size() - 4);
    z.next_out = target.GetData();
    z.avail_out = target.GetSize();
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return result == Z_STREAM_END;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    if (rounds < 1) {
        std::printf("usage: world_terrain_benchmark [ROUNDS]\n");
        return 2;
    }
    ScratchFolder folder("terrain_benchmark");
    folder.MakeFolder("data");
    FakeWorldHost host;
    host.appFolder = folder.Path();
    const std::vector<u32> numbers = DranthNumbers();
    std::vector<std::string> maps;
    for (u32 n : numbers) maps.push_back(MadeUpMap(n));
    std::vector<std::unique_ptr<CDranth>> dranths(numbers.size());
    auto buildAll = [&] {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            dranths[i].reset(new CDranth);
            dranths[i]->number = numbers[i];
            dranths[i]->BuildMeshes(nullptr, maps[i]);
        }
    };

    const double firstStart = BestTime(rounds, [&] {
        for (u32 n : numbers) {
            FileSystem::RemoveFile(folder.Path(CacheFile(n, 'a')).c_str());
            FileSystem::RemoveFile(folder.Path(CacheFile(n, 'b')).c_str());
        }
        buildAll();
    });
    size_t triangles = 0, cacheBytes = 0;
    for (const auto& dranth : dranths) triangles += dranth->canyonMesh.triangles.size() + dranth->hillsMesh.triangles.size();
    std::vector<std::string> files;
    for (u32 n : numbers)
        for (char part : {'a', 'b'}) {
            files.push_back(folder.ReadFile(CacheFile(n, part)));
            cacheBytes += files.back().size();
        }

    const double writing = BestTime(rounds, [&] {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            SaveT3D(folder.Path(CacheFile(numbers[i], 'a')).c_str(), dranths[i]->canyonMesh);
            SaveT3D(folder.Path(CacheFile(numbers[i], 'b')).c_str(), dranths[i]->hillsMesh);
        }
    });
    // The shadow pass: one ray per canyon corner towards the sun, as the build casts them.
    u32 rays = 0;
    const double shadows = BestTime(rounds, [&] {
        rays = 0;
        for (const auto& dranth : dranths)
            for (const MeshTriangle& triangle : dranth->canyonMesh.triangles)
                for (u32 index : triangle.indices) {
                    const CVector3 from = dranth->canyonMesh.Position(index) + CVector3(0, 0, 1);
                    CVector3 hit;
                    dranth->RayCast(from, from + CVector3(-6000, 5000, 9000), &hit, nullptr);
                    ++rays;
                }
    });
    const double laterStart = BestTime(rounds, buildAll);
    const double cacheRead = BestTime(rounds, [&] {
        for (u32 n : numbers)
            for (char part : {'a', 'b'}) std::unique_ptr<CMesh>(LoadT3DFile(folder.Path(CacheFile(n, part)).c_str()));
    });
    const double rawInflate = BestTime(rounds, [&] {
        for (const std::string& file : files) {
            CByteBuffer out;
            if (!RawInflate(file, out)) {
                std::printf("a cache file does not inflate\n");
                std::exit(1);
            }
        }
    });

    std::printf("41 Dranths: %u triangles, %u cache bytes\n", static_cast<unsigned>(triangles),
                static_cast<unsigned>(cacheBytes));
    std::printf("first start  %8.1f ms  (target well under 5000 ms)\n", firstStart * 1e3);
    std::printf("  shadow rays  %8.1f ms for %u rays (public RayCast, without the build's ceiling cut)\n", shadows * 1e3,
                rays);
    std::printf("  cache write  %8.1f ms\n", writing * 1e3);
    std::printf("later start  %8.1f ms  (target under 1000 ms)\n", laterStart * 1e3);
    std::printf("  cache read   %8.1f ms | raw inflate %8.1f ms | ratio %.2f\n", cacheRead * 1e3, rawInflate * 1e3,
                cacheRead / rawInflate);
    return 0;
}
