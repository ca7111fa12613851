#pragma once
// The mesh chunk stream and the compressed mesh cache files.
//
// The stream is a sequence of chunks (u16 id, u32 length, data; little-endian) that
// opens with a version chunk and closes with an end chunk; vertex and triangle numbers
// in it count from 1. Mesh asset files hold it as it is. A cache file holds the u32
// length of the stream, then the stream as raw deflate.
#include "Mesh.h"
#include "quellax/core/ByteBuffer.h"
#include "quellax/core/Stream.h"

enum MeshChunkId : u16 {
    kMeshChunkVersion = 0xABCD,    // u32 version (2); must come first
    kMeshChunkMesh = 0xA000,       // opens the mesh, no data
    kMeshChunkInfo = 0xA100,       // seven 32-bit values, not used
    kMeshChunkVertices = 0xA200,   // u32 n, n x (f32 x, y, z)
    kMeshChunkTriangles = 0xA300,  // u32 n, n x (u32 i0, i1, i2, flags)
    kMeshChunkName = 0xA600,       // u32, u32, u32 n, n bytes; not used
    kMeshChunkNamedUV = 0xF001,    // as kMeshChunkUV, then a u32-prefixed texture name
    kMeshChunkRGB = 0xF002,        // u32 k, 3 x (u8 red, green, blue)
    kMeshChunkUnused = 0xF003,     // not used
    kMeshChunkNormals = 0xF004,    // u32 k, 3 x (f32 x, y, z)
    kMeshChunkUV = 0xF006,         // u32 k, 3 x (f32 u, v)
    kMeshChunkColours = 0xF012,    // u32 k, 3 x u32 ARGB
    kMeshChunkExtraColours = 0xF013, // u32 k, 3 x u32
    kMeshChunkEnd = 0xFFFF,
};

// The largest chunk stream a cache file may claim to hold.
const u32 kMeshCacheLimit = 16u << 20;

// Appends the chunk stream of mesh to out: version, mesh, vertices, triangles, then the
// texture coordinates, colours and normals of each triangle, and the end chunk. False,
// and out unchanged, when the bytes cannot be allocated.
bool WriteMeshStream(const CMesh& mesh, CByteBuffer& out);

// Writes the cache file at path; false, and no file, when the stream does not compress or
// the file cannot be written.
bool SaveT3D(const char* path, const CMesh& mesh);

// Reads a chunk stream into a new mesh that the caller owns, and closes the stream. Null
// when the stream is not open; an empty mesh when it does not start with the version
// chunk. Reading stops at the end chunk, at the end of the stream, or at a chunk that runs
// past it; counts are bounded by their chunk, and a chunk naming a triangle that does not
// exist is skipped.
CMesh* LoadT3D(CStream& stream);

// Reads the cache file at path into a new mesh that the caller owns. Null when the file
// cannot be read, claims more than it can hold, does not inflate to its stated length or
// holds no complete chunk stream: the caller then builds the mesh again.
CMesh* LoadT3DFile(const char* path);
