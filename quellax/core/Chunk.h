#pragma once
// A tagged block in a stream: u16 id, u32 payload length, then the payload bytes.
// Mesh caches are sequences of chunks; save games mix them with plain values.
#include "ByteBuffer.h"
#include "MemoryStream.h"

class CChunk {
public:
    CChunk() = default;
    explicit CChunk(u16 id) : id_(id) {}
    virtual ~CChunk() = default;

    u16 GetId() const { return id_; }

    // Reads one chunk, replacing id and payload. False when the header cannot be read or
    // the stored length is more than the stream still holds (nothing is allocated for it;
    // the stream's error flag is set and a line logged).
    bool Read(CStream& stream);
    // Writes the header and the payload; always true.
    bool Write(CStream& stream) const;
    // A stream reading the payload in place: the chunk must outlive it. Over an empty
    // payload the stream is closed and every read fails.
    CMemoryStream GetPayloadStream() const;

    // Filled by the writer before Write, read through GetPayloadStream after Read.
    CByteBuffer payload;

private:
    u16 id_ = 0;
};
