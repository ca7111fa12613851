/*
 * A growable block of bytes with a little-endian integer and a length-prefixed string on top.
 * Every addition goes through Append, which calls Reallocate when the spare capacity is too small.
 * size_ never exceeds capacity_, and failures are answered with false rather than an exception.
 */
#include "ByteBuffer.h"
#include <cstring>
#include <new>

CByteBuffer::CByteBuffer(const void* bytes, u32 count) { Append(bytes, count); }

CByteBuffer::CByteBuffer(const CByteBuffer& other) { Append(other.data_, other.size_); }

CByteBuffer& CByteBuffer::operator=(const CByteBuffer& other) {
    // Clear would free the very bytes to be copied if a buffer were assigned to itself.
    if (this != &other) {
        Clear();
        Append(other.data_, other.size_);
    }
    return *this;
}

CByteBuffer::~CByteBuffer() { delete[] data_; }

bool CByteBuffer::Reallocate(u32 capacity) {
    // The old block is freed only once the new one exists, so a failed allocation leaves the
    // contents as they were. The capacity must be at least size_.
    u8* fresh = new (std::nothrow) u8[capacity];
    if (!fresh) return false;
    if (size_) std::memcpy(fresh, data_, size_);
    std::memset(fresh + size_, 0, capacity - size_);
    delete[] data_;
    data_ = fresh;
    capacity_ = capacity;
    return true;
}

bool CByteBuffer::Append(const void* bytes, u32 count) {
    if (!bytes || count == 0) return false;
    if (capacity_ - size_ < count) {
        // Tested by subtraction so the sum cannot wrap: with 10 bytes held, a count above
        // 0xFFFFFFF5 is refused. Growth is to the exact size, without slack.
        if (count > ~u32(0) - size_ || !Reallocate(size_ + count)) return false;
    }
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
    return true;
}

bool CByteBuffer::AppendU32(u32 value) {
    // Lowest byte first on any machine: 0x12345678 is stored as 78 56 34 12.
    const u8 bytes[4] = {static_cast<u8>(value), static_cast<u8>(value >> 8), static_cast<u8>(value >> 16),
                         static_cast<u8>(value >> 24)};
    return Append(bytes, 4);
}

bool CByteBuffer::AppendString(const std::string& text) {
    u32 length = static_cast<u32>(text.size());
    // Append answers false for zero bytes, so an empty text must skip it to count as a success.
    return AppendU32(length) && (length == 0 || Append(text.data(), length));
}

void CByteBuffer::Clear() {
    delete[] data_;
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

bool CByteBuffer::Reserve(u32 count) {
    if (count < capacity_ || count == 0) return true;
    return Reallocate(count);
}

// Can also lengthen the buffer. Shrinking keeps the block and its capacity.
bool CByteBuffer::Truncate(u32 newSize) {
    if (newSize > size_ && !Reserve(newSize)) return false;
    size_ = newSize;
    return true;
}
