#pragma once
// Helpers shared by the image-file readers and writers. Every number a file holds is
// checked before anything is sized from it: dimensions against a cap, byte counts
// against what the stream can still deliver.
#include "quellax/core/Stream.h"
#include "quellax/core/Types.h"

namespace ImageFile {

// The largest width and height a reader accepts.
const u32 kMaxSide = 16384;

// Whether path ends in ending (upper-case letters), in any letter case.
bool NameEndsWith(const char* path, const char* ending);

// Whether width x height is a picture a reader may allocate: both sides 1 to kMaxSide.
// Otherwise logs "reader name: ..." and answers false.
bool CheckSides(s32 width, s32 height, const char* reader, const char* name);

// Whether the stream still holds bytes bytes (what); otherwise logs and answers false.
bool CheckHolds(CStream& stream, u64 bytes, const char* what, const char* reader, const char* name);

// Skips count bytes, which the caller has checked the stream holds.
void Skip(CStream& stream, u64 count);

// Buffered single bytes from a stream, for the run-length decoders: Next answers false
// once the data has ended (or the stream failed), and on every call after.
class ByteReader {
public:
    explicit ByteReader(CStream& stream) : stream_(stream) {}
    bool Next(u8& byte) {
        if (position_ == length_ && !Refill()) return false;
        byte = buffer_[position_++];
        return true;
    }
    // count bytes into out; false when the data ends first.
    bool Next(u8* out, u32 count) {
        for (u32 i = 0; i < count; ++i)
            if (!Next(out[i])) return false;
        return true;
    }

private:
    bool Refill();

    CStream& stream_;
    u8 buffer_[4096];
    u32 position_ = 0;
    u32 length_ = 0;
    bool ended_ = false;
};

// Little-endian values into a stream; Ok() tells whether every byte was written.
class Writer {
public:
    explicit Writer(CStream& stream) : stream_(stream) {}
    void U8(u8 value) { Bytes(&value, 1); }
    void U16(u16 value) {
        const u8 bytes[2] = {u8(value), u8(value >> 8)};
        Bytes(bytes, 2);
    }
    void U32(u32 value) {
        const u8 bytes[4] = {u8(value), u8(value >> 8), u8(value >> 16), u8(value >> 24)};
        Bytes(bytes, 4);
    }
    void Zeros(u32 count) {
        static const u8 zeros[4] = {};
        while (count) {
            u32 part = count < 4 ? count : 4;
            Bytes(zeros, part);
            count -= part;
        }
    }
    void Bytes(const void* data, u32 count) {
        if (ok_ && count && stream_.WriteBytes(data, count) != count) ok_ = false;
    }
    bool Ok() const { return ok_; }

private:
    CStream& stream_;
    bool ok_ = true;
};

// Little-endian fields of a header read as one block.
inline u16 Get16(const u8* p) { return u16(p[0] | (p[1] << 8)); }
inline u32 Get32(const u8* p) { return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24); }

} // namespace ImageFile
