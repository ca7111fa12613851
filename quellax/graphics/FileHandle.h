#pragma once
// Raw operating-system file handles for the graphics classes that read and write at a
// file's current position (palette blocks, image records). On Windows a FileHandle is a
// HANDLE from CreateFileA; the host build keeps a POSIX descriptor in it.
#include "quellax/core/Types.h"
#include <cstdint>

typedef void* FileHandle;

// The invalid-handle value (INVALID_HANDLE_VALUE on Windows), which failed opens answer.
inline FileHandle InvalidFileHandle() { return reinterpret_cast<FileHandle>(static_cast<std::intptr_t>(-1)); }

namespace FileHandleIO {

FileHandle OpenForRead(const char* path);
// Creates the file, or truncates it when it exists.
FileHandle CreateForWrite(const char* path);
// False on an error; *done gets the bytes moved, which may be fewer than asked at the end
// of a file.
bool Read(FileHandle file, void* buffer, u32 bytes, u32* done);
bool Write(FileHandle file, const void* buffer, u32 bytes, u32* done);
void Close(FileHandle file);

} // namespace FileHandleIO
