#pragma once
// The file-system seam under the streams, file search and program paths. Windows
// implements it in win32/ with the Win32 file calls; the 32-bit Linux test build in host/,
// where backslashes in names are turned into slashes on the way in and the other way on
// the way out, so that portable code builds its paths one way only.
#include "Types.h"
#include <functional>
#include <string>

namespace FileSystem {

// An operating-system file handle; InvalidHandle() when no file is held.
typedef void* Handle;
inline Handle InvalidHandle() { return reinterpret_cast<Handle>(~uptr(0)); }

// Opens name in a stream mode (1 read, 2 write a new file, 3 read and write an existing
// file, 4 append, positioned at the start); InvalidHandle() on failure or another mode.
Handle OpenFile(const char* name, u32 mode);
void CloseFile(Handle file);
// False when the call fails; *done holds the bytes moved either way.
bool ReadFile(Handle file, void* dst, u32 count, u32* done);
bool WriteFile(Handle file, const void* src, u32 count, u32* done);
// origin 0 start, 1 current position, 2 end; answers the new position, all ones on failure.
u32 SetFilePointer(Handle file, s32 distance, u32 origin);
u32 GetFileSize(Handle file);
bool FlushFile(Handle file);

// (Names that windows.h would rename as A/W macros are avoided here.)
// Moves source over target, replacing target; false leaves target as it was.
bool MoveFileOver(const char* source, const char* target);
bool RemoveFile(const char* name);

// The current directory, as the system reports it (with or without a final backslash).
std::string CurrentDirectory();
// The full file name of the process's main module (at most 260 characters).
std::string ModuleFileName();

// Calls found(name, isDirectory) for every directory entry matching the wildcard pattern,
// in the order the system reports them; false when nothing matched.
bool FindMatches(const char* pattern, const std::function<void(const char* name, bool isDirectory)>& found);

} // namespace FileSystem
