/*
 * Writes chunks to a memory stream, reads them back and then feeds the reader damaged bytes. A
 * chunk is stored as a 2-byte id, a 4-byte payload length and the payload, low bytes first. A
 * successful read leaves the stream at the next chunk, so one CChunk object can walk a stream
 * chunk by chunk.
 */
#include "quellax/core/Chunk.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Written(CMemoryStream& stream) {
    CByteBuffer contents = stream.GetContents();
    return std::string(reinterpret_cast<const char*>(contents.GetData()), contents.GetSize());
}

TEST(Chunk, WritesIdLengthAndPayload) {
    CChunk chunk(0x100);
    chunk.payload.Append("\x01\x02", 2);
    CChunk empty(7);
    CMemoryStream stream;
    stream.Open(2);
    EXPECT_TRUE(chunk.Write(stream));
    EXPECT_TRUE(empty.Write(stream));
    std::string bytes = Written(stream);
    // The first chunk takes 2 + 4 + 2 = 8 bytes and the empty one 6, in all 14.
    EXPECT_EQ(std::string("\x00\x01\x02\x00\x00\x00\x01\x02" "\x07\x00\x00\x00\x00\x00", 14), bytes);

    CMemoryStream reader(bytes.data(), static_cast<u32>(bytes.size()), 1);
    CChunk read;
    ASSERT_TRUE(read.Read(reader));
    EXPECT_EQ(0x100, read.GetId());
    CMemoryStream payload = read.GetPayloadStream();
    EXPECT_EQ(0x0201, payload.ReadU16());
    EXPECT_FALSE(payload.IsError());
    ASSERT_TRUE(read.Read(reader));
    EXPECT_EQ(7, read.GetId());
    EXPECT_EQ(0u, read.payload.GetSize());
    CMemoryStream nothing = read.GetPayloadStream();
    // An empty payload gives a stream that is not open, so reading from it sets the error flag.
    EXPECT_FALSE(nothing.IsOpen());
    nothing.ReadU8();
    EXPECT_TRUE(nothing.IsError());
    EXPECT_FALSE(read.Read(reader)); // at the end
}

// Damaged chunk streams fail at once, under the sanitizers without touching memory past
// the data and without allocating for the stored length.
struct DamagedChunk {
    const char* what;
    std::string bytes;
    bool logged;
};

TEST(Chunk, DamagedHeadersAndLengthsFailCleanly) {
    // A length of 0xFFFFFFFC added to the 6 header bytes wraps to 2 in 32 bits, so a sum compared
    // with the size would let it pass.
    const DamagedChunk cases[] = {
        {"empty stream", std::string(), false},
        {"cut header", std::string("\x00\x01\x02\x00\x00", 5), false},
        {"length near 4 GiB", std::string("\x00\x01\xfc\xff\xff\xff\x01\x02", 8), true},
        {"length one past the end", std::string("\x00\x01\x03\x00\x00\x00\x01\x02", 8), true},
        {"payload missing", std::string("\x00\x01\x01\x00\x00\x00", 6), true},
    };
    for (const DamagedChunk& c : cases) {
        CaptureMonitor monitor;
        CMemoryStream stream(c.bytes.data(), static_cast<u32>(c.bytes.size()), 1);
        CChunk chunk;
        // Old contents must go as well, so that a failed read leaves no payload from before.
        chunk.payload.Append("old", 3);
        EXPECT_FALSE(chunk.Read(stream)) << c.what;
        EXPECT_TRUE(stream.IsError()) << c.what;
        EXPECT_EQ(0u, chunk.payload.GetSize()) << c.what;
        EXPECT_EQ(0u, chunk.payload.GetCapacity()) << c.what;
        EXPECT_EQ(c.logged ? 1u : 0u, monitor.Texts().size()) << c.what;
    }
}

} // namespace
