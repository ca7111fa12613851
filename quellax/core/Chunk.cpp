/*
 * Moves one tagged block between a stream and an owned buffer, refusing a stored length the stream
 * cannot deliver before any memory is sized to it.
 */
#include "Chunk.h"

bool CChunk::Read(CStream& stream) {
    payload.Clear();
    id_ = stream.ReadU16();
    u32 length = stream.ReadU32();
    if (stream.IsError()) return false;
    if (!stream.CanDeliver(length, "CChunk::Read")) return false;
    if (!payload.Truncate(length)) return false;
    // An empty payload may own no storage, so GetData could be null here.
    if (length) stream.ReadBytes(payload.GetData(), length);
    return true;
}

bool CChunk::Write(CStream& stream) const {
    stream.WriteU16(id_);
    stream.WriteU32(payload.GetSize());
    if (payload.GetSize()) stream.WriteBytes(payload.GetData(), payload.GetSize());
    return true;
}

CMemoryStream CChunk::GetPayloadStream() const { return CMemoryStream(payload.GetData(), payload.GetSize(), 1); }
