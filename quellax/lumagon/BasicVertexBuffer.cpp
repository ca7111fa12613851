/*
 * Keeps vertices in one packed block of bytes, where vertex i starts at i times stride_. Create
 * and CopyFrom size the block through Allocate, which also sets the format, stride and counts the
 * other methods rely on, so one of them has to come first. FillFromMesh and SetVertex fill that
 * room, while AddVertex lengthens the block. Elements are reached through Element, whose null
 * answer makes writers skip and readers yield zero. SetVertex and AddVertex do not call Commit;
 * FillFromMesh does so once at its end.
 */
#include "BasicVertexBuffer.h"
#include "quellax/core/Log.h"
#include <cstring>
#include <new>

namespace {

// A null target means the vertex has no such element, so callers can pass on the answer of Element
// unchecked.
void WriteFloats(u8* at, const f32* values, u32 count) {
    if (at) std::memcpy(at, values, count * sizeof(f32));
}

void WriteWord(u8* at, u32 value) {
    if (at) std::memcpy(at, &value, sizeof(value));
}

} // namespace

// Leaves format_ and stride_ alone, so an emptied buffer can still be appended to or created again
// with format 0.
void VBasicVertexBuffer::Clear() {
    vertices_.reset();
    totalBytes_ = 0;
    vertexCount_ = 0;
    triangleCount_ = 0;
}

bool VBasicVertexBuffer::Allocate(u32 triangles, u32 format) {
    Clear();
    if (format == 0) format = format_;
    const u32 stride = static_cast<u32>(SetVertexFormat(format));
    // Worked out in 64 bits because the product can pass 32: 2 triangles of stride 24 take 144
    // bytes, but 60,000,000 take 4,320,000,000.
    const u64 bytes = static_cast<u64>(triangles) * 3u * stride;
    format_ = format;
    stride_ = stride;
    if (bytes > 0xFFFFFFFFu) {
        Log("VBasicVertexBuffer::Create %u triangles do not fit in one buffer", triangles);
        return false;
    }
    // No triangles is a valid, empty buffer: no block at all.
    if (bytes != 0) {
        // Lack of memory becomes a false answer instead of an exception. The counts are still 0 at
        // this point, so Element cannot point into a block that was not obtained.
        vertices_.reset(new (std::nothrow) u8[static_cast<std::size_t>(bytes)]());
        if (!vertices_) return false;
    }
    totalBytes_ = static_cast<u32>(bytes);
    vertexCount_ = triangles * 3u;
    triangleCount_ = triangles;
    return true;
}

bool VBasicVertexBuffer::Create(u32 format) { return Create(0, format); }

bool VBasicVertexBuffer::Create(int triangles, u32 format) {
    if (triangles < 0) {
        Log("VBasicVertexBuffer::Create negative triangle count %d", triangles);
        Clear();
        return false;
    }
    return Allocate(static_cast<u32>(triangles), format);
}

bool VBasicVertexBuffer::CopyFrom(const IVertexBuffer* source) {
    Invalidate();
    Clear();
    if (!source) return false;
    const int triangles = source->GetTriangleCount();
    if (triangles < 0 || !Allocate(static_cast<u32>(triangles), source->GetVertexFormat())) {
        Clear();
        return false;
    }
    if (totalBytes_ != 0) {
        const void* bytes = source->GetData();
        if (!bytes) {
            Clear();
            return false;
        }
        // The length comes from this buffer's own layout, so the source has to hold its vertices
        // packed in the format it reports.
        std::memcpy(vertices_.get(), bytes, totalBytes_);
    }
    return Restore();
}

void VBasicVertexBuffer::FillFromMesh(const CMesh* mesh) {
    if (!mesh) {
        Log("VBasicVertexBuffer::FillFromMesh no mesh");
        return;
    }
    const u32 meshVertices = static_cast<u32>(mesh->vertices.size());
    int vertex = 0;
    for (const MeshTriangle& triangle : mesh->triangles) {
        // The vertex number advances in the loop header, so a skipped corner still uses up its
        // slot and later ones keep their place: triangle 2, corner 1 is vertex 2 x 3 + 1 = 7. Room
        // must exist beforehand, as SetVertex refuses an index past the end.
        for (int corner = 0; corner < 3; ++corner, ++vertex) {
            const u32 index = triangle.indices[corner];
            if (index >= meshVertices) {
                Log("VBasicVertexBuffer::FillFromMesh Vertex index out of bounds! (%d >= %d)", static_cast<int>(index),
                    static_cast<int>(meshVertices));
                continue;
            }
            const MeshVertex& source = mesh->vertices[index];
            const CVector3 position(source.x, source.y, source.z);
            const f32 uv[2] = {triangle.u[corner], triangle.v[corner]};
            SetVertex(vertex, &position, &triangle.normals[corner], 1.0f, triangle.colours[corner], uv);
        }
    }
    Commit();
}

