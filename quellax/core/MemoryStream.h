#pragma once
// A stream over memory: reading the caller's bytes in place (mode 1), or writing into an
// owned byte buffer (mode 2). The stream never owns or frees the caller's bytes.
#include "ByteBuffer.h"
#include "Stream.h"

class CMemoryStream : public CStream {
public:
    CMemoryStream() = default;
    // Opens data for reading; open only when data is not null.
    CMemoryStream(const void* data, u32 size, u32 mode);

    using CStream::Open;
    // Mode 2 starts an empty write buffer; any other mode fails.
    bool Open(u32 mode);
    // Fails while a read buffer is open. Mode 1 reads data; mode 2 starts writing.
    bool OpenBuffer(const void* data, u32 size, u32 mode);
    // The bytes written (mode 2) or a copy of the bytes read; empty when closed.
    CByteBuffer GetContents();

    // Forgets the read bytes; the write buffer keeps its bytes until writing starts again.
    void Close() override;
    bool Flush() override { return true; }
    bool IsOpen() override;
    u64 GetSize() override { return size_; }
    u32 ReadBytes(void* dst, u32 count) override;
    // Appends in mode 2; the read position plays no part.
    u32 WriteBytes(const void* src, u32 count) override;
    // Origin 2 counts back from the end: Seek(3, 2) on 10 bytes lands at 7.
    u32 Seek(s64 offset, u32 origin) override;
    // The bytes written in mode 2, otherwise the read position.
    u64 Tell() override;

private:
    bool Writing() const { return mode_ == 2 && open_; }

    const u8* data_ = nullptr;
    u32 size_ = 0;
    u32 position_ = 0;
    CByteBuffer written_;
};
