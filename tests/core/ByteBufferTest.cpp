/*
 * Checks how a byte buffer's storage, size and capacity move as it is appended to, copied,
 * truncated, reserved and cleared. Appending sizes the storage exactly, truncating to a smaller
 * size leaves it in place, and reserving raises the capacity without touching the size. The tests
 * compare storage pointers to tell a reallocation from a reuse.
 */
#include "quellax/core/ByteBuffer.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Bytes(const CByteBuffer& buffer) {
    // The explicit length keeps zero bytes that a plain C string conversion would stop at.
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

TEST(ByteBuffer, AppendsGrowToTheExactSize) {
    CByteBuffer buffer;
    EXPECT_EQ(nullptr, buffer.GetData());
    EXPECT_FALSE(buffer.Append(nullptr, 5));
    EXPECT_FALSE(buffer.Append("abc", 0));
    EXPECT_EQ(0u, buffer.GetCapacity());
    EXPECT_EQ(nullptr, buffer.GetData());
    buffer.Append("abc", 3);
    buffer.AppendU32(0x04030201);
    buffer.AppendString("ab");
    buffer.AppendString("");
    // 3 bytes of text, 4 of the number with the lowest byte first, 4 + 2 for the counted "ab" and
    // 4 for the empty string's zero length make 17.
    EXPECT_EQ(std::string("abc\x01\x02\x03\x04\x02\x00\x00\x00" "ab\0\0\0\0", 17), Bytes(buffer));
    EXPECT_EQ(17u, buffer.GetCapacity());
    EXPECT_EQ(buffer.GetData() + 3, buffer.GetData(3));

    CByteBuffer copy(buffer);
    EXPECT_NE(buffer.GetData(), copy.GetData());
    EXPECT_EQ(Bytes(buffer), Bytes(copy));
    copy = CByteBuffer("z", 1);
    EXPECT_EQ("z", Bytes(copy));
    EXPECT_EQ(0u, CByteBuffer(nullptr, 4).GetSize());

    buffer.Clear();
    EXPECT_EQ(0u, buffer.GetSize());
    EXPECT_EQ(0u, buffer.GetCapacity());
    EXPECT_EQ(nullptr, buffer.GetData());
}

TEST(ByteBuffer, TruncateKeepsStaleBytesWithinTheCapacity) {
    CByteBuffer buffer;
    buffer.Truncate(100);
    EXPECT_EQ(100u, buffer.GetSize());
    EXPECT_EQ(100u, buffer.GetCapacity());
    EXPECT_EQ(std::string(100, '\0'), Bytes(buffer));
    // Each byte holds its own index, so a byte lost or cleared by the later truncations shows up.
    for (u32 i = 0; i < 100; ++i) *buffer.GetData(i) = static_cast<u8>(i);
    const u8* storage = buffer.GetData();
    buffer.Truncate(10);
    EXPECT_EQ(10u, buffer.GetSize());
    EXPECT_EQ(100u, buffer.GetCapacity());
    buffer.Truncate(50);
    EXPECT_EQ(storage, buffer.GetData()); // no new storage
    for (u32 i = 10; i < 50; ++i) EXPECT_EQ(i, *buffer.GetData(i));
    buffer.Append("x", 1); // room within the capacity
    EXPECT_EQ(storage, buffer.GetData());
    EXPECT_EQ('x', *buffer.GetData(50));
}

TEST(ByteBuffer, ReserveZeroFillsBeyondTheSize) {
    CByteBuffer buffer("ab", 2);
    buffer.Reserve(8);
    EXPECT_EQ(2u, buffer.GetSize());
    EXPECT_EQ(8u, buffer.GetCapacity());
    EXPECT_EQ(std::string("ab\0\0\0\0\0\0", 8), std::string(reinterpret_cast<const char*>(buffer.GetData()), 8));
    buffer.Reserve(4);
    EXPECT_EQ(8u, buffer.GetCapacity());
}

} // namespace
