/*
 * Tests the part of a vertex buffer that lives in ordinary memory, with no device present. A
 * vertex format sets the byte offsets and stride, Create sizes the storage at three vertices per
 * triangle, and SetVertex, AddVertex, FillFromMesh or CopyFrom then write to it. A format has to
 * be set before any vertex is stored. The getters never fail: an index out of range or an element
 * the format lacks reads as zero. A subclass counts the device calls, so the tests can also check
 * when the memory is handed on.
 */
#include "quellax/lumagon/BasicVertexBuffer.h"
#include "support/CaptureMonitor.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The device-free buffer with the device part counted instead of done.
class CountingVertexBuffer : public VBasicVertexBuffer {
public:
    // There is no renderer behind the buffer, which works because the three methods that concern
    // the device are overridden here.
    CountingVertexBuffer() : VBasicVertexBuffer(nullptr) {}
    void Invalidate() override { ++invalidated; }
    bool Restore() override {
        ++restored;
        return true;
    }
    void Commit() override { ++committed; }
    int invalidated = 0, restored = 0, committed = 0;
};

// The offsets are in bytes from the start of a vertex, and -1 marks an element the format does not
// contain.
struct LayoutCase {
    u32 format;
    u32 stride;
    int position, rhw, normal, diffuse, specular, texCoord;
};

TEST(VertexLayout, OffsetsAndStrideOfTheFormatsInUse) {
    // Elements follow each other without gaps: position 12 bytes, rhw 4, normal 12, each colour 4,
    // texture coordinates 8. For 0x152 that is 12 + 12 + 4 + 8 = 36.
    const LayoutCase cases[] = {
        {0x152, 36, 0, -1, 12, 24, -1, 28}, // lit textured 3D triangles and meshes
        {0x144, 28, 0, 12, -1, 16, -1, 20}, // screen-space textured triangles
        {0x044, 20, 0, 12, -1, 16, -1, -1}, // screen-space lines
        {0x042, 16, 0, -1, -1, 12, -1, -1}, // 3D lines
        {0x006, 12, 0, -1, -1, -1, -1, -1}, // position wins over the transformed position
        {0x1D2, 40, 0, -1, 12, 24, 28, 32}, // with specular
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.format);
        CountingVertexBuffer buffer;
        // SetVertexFormat returns the new stride.
        EXPECT_EQ(static_cast<int>(c.stride), buffer.SetVertexFormat(c.format));
        const VertexLayout& layout = buffer.GetLayout();
        EXPECT_EQ(c.position, layout.position);
        EXPECT_EQ(c.rhw, layout.rhw);
        EXPECT_EQ(c.normal, layout.normal);
        EXPECT_EQ(c.diffuse, layout.diffuse);
        EXPECT_EQ(c.specular, layout.specular);
        EXPECT_EQ(c.texCoord, layout.texCoord);
    }
}

TEST(BasicVertexBuffer, CreateWithoutTrianglesIsAnEmptyBuffer) {
    CountingVertexBuffer buffer;
    // Giving only a format is valid: it is remembered, but no memory is allocated until vertices
    // are added.
    EXPECT_TRUE(buffer.Create(0x152));
    EXPECT_EQ(0, buffer.GetTriangleCount());
    EXPECT_EQ(0, buffer.GetVertexCount());
    EXPECT_EQ(0x152u, buffer.GetVertexFormat());
    EXPECT_EQ(nullptr, buffer.GetData());
    // A negative triangle count is refused and must not leave a negative vertex count behind.
    EXPECT_FALSE(buffer.Create(-1, 0x152));
    EXPECT_EQ(0, buffer.GetVertexCount());
}

TEST(BasicVertexBuffer, VerticesReadBackWhatWasSetAndZeroElsewhere) {
    CountingVertexBuffer buffer;
    ASSERT_TRUE(buffer.Create(2, 0x152));
    EXPECT_EQ(6, buffer.GetVertexCount());
    EXPECT_EQ(36u * 6u, buffer.GetTotalBytes());
    const CVector3 position(1, 2, 3), normal(0, 0, 1);
    const f32 uv[2] = {0.25f, 0.75f};
    // Index 5 is the last of the 6 vertices. The rhw of 1 has no place in this format, so it is
    // dropped and reads back as 0 below.
    EXPECT_TRUE(buffer.SetVertex(5, &position, &normal, 1.0f, 0xFF00FF00, uv));

    CVector3 out;
    buffer.GetPosition(&out, 5);
    EXPECT_EQ(3.0f, out.z);
    buffer.GetNormal(&out, 5);
    EXPECT_EQ(1.0f, out.z);
    EXPECT_EQ(0xFF00FF00u, buffer.GetColour(5));
    f32 read[2];
    buffer.GetTexCoord(read, 5);
    EXPECT_EQ(0.75f, read[1]);
    EXPECT_EQ(0.0f, buffer.GetRHW(5)); // not in this format
    // Vertex 4 was never written, so Create must have cleared the memory.
    EXPECT_EQ(0u, buffer.GetColour(4));

    // Outside the buffer, negative indices included, everything reads as zero.
    for (int index : {6, -1, 1 << 30}) {
        buffer.GetPosition(&out, index);
        EXPECT_EQ(0.0f, out.x);
        EXPECT_EQ(0u, buffer.GetColour(index));
    }
}

