// Writes and reads a terrain-sized mesh through the mesh cache and sets its speed beside
// zlib's own raw deflate and inflate of the same bytes, measured in the same run.
//
//   graphics_mesh_cache_benchmark [ROUNDS]
//
// Each figure is the best of ROUNDS (default 20) timed runs. The ratios are cache time
// over raw zlib time: the write path (stream building, compression and the file) against
// a raw deflate of the finished stream; the read path (file, inflation and parsing)
// against a raw inflate of the compressed bytes.
#include "quellax/core/ByteBuffer.h"
#include "quellax/core/FileSystem.h"
#include "quellax/graphics/MeshFile.h"
#include "support/Benchmark.h"
#include <zlib.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// The canyon of a Dranth: a 64 x 48 grid of 128-unit cells, two triangles per cell.
CMesh TerrainMesh() {
    const int columns = 64, rows = 48;
    CMesh mesh;
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x)
            mesh.AddVertex(x * 128.0f, y * 128.0f, 300.0f * std::sin(x * 0.31f) * std::cos(y * 0.17f));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const u32 a = y * (columns + 1) + x, b = a + 1, c = a + columns + 1, d = c + 1;
            for (int half = 0; half < 2; ++half) {
                MeshTriangle triangle;
                triangle.indices[0] = half ? c : a;
                triangle.indices[1] = b;
                triangle.indices[2] = half ? d : c;
                for (int corner = 0; corner < 3; ++corner) {
                    triangle.colours[corner] = 0xFF000000u | ((x * 4) << 16) | ((y * 5) << 8) | 0x40;
                    triangle.u[corner] = (x + corner * 0.5f) / columns;
                    triangle.v[corner] = (y + half * 0.5f) / rows;
                }
                mesh.AddTriangle(triangle);
            }
        }
    }
    mesh.CheckTriangles();
    return mesh;
}

// The best wall-clock time of rounds runs, in seconds; a failed run ends the program.
double Best(int rounds, const std::function<bool()>& run) {
    return BestTime(rounds, [&] {
        if (!run()) {
            std::printf("a timed run failed\n");
            std::exit(1);
        }
    });
}

bool RawDeflate(const CByteBuffer& source, CByteBuffer& target) {
    z_stream z = {};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    target.Truncate(static_cast<u32>(deflateBound(&z, source.GetSize())));
    z.next_in = source.GetData();
    z.avail_in = source.GetSize();
    z.next_out = target.GetData();
    z.avail_out = target.GetSize();
    const int result = deflate(&z, Z_FINISH);
    target.Truncate(static_cast<u32>(z.total_out));
    deflateEnd(&z);
    return result == Z_STREAM_END;
}

bool RawInflate(const CByteBuffer& source, CByteBuffer& target) {
    z_stream z = {};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = source.GetData();
    z.avail_in = source.GetSize();
    z.next_out = target.GetData();
    z.avail_out = target.GetSize();
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return result == Z_STREAM_END;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    if (rounds < 1) {
        std::printf("usage: graphics_mesh_cache_benchmark [ROUNDS]\n");
        return 2;
    }
    const char* path = "mesh_cache_benchmark.t3d";
    const CMesh mesh = TerrainMesh();
    CByteBuffer stream;
    WriteMeshStream(mesh, stream);
    CByteBuffer compressed;
    RawDeflate(stream, compressed);
    const double megabytes = stream.GetSize() / 1e6;
    std::printf("mesh: %u vertices, %u triangles, stream %u bytes, deflated %u bytes\n",
                static_cast<unsigned>(mesh.vertices.size()), static_cast<unsigned>(mesh.triangles.size()),
                stream.GetSize(), compressed.GetSize());

    const double cacheWrite = Best(rounds, [&] { return SaveT3D(path, mesh); });
    const double rawDeflate = Best(rounds, [&] {
        CByteBuffer out;
        return RawDeflate(stream, out);
    });
    const double cacheRead = Best(rounds, [&] { return std::unique_ptr<CMesh>(LoadT3DFile(path)) != nullptr; });
    const double rawInflate = Best(rounds, [&] {
        CByteBuffer out;
        out.Truncate(stream.GetSize());
        return RawInflate(compressed, out);
    });
    FileSystem::RemoveFile(path);

    std::printf("cache write %8.3f ms %7.1f MB/s | raw deflate %8.3f ms %7.1f MB/s | ratio %.2f\n", cacheWrite * 1e3,
                megabytes / cacheWrite, rawDeflate * 1e3, megabytes / rawDeflate, cacheWrite / rawDeflate);
    std::printf("cache read  %8.3f ms %7.1f MB/s | raw inflate %8.3f ms %7.1f MB/s | ratio %.2f\n", cacheRead * 1e3,
                megabytes / cacheRead, rawInflate * 1e3, megabytes / rawInflate, cacheRead / rawInflate);
    return 0;
}
