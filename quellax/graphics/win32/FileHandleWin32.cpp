/*
 * Implements the file handle functions directly on the Win32 file calls, one call per request.
 */
#include "../FileHandle.h"
#include <windows.h>

namespace FileHandleIO {

FileHandle OpenForRead(const char* path) {
    // Other readers may share the file while it is open, but writers may not.
    return ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

FileHandle CreateForWrite(const char* path) {
    // An existing file is emptied, and a share mode of 0 keeps others from opening it until Close.
    return ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool Read(FileHandle file, void* buffer, u32 bytes, u32* done) {
    DWORD moved = 0;
    BOOL ok = ::ReadFile(static_cast<HANDLE>(file), buffer, bytes, &moved, nullptr);
    // Written on failure too. At the end of a file ReadFile succeeds with 0 bytes, so the caller
    // needs this count to notice it.
    if (done) *done = moved;
    return ok != FALSE;
}

bool Write(FileHandle file, const void* buffer, u32 bytes, u32* done) {
    DWORD moved = 0;
    BOOL ok = ::WriteFile(static_cast<HANDLE>(file), buffer, bytes, &moved, nullptr);
    if (done) *done = moved;
    return ok != FALSE;
}

void Close(FileHandle file) {
    if (file != InvalidFileHandle()) ::CloseHandle(static_cast<HANDLE>(file));
}

} // namespace FileHandleIO