TEST(BasicVertexBuffer, SetVertexOutsideTheBufferIsLoggedAndRefused) {
    CaptureMonitor monitor;
    CountingVertexBuffer buffer;
    // One triangle is 3 vertices, so the valid indices are 0 to 2 and 3 is already outside. The
    // log line gives the index and then the vertex count.
    ASSERT_TRUE(buffer.Create(1, 0x42));
    const CVector3 position(1, 1, 1);
    EXPECT_FALSE(buffer.SetVertex(3, &position, nullptr, 1.0f, 0, nullptr));
    EXPECT_FALSE(buffer.SetVertex(-1, &position, nullptr, 1.0f, 0, nullptr));
    EXPECT_EQ((std::vector<std::string>{"VBasicVertexBuffer::SetVertex Vertex out of bounds! (3 > 3)\n",
                                        "VBasicVertexBuffer::SetVertex Vertex out of bounds! (-1 > 3)\n"}),
              monitor.Texts());
    // With neither a format nor vertices, even index 0 is refused.
    CountingVertexBuffer unformatted;
    EXPECT_FALSE(unformatted.SetVertex(0, &position, nullptr, 1.0f, 0, nullptr));
}

TEST(BasicVertexBuffer, AddVertexGrowsTheBufferAndKeepsEarlierVertices) {
    CountingVertexBuffer buffer;
    const CVector3 position(4, 5, 6);
    const f32 uv[2] = {1, 0};
    buffer.AddVertex(&position, 0xFFFFFFFF, uv); // no format yet: nothing happens
    EXPECT_EQ(0, buffer.GetVertexCount());

    ASSERT_TRUE(buffer.Create(0x144));
    for (int i = 0; i < 4; ++i) {
        const CVector3 at(static_cast<f32>(i), 0, 0);
        buffer.AddVertex(&at, 0.5f, 0xFF000000u + static_cast<u32>(i), uv);
    }
    // Triangles are counted only when complete: 4 vertices give 4 / 3 = 1, while the byte total
    // still covers the fourth vertex.
    EXPECT_EQ(4, buffer.GetVertexCount());
    EXPECT_EQ(1, buffer.GetTriangleCount());
    EXPECT_EQ(28u * 4u, buffer.GetTotalBytes());
    CVector3 out;
    // Vertex 2 was added before the last growth, so its value shows that the old contents are
    // carried over.
    buffer.GetPosition(&out, 2);
    EXPECT_EQ(2.0f, out.x);
    EXPECT_EQ(0.5f, buffer.GetRHW(0));
    EXPECT_EQ(0xFF000003u, buffer.GetColour(3));
}

// Vertex i lies at (i, 10 * i), so a position tells which mesh vertex it came from. The second
// triangle names its vertices backwards, 3, 2, 1, to show that the indices are followed and not
// the storage order.
CMesh TwoTriangleMesh() {
    CMesh mesh;
    for (int i = 0; i < 4; ++i) {
        MeshVertex vertex;
        vertex.x = static_cast<f32>(i);
        vertex.y = static_cast<f32>(10 * i);
        mesh.vertices.push_back(vertex);
    }
    MeshTriangle first, second;
    first.colours[0] = 0xFFFF0000;
    first.extraColours[0] = 0xFF123456;
    first.normals[1] = CVector3(0, 1, 0);
    second.indices[0] = 3;
    second.indices[1] = 2;
    second.indices[2] = 1;
    mesh.triangles.push_back(first);
    mesh.triangles.push_back(second);
    return mesh;
}

TEST(BasicVertexBuffer, FillFromMeshCopiesCornersInOrderAndCommits) {
    CountingVertexBuffer buffer;
    CMesh mesh = TwoTriangleMesh();
    ASSERT_TRUE(buffer.Create(2, 0x152));
    buffer.FillFromMesh(&mesh);
    // The whole mesh is handed to the device once, not once per vertex.
    EXPECT_EQ(1, buffer.committed);
    CVector3 out;
    // Buffer vertex 3 is the first corner of the second triangle, whose index is 3, hence (3, 30).
    buffer.GetPosition(&out, 3);
    EXPECT_EQ(3.0f, out.x);
    EXPECT_EQ(30.0f, out.y);
    EXPECT_EQ(0xFFFF0000u, buffer.GetColour(0)); // the corner colour, not the extra one
    buffer.GetNormal(&out, 1);
    EXPECT_EQ(1.0f, out.y);
    f32 uv[2];
    buffer.GetTexCoord(uv, 2); // third corner: (1, 1)
    EXPECT_EQ(1.0f, uv[0]);
    EXPECT_EQ(1.0f, uv[1]);
}

