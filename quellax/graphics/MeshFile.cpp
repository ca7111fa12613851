#include "MeshFile.h"
#include "Compression.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include <zlib.h>
#include <cstring>
#include <new>
#include <vector>

namespace {

const u32 kChunkHeaderSize = 6;
const u32 kStreamVersion = 2;
// Where the chunk after the version chunk starts: its length field is not consulted.
const u32 kFirstChunkOffset = 10;
// Raw deflate never expands data by more than this factor.
const u64 kMaxInflateRatio = 1032;

// Record sizes inside the chunks.
const u32 kVertexRecord = 12;
const u32 kTriangleRecord = 16;
const u32 kUVRecord = 4 + 6 * 4;
const u32 kRGBRecord = 4 + 3 * 3;
const u32 kColourRecord = 4 + 3 * 4;
const u32 kNormalRecord = 4 + 9 * 4;

u16 LoadU16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }
u32 LoadU32(const u8* p) { return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24); }
f32 LoadF32(const u8* p) {
    const u32 bits = LoadU32(p);
    f32 value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Fills bytes that have already been sized.
class ChunkWriter {
public:
    explicit ChunkWriter(u8* at) : at_(at) {}

    void Chunk(u16 id, u32 length) {
        U16(id);
        U32(length);
    }
    void U16(u16 value) {
        *at_++ = static_cast<u8>(value);
        *at_++ = static_cast<u8>(value >> 8);
    }
    void U32(u32 value) {
        for (int shift = 0; shift < 32; shift += 8) *at_++ = static_cast<u8>(value >> shift);
    }
    void F32(f32 value) {
        u32 bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }

private:
    u8* at_;
};

// The triangle a per-triangle chunk names by its 1-based number, or null.
MeshTriangle* NamedTriangle(CMesh& mesh, const u8* record) {
    const u32 k = LoadU32(record);
    return k >= 1 && k <= mesh.triangles.size() ? &mesh.triangles[k - 1] : nullptr;
}

// Appends the vertices or triangles of one chunk. A count beyond the chunk reads only the
// records that are there.
void ReadRecords(u16 id, const u8* data, u32 length, CMesh& mesh) {
    if (length < 4) return;
    const u32 recordSize = id == kMeshChunkVertices ? kVertexRecord : kTriangleRecord;
    u32 count = LoadU32(data);
    if (count > (length - 4) / recordSize) count = (length - 4) / recordSize;
    const u8* p = data + 4;
    // Records are filled in place: a terrain cache holds thousands, read at every start.
    if (id == kMeshChunkVertices) {
        const std::size_t first = mesh.vertices.size();
        mesh.vertices.resize(first + count);
        for (u32 i = 0; i < count; ++i, p += kVertexRecord) {
            MeshVertex& vertex = mesh.vertices[first + i];
            vertex.x = LoadF32(p);
            vertex.y = LoadF32(p + 4);
            vertex.z = LoadF32(p + 8);
        }
        return;
    }
    const std::size_t first = mesh.triangles.size();
    mesh.triangles.resize(first + count);
    for (u32 i = 0; i < count; ++i, p += kTriangleRecord) {
        // Numbers are kept as they come: a 0 or one past the vertices becomes an index that
        // every user of the mesh tests before following it.
        MeshTriangle& triangle = mesh.triangles[first + i];
        for (u32 corner = 0; corner < 3; ++corner) triangle.indices[corner] = LoadU32(p + 4 * corner) - 1;
        triangle.flags = LoadU32(p + 12);
    }
}

// Sets one triangle's corner values from a per-triangle chunk; chunks shorter than their
// record or naming a triangle that does not exist are passed over.
void ReadCorners(u16 id, const u8* data, u32 length, CMesh& mesh) {
    u32 recordSize;
    switch (id) {
    case kMeshChunkUV:
    case kMeshChunkNamedUV: recordSize = kUVRecord; break; // the texture name is not used
    case kMeshChunkRGB: recordSize = kRGBRecord; break;
    case kMeshChunkColours:
    case kMeshChunkExtraColours: recordSize = kColourRecord; break;
    case kMeshChunkNormals: recordSize = kNormalRecord; break;
    default: return;
    }
    MeshTriangle* triangle = length >= recordSize ? NamedTriangle(mesh, data) : nullptr;
    if (!triangle) return;
    const u8* p = data + 4;
    for (u32 corner = 0; corner < 3; ++corner) {
        switch (id) {
        case kMeshChunkUV:
        case kMeshChunkNamedUV:
            triangle->u[corner] = LoadF32(p + 8 * corner);
            triangle->v[corner] = LoadF32(p + 8 * corner + 4);
            break;
        case kMeshChunkRGB: {
            const u8* rgb = p + 3 * corner;
            triangle->colours[corner] = 0xFF000000u | (u32(rgb[0]) << 16) | (u32(rgb[1]) << 8) | rgb[2];
            break;
        }
        case kMeshChunkColours: triangle->colours[corner] = LoadU32(p + 4 * corner); break;
        case kMeshChunkExtraColours: triangle->extraColours[corner] = LoadU32(p + 4 * corner); break;
        case kMeshChunkNormals:
            triangle->normals[corner] = CVector3(LoadF32(p + 12 * corner), LoadF32(p + 12 * corner + 4),
                                                 LoadF32(p + 12 * corner + 8));
            break;
        }
    }
}

// The bytes of a chunk stream held in memory.
class MemorySource {
public:
    MemorySource(const u8* data, u32 size) : data_(data), size_(size) {}

    // count bytes in a row, or null when the stream holds fewer.
    const u8* Take(u32 count) {
        if (count > size_ - at_) return nullptr;
        const u8* bytes = data_ + at_;
        at_ += count;
        return bytes;
    }
    bool Skip(u32 count) { return Take(count) != nullptr; }

private:
    const u8* data_;
    u32 size_;
    u32 at_ = 0;
};

// The chunk stream of a cache file, inflated as the parser asks for it: only a window
// about one chunk wide is held besides the mesh being built, never the whole stream.
class InflateSource {
public:
    // The compressed bytes follow in file; at most length bytes come out.
    InflateSource(CStream& file, u32 compressedSize, u32 length)
        : file_(file), inputLeft_(compressedSize), outputLeft_(length) {
        const int result = inflateInit2(&z_, kRawDeflateWindowBits);
        if (result != Z_OK) {
            Log("inflateInit error %d", result);
            return;
        }
        ready_ = true;
    }
    ~InflateSource() {
        if (ready_) inflateEnd(&z_);
    }
    InflateSource(const InflateSource&) = delete;
    InflateSource& operator=(const InflateSource&) = delete;

    bool IsReady() const { return ready_; }

    const u8* Take(u32 count) {
        if (end_ - begin_ < count && !Produce(count)) return nullptr;
        const u8* bytes = window_.data() + begin_;
        begin_ += count;
        return bytes;
    }
    // Passes over count bytes a window at a time.
    bool Skip(u32 count) {
        while (count > 0) {
            const u32 step = count < kWindowStep ? count : kWindowStep;
            if (!Take(step)) return false;
            count -= step;
        }
        return true;
    }

private:
    // Inflates until the window holds count unread bytes; false when the data ends first.
    bool Produce(u32 count) {
        if (!ready_) return false;
        if (begin_ > 0) {
            std::memmove(window_.data(), window_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        while (end_ < count) {
            if (end_ == window_.size()) {
                // Grows with the data that actually arrives, not with a length read from it.
                const std::size_t grown = window_.size() < kWindowStep ? kWindowStep : 2 * window_.size();
                window_.resize(grown < count ? grown : count);
            }
            if (z_.avail_in == 0 && inputLeft_ > 0) {
                const u32 piece = inputLeft_ < kWindowStep ? inputLeft_ : kWindowStep;
                input_.resize(piece);
                if (file_.ReadBytes(input_.data(), piece) != piece) return false;
                inputLeft_ -= piece;
                z_.next_in = input_.data();
                z_.avail_in = piece;
            }
            const u32 room = static_cast<u32>(window_.size()) - end_;
            z_.next_out = window_.data() + end_;
            z_.avail_out = room < outputLeft_ ? room : outputLeft_;
            if (z_.avail_out == 0 || ended_) return false;
            const u32 offered = z_.avail_out;
            const int result = inflate(&z_, Z_NO_FLUSH);
            const u32 produced = offered - z_.avail_out;
            end_ += produced;
            outputLeft_ -= produced;
            if (result == Z_STREAM_END) {
                ended_ = true;
            } else if (result != Z_OK) {
                Log("inflate error %d", result);
                return false;
            } else if (produced == 0 && z_.avail_in == 0 && inputLeft_ == 0) {
                Log("inflate error %d", Z_BUF_ERROR); // the data stops in the middle
                return false;
            }
        }
        return true;
    }

    static const u32 kWindowStep = 0x10000;

    CStream& file_;
    z_stream z_ = {};
    bool ready_ = false;
    bool ended_ = false;
    u32 inputLeft_;
    u32 outputLeft_;
    std::vector<u8> input_;
    std::vector<u8> window_;
    u32 begin_ = 0, end_ = 0;
};

// Reads a chunk stream of size bytes into mesh; true when it closed with the end chunk,
// with end at the first byte after it. Every chunk must lie within the size, so that a
// damaged length can neither run off the end nor turn back.
template <typename Source>
bool ParseMeshStream(Source& source, u32 size, CMesh& mesh, u32* end = nullptr) {
    const u8* first = source.Take(2);
    if (!first || LoadU16(first) != kMeshChunkVersion) return false;
    // The version chunk's own length is not consulted.
    if (!source.Skip(kFirstChunkOffset - 2)) return false;
    u32 position = kFirstChunkOffset;
    for (;;) {
        const bool room = position <= size && size - position >= kChunkHeaderSize;
        const u8* header = room ? source.Take(kChunkHeaderSize) : nullptr;
        if (!header) return false;
        const u16 id = LoadU16(header);
        const u32 length = LoadU32(header + 2);
        const u32 start = position + kChunkHeaderSize;
        if (length > size - start) return false;
        if (id == kMeshChunkEnd) {
            if (end) *end = start + length;
            return true;
        }
        switch (id) {
        case kMeshChunkVertices:
        case kMeshChunkTriangles:
        case kMeshChunkUV:
        case kMeshChunkNamedUV:
        case kMeshChunkRGB:
        case kMeshChunkColours:
        case kMeshChunkExtraColours:
        case kMeshChunkNormals: {
            if (length == 0) break; // nothing to read, and too short for any record
            const u8* data = source.Take(length);
            if (!data) return false;
            if (id == kMeshChunkVertices || id == kMeshChunkTriangles)
                ReadRecords(id, data, length, mesh);
            else
                ReadCorners(id, data, length, mesh);
            break;
        }
        default:
            if (!source.Skip(length)) return false;
        }
        position = start + length;
    }
}

} // namespace

bool WriteMeshStream(const CMesh& mesh, CByteBuffer& out) {
    const u32 vertexCount = static_cast<u32>(mesh.vertices.size());
    const u32 triangleCount = static_cast<u32>(mesh.triangles.size());
    const u32 perTriangle = 3 * kChunkHeaderSize + kUVRecord + kColourRecord + kNormalRecord;
    const u32 size = kFirstChunkOffset + kChunkHeaderSize + (kChunkHeaderSize + 4 + kVertexRecord * vertexCount) +
                     (kChunkHeaderSize + 4 + kTriangleRecord * triangleCount) + perTriangle * triangleCount +
                     kChunkHeaderSize;
    const u32 start = out.GetSize();
    if (!out.Truncate(start + size)) return false;
    ChunkWriter write(out.GetData(start));

    write.Chunk(kMeshChunkVersion, 4);
    write.U32(kStreamVersion);
    write.Chunk(kMeshChunkMesh, 0);
    write.Chunk(kMeshChunkVertices, 4 + kVertexRecord * vertexCount);
    write.U32(vertexCount);
    for (const MeshVertex& vertex : mesh.vertices) {
        write.F32(vertex.x);
        write.F32(vertex.y);
        write.F32(vertex.z);
    }
    write.Chunk(kMeshChunkTriangles, 4 + kTriangleRecord * triangleCount);
    write.U32(triangleCount);
    for (const MeshTriangle& triangle : mesh.triangles) {
        for (u32 index : triangle.indices) write.U32(index + 1);
        write.U32(triangle.flags);
    }
    u32 k = 0;
    for (const MeshTriangle& triangle : mesh.triangles) {
        ++k;
        write.Chunk(kMeshChunkUV, kUVRecord);
        write.U32(k);
        for (u32 corner = 0; corner < 3; ++corner) {
            write.F32(triangle.u[corner]);
            write.F32(triangle.v[corner]);
        }
        write.Chunk(kMeshChunkColours, kColourRecord);
        write.U32(k);
        for (u32 colour : triangle.colours) write.U32(colour);
        write.Chunk(kMeshChunkNormals, kNormalRecord);
        write.U32(k);
        for (const CVector3& normal : triangle.normals) {
            write.F32(normal.x);
            write.F32(normal.y);
            write.F32(normal.z);
        }
    }
    write.Chunk(kMeshChunkEnd, 0);
    return true;
}

bool SaveT3D(const char* path, const CMesh& mesh) {
    CByteBuffer stream;
    if (!WriteMeshStream(mesh, stream)) return false;
    Log("Write %d Faces", static_cast<int>(mesh.triangles.size()));
    CByteBuffer compressed;
    if (!compressed.Truncate(stream.GetSize()) || !Compress(stream, compressed)) return false;
    CFileStream file(path, 2);
    if (!file.IsOpen()) return false;
    const bool written = file.WriteU32(stream.GetSize()) == 4 &&
                         file.WriteBytes(compressed.GetData(), compressed.GetSize()) == compressed.GetSize();
    file.Close();
    return written;
}

CMesh* LoadT3D(CStream& stream) {
    if (!stream.IsOpen()) return nullptr;
    CMesh* mesh = new (std::nothrow) CMesh;
    // The stream is read whole and parsed in memory: offsets in it count from its start.
    const u64 size = stream.GetSize();
    CByteBuffer bytes;
    if (mesh && size <= ~u32(0) && stream.Seek(0, 0) == 0 && bytes.Truncate(static_cast<u32>(size))) {
        const u32 got = size ? stream.ReadBytes(bytes.GetData(), static_cast<u32>(size)) : 0;
        MemorySource source(bytes.GetData(), got);
        ParseMeshStream(source, got, *mesh);
    }
    stream.Close();
    return mesh;
}

CMesh* LoadT3DFile(const char* path) {
    CFileStream file(path, 1);
    if (!file.IsOpen()) return nullptr;
    const u64 fileSize = file.GetSize();
    const u32 length = file.ReadU32();
    if (fileSize < 4 || file.IsError()) {
        LogWarning("LoadT3DFile %s: too short for a mesh cache", path);
        return nullptr;
    }
    const u32 compressedSize = static_cast<u32>(fileSize - 4);
    if (length > kMeshCacheLimit || length > compressedSize * kMaxInflateRatio) {
        LogWarning("LoadT3DFile %s: a stated length of %u bytes is more than the file holds", path, length);
        return nullptr;
    }
    CMesh* mesh = new (std::nothrow) CMesh;
    if (!mesh) return nullptr;
    // The stated length must be exactly the stream: its end chunk closes the last bytes.
    InflateSource source(file, compressedSize, length);
    u32 end = 0;
    if (!source.IsReady() || !ParseMeshStream(source, length, *mesh, &end) || end != length) {
        LogWarning("LoadT3DFile %s: no complete mesh stream of %u bytes", path, length);
        delete mesh;
        return nullptr;
    }
    return mesh;
}
