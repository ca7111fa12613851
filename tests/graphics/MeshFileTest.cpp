/*
 * Builds mesh chunk streams by hand and through the writer, then checks what the loader, the
 * deflate helpers and the cache file functions make of them. StreamBuilder produces the bytes,
 * Load runs them through LoadT3D, and ReaderCase tables pair each stream with the counts it should
 * give. SampleMesh and ExpectSameMesh serve the round trips, in which a mesh goes through
 * WriteMeshStream or SaveT3D and comes back equal. LoadT3D keeps what it could read from a damaged
 * stream, while LoadT3DFile returns null for a cache file that is cut, garbled or lacks its
 * version or end chunk.
 */
#include "quellax/core/MemoryStream.h"
#include "quellax/graphics/Compression.h"
#include "quellax/graphics/MeshFile.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds chunk streams byte by byte, little-endian.
class StreamBuilder {
public:
    StreamBuilder& U16(u16 v) { return Byte(v & 0xFF).Byte(v >> 8); }
    StreamBuilder& U32(u32 v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // Goes through the bit pattern, so the float reaches the stream unrounded and in the same byte
    // order as the integers.
    StreamBuilder& F32(f32 v) {
        u32 bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    // Keeps just the low eight bits, which lets U16 pass v >> 8 without masking it again.
    StreamBuilder& Byte(u32 v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    // A chunk header whose length covers what the next calls append, up to Close.
    StreamBuilder& Open(u16 id) {
        // The length is not known yet, so its place is remembered and filled with 0 until Close
        // patches it.
        U16(id);
        open_ = bytes.size();
        return U32(0);
    }
    StreamBuilder& Close() {
        // The length counts the payload alone, without the id or the length field itself. For a
        // version chunk at the start of a stream open_ is 2 and the size 10, so the length is 10 -
        // 2 - 4 = 4.
        const u32 length = static_cast<u32>(bytes.size() - open_ - 4);
        for (int i = 0; i < 4; ++i) bytes[open_ + i] = static_cast<char>(length >> (8 * i));
        return *this;
    }
    StreamBuilder& Chunk(u16 id) { return Open(id).Close(); }
    StreamBuilder& Version() { return Open(kMeshChunkVersion).U32(2).Close(); }
    // A unit triangle at the origin: three vertices, one triangle.
    StreamBuilder& Triangle() {
        Open(kMeshChunkVertices).U32(3);
        for (f32 x : {0.0f, 1.0f, 0.0f}) F32(x).F32(x == 0 ? 0.0f : 0.0f).F32(0);
        Close();
        // After the count of 1 come the vertex numbers, which start at 1, and then the flags. The
        // reader turns 1, 2, 3 into the indices 0, 1, 2.
        return Open(kMeshChunkTriangles).U32(1).U32(1).U32(2).U32(3).U32(7).Close();
    }

    std::string bytes;

private:
    // Offset of the length field of the chunk opened last. There is one such offset, so chunks
    // cannot nest: a second Open before Close would leave the first length at 0.
    std::size_t open_ = 0;
};

// LoadT3D hands over a mesh the caller must delete; the unique_ptr frees it even when an assertion
// ends the test early.
std::unique_ptr<CMesh> Load(const std::string& bytes) {
    CMemoryStream stream(bytes.data(), static_cast<u32>(bytes.size()), 1);
    return std::unique_ptr<CMesh>(LoadT3D(stream));
}

// Passes the size explicitly, as the streams are full of zero bytes that would otherwise end the
// string.
std::string Bytes(const CByteBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

CByteBuffer Buffer(const std::string& bytes) { return CByteBuffer(bytes.data(), static_cast<u32>(bytes.size())); }

// A small mesh in which every field the stream carries has a value of its own.
CMesh SampleMesh() {
    CMesh mesh;
    for (int i = 0; i < 5; ++i) mesh.AddVertex(i * 1.5f, -i * 0.25f, i * i + 0.125f);
    for (u32 t = 0; t < 3; ++t) {
        MeshTriangle triangle;
        for (u32 c = 0; c < 3; ++c) {
            // t + c is at most 4, so the three triangles between them use each of the five
            // vertices and no index leaves the range.
            triangle.indices[c] = (t + c) % 5;
            // Triangle and corner sit in separate bytes, so a swapped corner or triangle shows in
            // the value: t = 1, c = 2 gives 0xFF01025A.
            triangle.colours[c] = 0xFF000000u | (t << 16) | (c << 8) | 0x5A;
            triangle.u[c] = t * 0.5f + c;
            triangle.v[c] = -(t * 0.25f) - c;
            triangle.normals[c] = CVector3(t + 0.5f, c - 0.5f, 1.0f / (t + c + 1));
        }
        // The top bit is set so that a flags field cut or sign-changed on the way would be
        // noticed.
        triangle.flags = 0x80000001u + t;
        mesh.AddTriangle(triangle);
    }
    return mesh;
}

void ExpectSameMesh(const CMesh& expected, const CMesh& actual) {
    // The loops below index both meshes with the expected sizes, so a difference has to stop here.
    // ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_EQ(expected.vertices.size(), actual.vertices.size());
    ASSERT_EQ(expected.triangles.size(), actual.triangles.size());
    for (std::size_t i = 0; i < expected.vertices.size(); ++i) {
        EXPECT_EQ(expected.vertices[i].x, actual.vertices[i].x);
        EXPECT_EQ(expected.vertices[i].y, actual.vertices[i].y);
        EXPECT_EQ(expected.vertices[i].z, actual.vertices[i].z);
        // A vertex takes 12 bytes in the stream, its three coordinates, so reserved has no stored
        // value and must come out as 0.
        EXPECT_EQ(0u, actual.vertices[i].reserved);
    }
    for (std::size_t t = 0; t < expected.triangles.size(); ++t) {
        const MeshTriangle &e = expected.triangles[t], &a = actual.triangles[t];
        EXPECT_EQ(e.flags, a.flags);
        for (u32 c = 0; c < 3; ++c) {
            EXPECT_EQ(e.indices[c], a.indices[c]) << t << "/" << c;
            EXPECT_EQ(e.colours[c], a.colours[c]) << t << "/" << c;
            EXPECT_EQ(e.u[c], a.u[c]) << t << "/" << c;
            EXPECT_EQ(e.v[c], a.v[c]) << t << "/" << c;
            EXPECT_EQ(e.normals[c].x, a.normals[c].x) << t << "/" << c;
            EXPECT_EQ(e.normals[c].y, a.normals[c].y) << t << "/" << c;
            EXPECT_EQ(e.normals[c].z, a.normals[c].z) << t << "/" << c;
        }
    }
}

// The ids of a well-formed chunk stream, in order.
std::vector<u16> ChunkIds(const std::string& bytes) {
    std::vector<u16> ids;
    std::size_t at = 0;
    // A header is 6 bytes, a 16-bit id and a 32-bit length; a shorter tail is not taken for a
    // chunk.
    while (at + 6 <= bytes.size()) {
        const u8* p = reinterpret_cast<const u8*>(bytes.data()) + at;
        ids.push_back(static_cast<u16>(p[0] | (p[1] << 8)));
        // The length leaves out the header, hence the extra 6: the version chunk at 0 has length
        // 4, and the next chunk starts at 10.
        at += 6 + (u32(p[2]) | (u32(p[3]) << 8) | (u32(p[4]) << 16) | (u32(p[5]) << 24));
    }
    return ids;
}

TEST(MeshStream, OneTriangleGivesTheChunksInOrder) {
    CMesh mesh;
    mesh.AddVertex(0, 0, 0);
    mesh.AddVertex(1, 0, 0);
    mesh.AddVertex(0, 1, 0);
    mesh.AddTriangle(MeshTriangle());
    CByteBuffer stream;
    ASSERT_TRUE(WriteMeshStream(mesh, stream));
    const std::vector<u16> expected = {0xABCD, 0xA000, 0xA200, 0xA300, 0xF006, 0xF012, 0xF004, 0xFFFF};
    EXPECT_EQ(expected, ChunkIds(Bytes(stream)));
    // Version, mesh header, vertices, triangles, then 102 bytes for the one triangle's attributes,
    // and the end header. The 102 are 22 for colours, 34 for texture coordinates and 46 for
    // normals: each a 6-byte header, a triangle number and 3, 6 or 9 four-byte values.
    EXPECT_EQ(10u + 6 + (10 + 36) + (10 + 16) + 102 + 6, stream.GetSize());
    // The triangle's vertex numbers count from 1.
    const std::string bytes = Bytes(stream);
    // Skips the version chunk and mesh header (16), the vertex chunk (46) and the triangle chunk's
    // header and count (10). The default indices 0, 1, 2 appear as 1, 2, 3.
    EXPECT_EQ(std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0", 12), bytes.substr(16 + 46 + 10, 12));

    ScratchFolder folder("mesh_stream_one");
    CaptureMonitor monitor;
    ASSERT_TRUE(SaveT3D(folder.Path("one.t3d").c_str(), mesh));
    EXPECT_EQ(std::vector<std::string>{"Write 1 Faces\n"}, monitor.Texts());
}

TEST(MeshStream, WrittenAndReadBackIsTheSameMesh) {
    const CMesh mesh = SampleMesh();
    CByteBuffer stream;
    ASSERT_TRUE(WriteMeshStream(mesh, stream));
    const std::unique_ptr<CMesh> read = Load(Bytes(stream));
    ASSERT_TRUE(read);
    ExpectSameMesh(mesh, *read);
}

TEST(MeshStream, LoadClosesTheStreamAndRefusesAClosedOne) {
    CMemoryStream closed;
    // A stream that is not open gives null, whereas an open one with unusable content gives an
    // empty mesh, as the tables below show.
    EXPECT_EQ(nullptr, LoadT3D(closed));
    StreamBuilder b;
    b.Version().Chunk(kMeshChunkEnd);
    CMemoryStream stream(b.bytes.data(), static_cast<u32>(b.bytes.size()), 1);
    delete LoadT3D(stream);
    // LoadT3D closes the stream itself, so a caller cannot go on reading from it after the mesh.
    EXPECT_FALSE(stream.IsOpen());
}

struct ReaderCase {
    const char* what;
    std::string bytes;
    u32 vertices, triangles;
    // Null when the counts say enough. It runs after both counts have matched, so it may index the
    // vertices and triangles it expects; being a plain function pointer, it takes lambdas without
    // captures only.
    void (*check)(const CMesh&);
};

TEST(MeshStream, ReaderTable) {
    const auto colourChunks = [] {
        StreamBuilder b;
        b.Version().Chunk(kMeshChunkMesh).Triangle();
        // Triangle number 1, then three bytes for each corner, the first going to bits 16 to 23.
        // 0x12, 0x34, 0x56 becomes 0xFF123456, with the top byte filled in by the reader.
        b.Open(kMeshChunkRGB).U32(1).Byte(0x12).Byte(0x34).Byte(0x56).Byte(1).Byte(2).Byte(3).Byte(0xFF).Byte(0).Byte(0x80).Close();
        b.Open(kMeshChunkExtraColours).U32(1).U32(0x11111111).U32(0x22222222).U32(0x33333333).Close();
        return b.Chunk(kMeshChunkEnd).bytes;
    };
    const auto skippedChunks = [] {
        StreamBuilder b;
        b.Version().Chunk(kMeshChunkMesh);
        b.Open(kMeshChunkInfo).U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(7).Close();
        b.Open(kMeshChunkName).U32(0).U32(0).U32(4).Byte('r').Byte('o').Byte('c').Byte('k').Close();
        b.Triangle();
        // The payload is all ones, so a reader that failed to skip it would take it for a header
        // with an enormous length.
        b.Open(0x1234).U32(0xFFFFFFFF).U32(0xFFFFFFFF).Close();
        b.Open(kMeshChunkUnused).U32(1).U32(2).Close();
        // Comes after the skipped chunks on purpose: its values arrive only if each skip landed on
        // the next header. The first float ends up in u[0] and the last, 5.5, in v[2]; the name
        // behind them is passed over.
        b.Open(kMeshChunkNamedUV).U32(1);
        for (int i = 0; i < 6; ++i) b.F32(0.5f + i);
        b.U32(3).Byte('s').Byte('k').Byte('y').Close();
        return b.Chunk(kMeshChunkEnd).bytes;
    };
    // LoadT3D accepts a missing end chunk. The cache loader does not, see DamagedFilesAreMisses.
    const auto noEnd = [] {
        StreamBuilder b;
        b.Version().Chunk(kMeshChunkMesh).Triangle();
        return b.bytes;
    };
    const auto notFirst = [] {
        StreamBuilder b;
        b.Chunk(kMeshChunkMesh).Version().Triangle().Chunk(kMeshChunkEnd);
        return b.bytes;
    };
    const auto emptyChunks = [] {
        StreamBuilder b;
        // These chunks lack even the count or triangle number they normally begin with. The reader
        // must not fetch it from the following chunk, or the real triangle after them would be
        // lost.
        b.Version().Chunk(kMeshChunkVertices).Chunk(kMeshChunkTriangles).Triangle().Chunk(kMeshChunkUV);
        return b.Chunk(kMeshChunkNormals).Chunk(kMeshChunkEnd).bytes;
    };
    const auto afterEnd = [] {
        StreamBuilder b;
        b.Version().Chunk(kMeshChunkEnd).Triangle();
        return b.bytes;
    };
    // The last two entries hold two bytes and one byte, less than a header. They still give an
    // empty mesh and not null.
    const ReaderCase cases[] = {
        {"corner colours from RGB bytes, unused colours", colourChunks(), 3, 1,
         [](const CMesh& m) {
             EXPECT_EQ(0xFF123456u, m.triangles[0].colours[0]);
             EXPECT_EQ(0xFF010203u, m.triangles[0].colours[1]);
             EXPECT_EQ(0xFFFF0080u, m.triangles[0].colours[2]);
             EXPECT_EQ(0x22222222u, m.triangles[0].extraColours[1]);
         }},
        {"ignored and unknown chunks are skipped by their length", skippedChunks(), 3, 1,
         [](const CMesh& m) {
             EXPECT_EQ(0u, m.triangles[0].indices[0]);
             EXPECT_EQ(7u, m.triangles[0].flags);
             EXPECT_EQ(0.5f, m.triangles[0].u[0]);
             EXPECT_EQ(5.5f, m.triangles[0].v[2]);
         }},
        {"no end chunk keeps what was read", noEnd(), 3, 1, nullptr},
        {"a stream not opening with the version chunk is empty", notFirst(), 0, 0, nullptr},
        {"nothing after the end chunk", afterEnd(), 0, 0, nullptr},
        {"chunks without data", emptyChunks(), 3, 1, nullptr},
        {"a lone version id", std::string("\xCD\xAB", 2), 0, 0, nullptr},
        {"empty", std::string(1, '\0'), 0, 0, nullptr},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CMesh> mesh = Load(c.bytes);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(c.vertices, mesh->vertices.size());
        // Stops before the check, which would index triangles that are not there.
        ASSERT_EQ(c.triangles, mesh->triangles.size());
        if (c.check) c.check(*mesh);
    }
}

TEST(MeshStream, DamagedStreamsStayWithinTheirBytes) {
    const auto counts = [] {
        StreamBuilder b;
        b.Version();
        // Vertex and triangle counts far beyond their chunks: only the records present count.
        b.Open(kMeshChunkVertices).U32(0x40000000).F32(1).F32(2).F32(3).F32(9).Close();
        // One whole 16-byte record follows the count, then four spare bytes, so one triangle is
        // read. Its third vertex number, 0, becomes 0xFFFFFFFF when 1 is subtracted. The vertex
        // count above is chosen so that times 12 it is 0 in 32 bits.
        b.Open(kMeshChunkTriangles).U32(0xFFFFFFFF).U32(1).U32(1).U32(0).U32(5).U32(99).Close();
        return b.Chunk(kMeshChunkEnd).bytes;
    };
    const auto badNumbers = [] {
        StreamBuilder b;
        // This gives three vertices and triangle 1. The second triangle chunk adds to it, so two
        // triangles exist when the attribute chunks below are read.
        b.Version().Triangle();
        // Vertex numbers 0 and past the end are kept, as indices no user follows.
        b.Open(kMeshChunkTriangles).U32(1).U32(0).U32(4).U32(0xFFFFFFFF).U32(0).Close();
        // With two triangles the valid numbers are 1 and 2. These are one below, one above and the
        // largest possible, and both triangles must keep their default colours, normals and
        // texture coordinates.
        for (u32 k : {0u, 3u, 0xFFFFFFFFu}) {
            b.Open(kMeshChunkColours).U32(k).U32(1).U32(2).U32(3).Close();
            b.Open(kMeshChunkNormals).U32(k);
            for (int i = 0; i < 9; ++i) b.F32(9);
            b.Close();
        }
        // Chunks shorter than their record.
        b.Open(kMeshChunkColours).U32(1).U32(5).Close();
        b.Open(kMeshChunkUV).U32(1).F32(5).Close();
        return b.Chunk(kMeshChunkEnd).bytes;
    };
    const auto wrapping = [] {
        StreamBuilder b;
        b.Version().Triangle();
        // position + 6 + length wraps to the start of this chunk in 32 bits.
        const u32 at = static_cast<u32>(b.bytes.size());
        // Here at is 82, so the length is 0xFFFFFFA8 and 82 + 6 + length is exactly 2^32, offset 0
        // in 32 bits. Following it would read the same triangle again; the expected count of 1
        // shows it is not followed.
        b.U16(0x1234).U32(0u - 6 - at);
        return b.Chunk(kMeshChunkEnd).bytes;
    };
    const auto pastTheEnd = [] {
        StreamBuilder b;
        b.Version().Triangle();
        // States 1000 bytes but has 8, the count and a single float. No complete vertex is
        // present, so the three earlier ones remain.
        b.U16(kMeshChunkVertices).U32(1000).U32(80).F32(1);
        return b.bytes;
    };
    const auto backwards = [] {
        StreamBuilder b;
        b.Version().Triangle();
        b.U16(0x1234).U32(0xFFFFFFFA); // exactly back onto itself
        return b.bytes;
    };
    const ReaderCase cases[] = {
        {"counts beyond their chunk", counts(), 1, 1,
         [](const CMesh& m) {
             EXPECT_EQ(3.0f, m.vertices[0].z);
             EXPECT_EQ(0xFFFFFFFFu, m.triangles[0].indices[2]);
         }},
        {"triangle and vertex numbers out of range", badNumbers(), 3, 2,
         [](const CMesh& m) {
             EXPECT_EQ(0xFFFFFFFFu, m.triangles[1].indices[0]);
             EXPECT_EQ(3u, m.triangles[1].indices[1]);
             EXPECT_EQ(0xFFFFFFFEu, m.triangles[1].indices[2]);
             for (const MeshTriangle& t : m.triangles) {
                 EXPECT_EQ(0xFFFFFFFFu, t.colours[0]);
                 EXPECT_EQ(0.0f, t.normals[0].x);
                 EXPECT_EQ(1.0f, t.u[1]);
             }
         }},
        {"a length that wraps", wrapping(), 3, 1, nullptr},
        {"a chunk running past the end", pastTheEnd(), 3, 1, nullptr},
        {"a length that turns back", backwards(), 3, 1, nullptr},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CMesh> mesh = Load(c.bytes);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(c.vertices, mesh->vertices.size());
        ASSERT_EQ(c.triangles, mesh->triangles.size());
        if (c.check) c.check(*mesh);
    }
}

// Bytes that deflate cannot shrink.
std::string Noise(std::size_t size) {
    std::string bytes(size, '\0');
    // A xorshift generator with a fixed start, so each run sees the same bytes and a shorter noise
    // is the beginning of a longer one. The state must not start at 0, where it would stay.
    u32 state = 0x12345678;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

TEST(Compression, RoundTripsAndGrowsATargetThatIsTooSmall) {
    CByteBuffer target(Buffer("keep"));
    EXPECT_TRUE(Compress(CByteBuffer(), target));
    // An empty source counts as success and leaves the target as it was.
    EXPECT_EQ("keep", Bytes(target));

    const struct {
        const char* what;
        std::string source;
        // Size of the target before Compress. Noise comes out slightly larger than it went in, so
        // even a target of the source's size has to grow.
        u32 targetSize;
    } cases[] = {
        {"text into a target of its size", std::string(5000, 'a') + "mesh" + std::string(3000, 'b'), 8004},
        {"noise into a target of its size", Noise(200000), 200000},
        {"noise into an empty target", Noise(70000), 0},
        {"one byte", "x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CByteBuffer compressed;
        compressed.Truncate(c.targetSize);
        ASSERT_TRUE(Compress(Buffer(c.source), compressed));
        CByteBuffer restored;
        // Uncompress fills the size the target already has, so the caller must know the original
        // length beforehand.
        restored.Truncate(static_cast<u32>(c.source.size()));
        ASSERT_TRUE(Uncompress(compressed, restored));
        // Compared inside EXPECT_TRUE, which keeps a failure from printing up to 200000 bytes.
        EXPECT_TRUE(Bytes(restored) == c.source);
    }
}

TEST(Compression, UncompressReportsShortInputAndCutsAtTheStreamEnd) {
    const std::string source = Noise(150000);
    CByteBuffer compressed;
    compressed.Truncate(static_cast<u32>(source.size()));
    ASSERT_TRUE(Compress(Buffer(source), compressed));

    // A target larger than the data: the stream's end decides, the target is cut to it.
    CByteBuffer larger;
    larger.Truncate(static_cast<u32>(source.size()) + 100);
    ASSERT_TRUE(Uncompress(compressed, larger));
    EXPECT_EQ(source.size(), larger.GetSize());
    // A smaller one holds the first bytes.
    CByteBuffer smaller;
    smaller.Truncate(1000);
    ASSERT_TRUE(Uncompress(compressed, smaller));
    EXPECT_TRUE(Bytes(smaller) == source.substr(0, 1000));

    // Input cut short, or not deflate at all.
    CaptureMonitor monitor;
    CByteBuffer truncated(compressed.GetData(), compressed.GetSize() / 2), target;
    target.Truncate(static_cast<u32>(source.size()));
    EXPECT_FALSE(Uncompress(truncated, target));
    // Input that runs out before the target is full reports -5, input that is not deflate reports
    // -3.
    EXPECT_EQ(std::vector<std::string>{"inflate error -5\n"}, monitor.Texts());
    monitor.Clear();
    // The low three bits of 0xFF announce a last block of type 3, which deflate reserves, so the
    // very first byte is refused.
    EXPECT_FALSE(Uncompress(Buffer(std::string(64, '\xFF')), target));
    ASSERT_EQ(1u, monitor.Texts().size());
    // Position 0 means the text begins with this; what follows the code is left open.
    EXPECT_EQ(0u, monitor.Texts()[0].find("inflate error -3"));
}

TEST(MeshCache, FileRoundTrip) {
    ScratchFolder folder("mesh_cache_round_trip");
    const std::string path = folder.Path("dranth1a.t3d");
    const CMesh mesh = SampleMesh();
    ASSERT_TRUE(SaveT3D(path.c_str(), mesh));
    // The file is the stream's length, then raw deflate of exactly the written stream.
    CByteBuffer stream;
    WriteMeshStream(mesh, stream);
    const std::string file = folder.ReadFile("dranth1a.t3d");
    ASSERT_GT(file.size(), 4u);
    // The u8 casts come first because char may be signed: a byte of 0x90 would otherwise widen to
    // 0xFFFFFF90 and spoil the sum.
    EXPECT_EQ(stream.GetSize(), u32(u8(file[0])) | u32(u8(file[1])) << 8 | u32(u8(file[2])) << 16 |
                                    u32(u8(file[3])) << 24);
    CByteBuffer inflated;
    inflated.Truncate(stream.GetSize());
    ASSERT_TRUE(Uncompress(Buffer(file.substr(4)), inflated));
    EXPECT_TRUE(Bytes(inflated) == Bytes(stream));

    const std::unique_ptr<CMesh> read(LoadT3DFile(path.c_str()));
    ASSERT_TRUE(read);
    ExpectSameMesh(mesh, *read);
    EXPECT_FALSE(SaveT3D(folder.Path("missing\\dranth1a.t3d").c_str(), mesh));
}

TEST(MeshCache, LargeMeshesCrossEveryReadingStep) {
    // Values that hardly compress, so that both the compressed data and the triangle chunk
    // are larger than the reader's steps.
    CMesh mesh;
    const std::string noise = Noise(4 * 4000);
    auto value = [&](std::size_t i) {
        u32 bits;
        std::memcpy(&bits, noise.data() + 4 * (i % 4000), 4);
        // Built from an integer of at most 99999, so the result is finite. Raw random bits could
        // be a NaN, which never equals itself and would fail ExpectSameMesh.
        return static_cast<f32>(bits % 100000) / 7.0f;
    };
    for (u32 i = 0; i < 3000; ++i) mesh.AddVertex(value(i), value(i + 1), value(i + 2));
    for (u32 t = 0; t < 5000; ++t) {
        MeshTriangle triangle;
        for (u32 c = 0; c < 3; ++c) {
            // Multiplying by 7 roughly undoes the division in value, and the remainder keeps the
            // index below the 3000 vertices.
            triangle.indices[c] = static_cast<u32>(value(t + c) * 7) % 3000;
            triangle.u[c] = value(t * 3 + c);
            triangle.colours[c] = static_cast<u32>(value(t + 7 * c) * 1000);
            triangle.normals[c] = CVector3(value(t), value(t + c), value(c));
        }
        triangle.flags = t;
        mesh.AddTriangle(triangle);
    }
    ScratchFolder folder("mesh_cache_large");
    const std::string path = folder.Path("dranth2b.t3d");
    ASSERT_TRUE(SaveT3D(path.c_str(), mesh));
    // Guards the test's own purpose: values that compressed below 196608 bytes would no longer
    // cross several steps.
    ASSERT_GT(folder.ReadFile("dranth2b.t3d").size(), 3u * 0x10000);
    const std::unique_ptr<CMesh> read(LoadT3DFile(path.c_str()));
    ASSERT_TRUE(read);
    ExpectSameMesh(mesh, *read);
}

std::string CacheFile(u32 length, const std::string& compressed) {
    // The length is taken as given and not derived from the data, so a test can state a wrong one.
    return StreamBuilder().U32(length).bytes + compressed;
}

std::string Deflated(const std::string& bytes) {
    CByteBuffer out;
    out.Truncate(static_cast<u32>(bytes.size()));
    Compress(Buffer(bytes), out);
    return Bytes(out);
}

TEST(MeshCache, DamagedFilesAreMisses) {
    CByteBuffer goodStream;
    WriteMeshStream(SampleMesh(), goodStream);
    const std::string good = Bytes(goodStream);
    const std::string deflated = Deflated(good);
    const u32 length = static_cast<u32>(good.size());
    // LoadT3D reads such a stream without complaint; as a cache file it has to be a miss.
    StreamBuilder unended;
    unended.Version().Triangle();
    StreamBuilder wrong;
    wrong.Chunk(kMeshChunkMesh).Chunk(kMeshChunkEnd);

    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty file", ""},
        {"three bytes", "\x10\0\0"},
        {"a length of 0 and nothing else", CacheFile(0, "")},
        {"truncated deflate", CacheFile(length, deflated.substr(0, deflated.size() / 2))},
        {"a length of 4 GiB", CacheFile(0xFFFFFFFF, deflated)},
        {"a length above the cache limit", CacheFile(kMeshCacheLimit + 1, Deflated(std::string(kMeshCacheLimit + 1, 0)))},
        {"a length beyond what the data could inflate to", CacheFile(1 << 20, "\x03\0")},
        {"a length longer than the stream", CacheFile(length + 1, deflated)},
        {"garbage", CacheFile(length, std::string(300, '\x5A'))},
        {"a stream without its end", CacheFile(static_cast<u32>(unended.bytes.size()), Deflated(unended.bytes))},
        {"a stream without its version", CacheFile(static_cast<u32>(wrong.bytes.size()), Deflated(wrong.bytes))},
    };
    ScratchFolder folder("mesh_cache_damaged");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.WriteFile("cache.t3d", c.file);
        const std::unique_ptr<CMesh> mesh(LoadT3DFile(folder.Path("cache.t3d").c_str()));
        EXPECT_FALSE(mesh);
    }
    EXPECT_EQ(nullptr, LoadT3DFile(folder.Path("absent.t3d").c_str()));

    // A shorter stated length than the stream holds reads the part it states, which must
    // still close properly: here it does not.
    folder.WriteFile("cache.t3d", CacheFile(length - 6, deflated));
    EXPECT_EQ(nullptr, LoadT3DFile(folder.Path("cache.t3d").c_str()));
    // The same data with its true length loads, so the miss above came from the length alone.
    folder.WriteFile("cache.t3d", CacheFile(length, deflated));
    EXPECT_NE(nullptr, std::unique_ptr<CMesh>(LoadT3DFile(folder.Path("cache.t3d").c_str())).get());
    // Chunks without data, first in the stream and last, are no damage.
    StreamBuilder empty;
    // The first chunk after the version and the last before the end have length 0, as has the
    // unknown one between them, so headers follow each other directly.
    empty.Version().Chunk(kMeshChunkVertices).Chunk(0x4242).Chunk(kMeshChunkUV).Chunk(kMeshChunkEnd);
    folder.WriteFile("cache.t3d", CacheFile(static_cast<u32>(empty.bytes.size()), Deflated(empty.bytes)));
    EXPECT_NE(nullptr, std::unique_ptr<CMesh>(LoadT3DFile(folder.Path("cache.t3d").c_str())).get());
}

} // namespace
