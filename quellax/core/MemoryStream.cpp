/*
 * Serves the stream calls from memory, with the mode choosing between two separate stores. Reading
 * moves position_ through the caller's bytes, which must outlive the reading; writing appends to
 * written_ and leaves data_ null, so reads and seeks fail meanwhile. An open read buffer must be
 * closed before the stream can be opened again.
 */
#include "MemoryStream.h"
#include <cstring>

CMemoryStream::CMemoryStream(const void* data, u32 size, u32 mode) { OpenBuffer(data, size, mode); }

bool CMemoryStream::Open(u32 mode) { return mode == 2 && OpenBuffer(nullptr, 0, 2); }

bool CMemoryStream::OpenBuffer(const void* data, u32 size, u32 mode) {
    if (data_) return false;
    mode_ = mode;
    if (mode == 1) {
        data_ = static_cast<const u8*>(data);
        size_ = data_ ? size : 0;
        position_ = 0;
        open_ = data_ != nullptr;
        return open_;
    }
    if (mode == 2) {
        written_.Clear();
        size_ = 0;
        position_ = 0;
        open_ = true;
        return true;
    }
    return false;
}

CByteBuffer CMemoryStream::GetContents() {
    if (!IsOpen()) return CByteBuffer();
    if (mode_ == 2) return written_;
    return CByteBuffer(data_, size_);
}

void CMemoryStream::Close() {
    data_ = nullptr;
    size_ = 0;
    position_ = 0;
    open_ = false;
    mode_ = 0;
}

bool CMemoryStream::IsOpen() { return Writing() || data_ != nullptr; }

u32 CMemoryStream::ReadBytes(void* dst, u32 count) {
    if (!data_ || !open_) {
        error_ = true;
        return 0;
    }
    if (mode_ != 1) return 0;
    u32 left = size_ - position_;
    // Compared as what is left, so that a count near 4 GiB cannot wrap past the end.
    u32 moved = count <= left ? count : left;
    if (moved) std::memcpy(dst, data_ + position_, moved);
    position_ += moved;
    // A short read still delivers what is left: asking for 8 bytes with 3 left copies and returns
    // 3 and sets error_; a full read clears it.
    error_ = moved < count;
    return moved;
}

u32 CMemoryStream::WriteBytes(const void* src, u32 count) {
    if (!Writing() || !written_.Append(src, count)) return 0;
    size_ = written_.GetSize();
    return count;
}

u32 CMemoryStream::Seek(s64 offset, u32 origin) {
    if (!data_) return ~u32(0);
    // Bounding the offset first keeps the sums below from overflowing. On 10 bytes at position 4,
    // Seek(-3, 1) lands at 1, while Seek(-5, 1) gives -1 and fails with the position unchanged.
    if (offset > s64(size_) || offset < -s64(size_)) return ~u32(0);
    s64 target = origin == 1 ? position_ + offset : origin == 2 ? s64(size_) - offset : offset;
    if (target < 0 || target > s64(size_)) return ~u32(0);
    position_ = static_cast<u32>(target);
    return position_;
}

u64 CMemoryStream::Tell() {
    if (Writing()) return size_;
    if (!data_) return ~u64(0);
    return position_;
}
