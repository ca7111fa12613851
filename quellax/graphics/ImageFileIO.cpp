/*
 * Helps the image readers turn away bad input early and walk a stream. Skip does not look at what
 * remains, so CheckHolds has to come first for the same count. ByteReader::Next calls Refill once
 * its buffer is used up, which leaves the stream itself ahead of the bytes handed out.
 */
#include "ImageFileIO.h"
#include "quellax/core/Log.h"
#include <cstring>

namespace ImageFile {

namespace {

// Byte counts in log lines, saturated to 32 bits.
u32 Shown(u64 count) { return count < 0xFFFFFFFFu ? static_cast<u32>(count) : 0xFFFFFFFFu; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

} // namespace

bool NameEndsWith(const char* path, const char* ending) {
    if (!path) return false;
    const std::size_t length = std::strlen(path), endLength = std::strlen(ending);
    if (length < endLength) return false;
    // Folds just the path's letters: "a.bmp" matches ".BMP", but an ending with a lower-case
    // letter can never match.
    for (std::size_t i = 0; i < endLength; ++i)
        if (Upper(path[length - endLength + i]) != ending[i]) return false;
    return true;
}

bool CheckSides(s32 width, s32 height, const char* reader, const char* name) {
    const s32 most = static_cast<s32>(kMaxSide);
    if (width >= 1 && height >= 1 && width <= most && height <= most) return true;
    LogError("%s %s: refused picture of %d x %d pixels\n", reader, name, static_cast<int>(width),
             static_cast<int>(height));
    return false;
}

bool CheckHolds(CStream& stream, u64 bytes, const char* what, const char* reader, const char* name) {
    const u64 left = stream.Remaining();
    if (bytes <= left) return true;
    LogError("%s %s: %s need %u bytes, the file holds %u\n", reader, name, what, Shown(bytes), Shown(left));
    return false;
}

void Skip(CStream& stream, u64 count) {
    // Stream seeks take signed 32-bit distances: go in steps that stay positive.
    const u64 step = 1u << 30;
    while (count) {
        // 2.5 GiB goes as steps of 1, 1 and 0.5 GiB.
        u64 part = count < step ? count : step;
        stream.Seek(static_cast<s64>(part), 1);
        count -= part;
    }
}

bool ByteReader::Refill() {
    // Once a read has delivered nothing, the stream is not asked again; a short read is still
    // served in full.
    if (ended_) return false;
    length_ = stream_.ReadBytes(buffer_, sizeof buffer_);
    position_ = 0;
    if (length_ == 0) ended_ = true;
    return length_ != 0;
}

} // namespace ImageFile
