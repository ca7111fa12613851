#pragma once
// A growable block of owned bytes: the write target of memory streams, chunk payloads,
// mesh caches. Appends grow the storage to the exact size needed; callers that know the
// final size call Reserve or Truncate first.
#include "Types.h"
#include <string>

class CByteBuffer {
public:
    CByteBuffer() = default;
    // A copy of count bytes; empty when bytes is null or count is 0.
    CByteBuffer(const void* bytes, u32 count);
    CByteBuffer(const CByteBuffer& other);
    CByteBuffer& operator=(const CByteBuffer& other);
    ~CByteBuffer();

    u32 GetSize() const { return size_; }
    u32 GetCapacity() const { return capacity_; }
    // data + offset, without a bounds test; null when nothing is allocated.
    u8* GetData(u32 offset = 0) const { return data_ ? data_ + offset : nullptr; }

    // A null pointer or a count of 0 appends nothing. A block that cannot be allocated
    // leaves the buffer as it was (the answer says whether the bytes went in).
    bool Append(const void* bytes, u32 count);
    bool AppendU32(u32 value);
    // u32 length, then the bytes, no terminator: the form CStream::WriteString writes.
    bool AppendString(const std::string& text);

    void Clear();
    // Makes the capacity at least count; the new bytes past the size are zero.
    bool Reserve(u32 count);
    // Sets the size. Growing past the capacity zero-fills the new storage; bytes within
    // the capacity keep what they held before an earlier shrink.
    bool Truncate(u32 newSize);

private:
    // Moves the bytes in use into exactly capacity bytes, the rest zero.
    bool Reallocate(u32 capacity);

    u8* data_ = nullptr;
    u32 size_ = 0;
    u32 capacity_ = 0;
};
