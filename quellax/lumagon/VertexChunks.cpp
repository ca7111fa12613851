/*
 * Splits a triangle list over several device buffers and works out the draw calls for a range of
 * it. TrianglesPerChunk gives the size that ChunkSizes cuts by, and PlanDraws takes the resulting
 * list.
 */
#include "VertexChunks.h"

u32 TrianglesPerChunk(u32 maxPrimitiveCount, u32 maxVertexIndex, u32 triangles) {
    u32 perChunk = maxPrimitiveCount;
    // Compared in 64 bits because triangles * 3 can overflow 32. With a maximum index of 65535,
    // 30000 triangles need 90000 vertices, so a chunk gets 21845.
    if (static_cast<u64>(maxVertexIndex) < static_cast<u64>(triangles) * 3u) perChunk = maxVertexIndex / 3;
    return perChunk;
}

std::vector<u32> ChunkSizes(u32 triangles, u32 perChunk) {
    std::vector<u32> sizes;
    if (perChunk == 0) return sizes;
    for (u32 left = triangles; left != 0;) {
        const u32 size = left < perChunk ? left : perChunk;
        sizes.push_back(size);
        left -= size;
    }
    return sizes;
}

std::vector<ChunkDraw> PlanDraws(const std::vector<u32>& chunkTriangles, u32 first, u32 count) {
    std::vector<ChunkDraw> draws;
    u64 total = 0;
    for (u32 size : chunkTriangles) total += size;
    u64 remaining = count != 0 ? count : total;
    u64 chunkStart = 0; // first vertex of the chunk in the whole buffer
    for (u32 chunk = 0; chunk < chunkTriangles.size() && remaining != 0; ++chunk) {
        const u64 vertices = static_cast<u64>(chunkTriangles[chunk]) * 3u;
        const u64 chunkEnd = chunkStart + vertices;
        if (first < chunkEnd) {
            // With chunks of 20, 20 and 10 triangles, first 30 and count 15 give 10 triangles from
            // vertex 30 of chunk 0, then 5 from vertex 0 of chunk 1.
            const u64 start = first > chunkStart ? first - chunkStart : 0;
            // Only whole triangles after the start vertex: a draw never reads past its chunk.
            const u64 available = (vertices - start) / 3;
            const u64 triangles = available < remaining ? available : remaining;
            if (triangles != 0) {
                draws.push_back({chunk, static_cast<u32>(start), static_cast<u32>(triangles)});
                remaining -= triangles;
            }
        }
        chunkStart = chunkEnd;
    }
    return draws;
}
