#pragma once
// How a vertex buffer is cut into device buffers (chunks) that stay within the device's
// limits, and which draw calls a range of its triangles takes.
#include "quellax/core/Types.h"
#include <vector>

// Triangles per chunk for a buffer of triangles on a device with these limits: the
// maximum primitive count, or the maximum vertex index divided by 3 when the buffer
// would index past it. 0 when the device cannot take a single triangle.
u32 TrianglesPerChunk(u32 maxPrimitiveCount, u32 maxVertexIndex, u32 triangles);

// The triangle counts of the chunks, in order: full chunks, the last one the rest.
// None for a buffer without triangles (or a chunk size of 0).
std::vector<u32> ChunkSizes(u32 triangles, u32 perChunk);

// One draw call: a triangle list from firstVertex of chunk.
struct ChunkDraw {
    u32 chunk;
    u32 firstVertex;
    u32 triangles;
    bool operator==(const ChunkDraw& other) const {
        return chunk == other.chunk && firstVertex == other.firstVertex && triangles == other.triangles;
    }
};

// The draws of count triangles (0: all of them) starting at vertex first of the whole
// buffer. Every draw stays inside its chunk; chunks are drawn in order.
std::vector<ChunkDraw> PlanDraws(const std::vector<u32>& chunkTriangles, u32 first, u32 count);