// Each call copies the whole old block into one a stride longer, so long runs are cheaper with
// Create and SetVertex. A failed call leaves the buffer as it was.
void VBasicVertexBuffer::AppendVertex(const CVector3* position, const f32* rhw, u32 colour, const f32 uv[2]) {
    if (stride_ == 0) return;
    const u64 bytes = static_cast<u64>(totalBytes_) + stride_;
    if (bytes > 0xFFFFFFFFu) return;
    std::unique_ptr<u8[]> grown(new (std::nothrow) u8[static_cast<std::size_t>(bytes)]());
    if (!grown) {
        Log("VBasicVertexBuffer::AddVertex out of memory");
        return;
    }
    if (totalBytes_ != 0) std::memcpy(grown.get(), vertices_.get(), totalBytes_);
    vertices_ = std::move(grown);
    totalBytes_ = static_cast<u32>(bytes);
    // The count rises before the writes because Element rejects an index at or beyond it. Only
    // complete triangles count: 7 vertices give 2.
    const u32 index = vertexCount_++;
    triangleCount_ = vertexCount_ / 3;
    if (position) {
        const f32 xyz[3] = {position->x, position->y, position->z};
        WriteFloats(Element(index, kVertexPosition | kVertexTransformed, layout_.position, 12), xyz, 3);
    }
    if (rhw) WriteFloats(Element(index, kVertexTransformed, layout_.rhw, 4), rhw, 1);
    WriteWord(Element(index, kVertexDiffuse, layout_.diffuse, 4), colour);
    if (uv) WriteFloats(Element(index, kVertexTexCoord, layout_.texCoord, 8), uv, 2);
}

void VBasicVertexBuffer::AddVertex(const CVector3* position, f32 rhw, u32 colour, const f32 uv[2]) {
    AppendVertex(position, &rhw, colour, uv);
}

void VBasicVertexBuffer::AddVertex(const CVector3* position, u32 colour, const f32 uv[2]) {
    AppendVertex(position, nullptr, colour, uv);
}

// A null position, normal or uv keeps the old value, while rhw and colour are written whenever the
// format has them. True means the index was in range, even if the format lacks some elements.
bool VBasicVertexBuffer::SetVertex(int index, const CVector3* position, const CVector3* normal, f32 rhw, u32 colour,
                                   const f32 uv[2]) {
    if (stride_ == 0) return false;
    // The cast turns a negative index into a huge one, -1 into 4294967295, so one comparison
    // covers both ends.
    if (static_cast<u32>(index) >= vertexCount_) {
        Log("VBasicVertexBuffer::SetVertex Vertex out of bounds! (%d > %d)", index, static_cast<int>(vertexCount_));
        return false;
    }
    const u32 at = static_cast<u32>(index);
    if (position) {
        const f32 xyz[3] = {position->x, position->y, position->z};
        WriteFloats(Element(at, kVertexPosition | kVertexTransformed, layout_.position, 12), xyz, 3);
    }
    if (normal) {
        const f32 xyz[3] = {normal->x, normal->y, normal->z};
        WriteFloats(Element(at, kVertexNormal, layout_.normal, 12), xyz, 3);
    }
    WriteFloats(Element(at, kVertexTransformed, layout_.rhw, 4), &rhw, 1);
    WriteWord(Element(at, kVertexDiffuse, layout_.diffuse, 4), colour);
    if (uv) WriteFloats(Element(at, kVertexTexCoord, layout_.texCoord, 8), uv, 2);
    return true;
}

int VBasicVertexBuffer::SetVertexFormat(u32 format) {
    return static_cast<int>(LayOutVertex(format == 0 ? format_ : format, layout_));
}

// Either bit of a combined formatBit is enough, which lets plain and transformed positions share
// one path. Vertex 2 with stride 24 and offset 12 starts at byte 2 x 24 + 12 = 60.
u8* VBasicVertexBuffer::Element(u32 index, u32 formatBit, int offset, u32 size) const {
    if (index >= vertexCount_ || (format_ & formatBit) == 0 || offset < 0) return nullptr;
    // The reciprocal w belongs to transformed positions only.
    if (formatBit == kVertexTransformed && (format_ & kVertexPosition)) return nullptr;
    if (static_cast<u32>(offset) + size > stride_) return nullptr;
    return vertices_.get() + static_cast<std::size_t>(index) * stride_ + static_cast<u32>(offset);
}

CVector3* VBasicVertexBuffer::GetPosition(CVector3* out, int index) const {
    if (!out) return out;
    f32 xyz[3] = {0, 0, 0};
    if (const u8* at = Element(static_cast<u32>(index), kVertexPosition | kVertexTransformed, layout_.position, 12))
        std::memcpy(xyz, at, sizeof(xyz));
    *out = CVector3(xyz[0], xyz[1], xyz[2]);
    return out;
}

CVector3* VBasicVertexBuffer::GetNormal(CVector3* out, int index) const {
    if (!out) return out;
    f32 xyz[3] = {0, 0, 0};
    if (const u8* at = Element(static_cast<u32>(index), kVertexNormal, layout_.normal, 12))
        std::memcpy(xyz, at, sizeof(xyz));
    *out = CVector3(xyz[0], xyz[1], xyz[2]);
    return out;
}

f32 VBasicVertexBuffer::GetRHW(int index) const {
    f32 rhw = 0;
    if (const u8* at = Element(static_cast<u32>(index), kVertexTransformed, layout_.rhw, 4))
        std::memcpy(&rhw, at, sizeof(rhw));
    return rhw;
}

u32 VBasicVertexBuffer::GetColour(int index) const {
    u32 colour = 0;
    if (const u8* at = Element(static_cast<u32>(index), kVertexDiffuse, layout_.diffuse, 4))
        std::memcpy(&colour, at, sizeof(colour));
    return colour;
}

f32* VBasicVertexBuffer::GetTexCoord(f32 uv[2], int index) const {
    if (!uv) return uv;
    // Zeroed before the lookup, so the caller's old values do not survive a missing element.
    uv[0] = uv[1] = 0;
    if (const u8* at = Element(static_cast<u32>(index), kVertexTexCoord, layout_.texCoord, 8))
        std::memcpy(uv, at, 2 * sizeof(f32));
    return uv;
}
