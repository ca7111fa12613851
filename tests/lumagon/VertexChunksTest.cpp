#include "quellax/lumagon/VertexChunks.h"
#include <gtest/gtest.h>

namespace {

typedef std::vector<u32> Sizes;
typedef std::vector<ChunkDraw> Draws;

struct ChunkCase {
    u32 maxPrimitives, maxVertexIndex, triangles;
    Sizes sizes;
};

TEST(VertexChunks, ChunksFollowTheDeviceLimits) {
    const ChunkCase cases[] = {
        {65535, 0xFFFFFF, 10, {10}},                  // a usual device: one chunk
        {1000, 9, 10, {3, 3, 3, 1}},                  // the vertex index limits the chunk
        {4, 0xFFFFFF, 10, {4, 4, 2}},                 // the primitive count limits it
        {65535, 30, 10, {10}},                        // 30 vertices fit a 10-triangle buffer
        {65535, 0xFFFFFF, 0, {}},                     // no triangles, no chunks
        {65535, 2, 10, {}},                           // not even one triangle fits
    };
    for (const ChunkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxPrimitives << " " << c.maxVertexIndex << " " << c.triangles);
        EXPECT_EQ(c.sizes, ChunkSizes(c.triangles, TrianglesPerChunk(c.maxPrimitives, c.maxVertexIndex, c.triangles)));
    }
}

struct DrawCase {
    Sizes chunks;
    u32 first, count;
    Draws draws;
};

TEST(VertexChunks, DrawsCoverTheRangeAndStayInsideTheirChunk) {
    const DrawCase cases[] = {
        {{3, 3, 3, 1}, 0, 0, {{0, 0, 3}, {1, 0, 3}, {2, 0, 3}, {3, 0, 1}}}, // everything, chunk by chunk
        {{5}, 0, 0, {{0, 0, 5}}},
        {{5}, 0, 2, {{0, 0, 2}}},
        {{5}, 6, 0, {{0, 6, 3}}},              // from vertex 6: only the three triangles after it
        {{5}, 6, 10, {{0, 6, 3}}},
        {{5}, 14, 0, {}},                      // less than a triangle left
        {{5}, 15, 0, {}},
        {{3, 3}, 9, 4, {{1, 0, 3}}},           // starts in the second chunk
        {{3, 3}, 6, 2, {{0, 6, 1}, {1, 0, 1}}},
        {{}, 0, 0, {}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        EXPECT_EQ(c.draws, PlanDraws(c.chunks, c.first, c.count));
    }
}

} // namespace
