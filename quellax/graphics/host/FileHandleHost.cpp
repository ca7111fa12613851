#include "../FileHandle.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

FileHandle FromDescriptor(int descriptor) {
    return descriptor < 0 ? InvalidFileHandle() : reinterpret_cast<FileHandle>(static_cast<std::intptr_t>(descriptor));
}

int ToDescriptor(FileHandle file) { return static_cast<int>(reinterpret_cast<std::intptr_t>(file)); }

// Moves bytes with step (offset, bytes left) until all are moved, the end of the file is
// reached or an error occurs, as ReadFile and WriteFile do for a whole request.
template <typename Step>
bool Transfer(u32 bytes, u32* done, Step step) {
    u32 total = 0;
    bool ok = true;
    while (total < bytes) {
        ssize_t moved = step(total, bytes - total);
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) ok = false;
        if (moved <= 0) break;
        total += static_cast<u32>(moved);
    }
    if (done) *done = total;
    return ok;
}

} // namespace

namespace FileHandleIO {

FileHandle OpenForRead(const char* path) { return FromDescriptor(::open(path, O_RDONLY)); }

FileHandle CreateForWrite(const char* path) { return FromDescriptor(::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)); }

bool Read(FileHandle file, void* buffer, u32 bytes, u32* done) {
    return Transfer(bytes, done, [&](u32 offset, u32 rest) {
        return ::read(ToDescriptor(file), static_cast<char*>(buffer) + offset, rest);
    });
}

bool Write(FileHandle file, const void* buffer, u32 bytes, u32* done) {
    return Transfer(bytes, done, [&](u32 offset, u32 rest) {
        return ::write(ToDescriptor(file), static_cast<const char*>(buffer) + offset, rest);
    });
}

void Close(FileHandle file) {
    if (file != InvalidFileHandle()) ::close(ToDescriptor(file));
}

} // namespace FileHandleIO