TEST(BasicVertexBuffer, FillFromMeshLogsABadIndexAndLeavesThatVertexZero) {
    CaptureMonitor monitor;
    CountingVertexBuffer buffer;
    CMesh mesh = TwoTriangleMesh();
    // The mesh has vertices 0 to 3, so 4 is one too many. The bad corner is the second of triangle
    // 1, which lands in buffer vertex 1 * 3 + 1 = 4.
    mesh.triangles[1].indices[1] = 4;
    ASSERT_TRUE(buffer.Create(2, 0x152));
    buffer.FillFromMesh(&mesh);
    EXPECT_EQ(std::vector<std::string>{"VBasicVertexBuffer::FillFromMesh Vertex index out of bounds! (4 >= 4)\n"},
              monitor.Texts());
    CVector3 out;
    buffer.GetPosition(&out, 4);
    EXPECT_EQ(0.0f, out.x);
    EXPECT_EQ(0u, buffer.GetColour(4));
    buffer.GetPosition(&out, 5); // the rest of the mesh is filled
    EXPECT_EQ(1.0f, out.x);
}

TEST(BasicVertexBuffer, CopyFromTakesFormatCountsAndBytes) {
    CountingVertexBuffer source, copy;
    CMesh mesh = TwoTriangleMesh();
    ASSERT_TRUE(source.Create(2, 0x152));
    source.FillFromMesh(&mesh);
    // The target starts out larger and in another format, so anything left of its old state would
    // show in the checks below.
    ASSERT_TRUE(copy.Create(5, 0x42));
    EXPECT_TRUE(copy.CopyFrom(&source));
    EXPECT_EQ(0x152u, copy.GetVertexFormat());
    EXPECT_EQ(2, copy.GetTriangleCount());
    EXPECT_EQ(6, copy.GetVertexCount());
    ASSERT_EQ(source.GetTotalBytes(), copy.GetTotalBytes());
    EXPECT_EQ(0, std::memcmp(source.GetData(), copy.GetData(), source.GetTotalBytes()));
    // Its former device buffer no longer fits the new size and format, so it is dropped once and
    // rebuilt once.
    EXPECT_EQ(1, copy.invalidated);
    EXPECT_EQ(1, copy.restored);
}

TEST(BasicVertexBuffer, CopyFromNothingLeavesAConsistentEmptyBuffer) {
    CountingVertexBuffer buffer;
    ASSERT_TRUE(buffer.Create(3, 0x152));
    // Copying from null fails and also empties the target: its three triangles are not kept.
    EXPECT_FALSE(buffer.CopyFrom(nullptr));
    EXPECT_EQ(0, buffer.GetVertexCount());
    EXPECT_EQ(0, buffer.GetTriangleCount());
    EXPECT_EQ(0u, buffer.GetTotalBytes());
    EXPECT_EQ(nullptr, buffer.GetData());
    // The nines show that a failed read writes zero to the output and does not leave it untouched.
    CVector3 out(9, 9, 9);
    buffer.GetPosition(&out, 0);
    EXPECT_EQ(0.0f, out.x);
}

TEST(BasicVertexBuffer, ALaterSmallerFormatNeverReadsBeyondAVertex) {
    // Elements the new format lacks keep their old offsets; they must read as absent.
    CountingVertexBuffer buffer;
    ASSERT_TRUE(buffer.Create(1, 0x152));
    // Vertices are now 16 bytes long. The old texture coordinate offset of 28 lies beyond that,
    // and a normal at 12 would need 24 bytes, so using either would read another vertex's data or
    // run past the end.
    ASSERT_TRUE(buffer.Create(1, 0x042));
    f32 uv[2] = {5, 5};
    buffer.GetTexCoord(uv, 2);
    EXPECT_EQ(0.0f, uv[0]);
    CVector3 normal(5, 5, 5);
    buffer.GetNormal(&normal, 2);
    EXPECT_EQ(0.0f, normal.x);
    // A foreign layout asked for afterwards moves the diffuse offset past the stride.
    buffer.SetVertexFormat(0x152);
    // The colour is now expected at byte 24, but Create laid the vertices out at 16 bytes each, so
    // it reads as absent.
    EXPECT_EQ(0u, buffer.GetColour(2));
    // Null pointers simply skip those elements. The index is in range, so the call succeeds even
    // though the colour has no place to go.
    EXPECT_TRUE(buffer.SetVertex(2, nullptr, nullptr, 1.0f, 0xFFFFFFFF, nullptr));
}

} // namespace
