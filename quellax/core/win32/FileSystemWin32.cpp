/*
 * Maps the file layer onto the ANSI Win32 calls, passing names through with their backslashes. A
 * handle from OpenFile is the Win32 handle itself, with failure turned into InvalidHandle(), and
 * serves the other handle functions until CloseFile ends it. Failures come back as false, an empty
 * string or, for positions and sizes, all bits set.
 */
#include "../FileSystem.h"
#include <windows.h>

namespace FileSystem {

Handle OpenFile(const char* name, u32 mode) {
    DWORD access = 0, creation = 0;
    switch (mode) {
    case 1: access = GENERIC_READ; creation = OPEN_EXISTING; break;
    case 2: access = GENERIC_WRITE; creation = CREATE_ALWAYS; break;
    case 3: access = GENERIC_READ | GENERIC_WRITE; creation = OPEN_EXISTING; break;
    case 4: access = GENERIC_WRITE; creation = OPEN_ALWAYS; break;
    default: return InvalidHandle();
    }
    // While the file is open, others can open it for reading but not for writing or deleting.
    HANDLE file = ::CreateFileA(name, access, FILE_SHARE_READ, nullptr, creation,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    return file == INVALID_HANDLE_VALUE ? InvalidHandle() : static_cast<Handle>(file);
}

void CloseFile(Handle file) {
    if (file != InvalidHandle()) ::CloseHandle(static_cast<HANDLE>(file));
}

bool ReadFile(Handle file, void* dst, u32 count, u32* done) {
    DWORD moved = 0;
    BOOL ok = ::ReadFile(static_cast<HANDLE>(file), dst, count, &moved, nullptr);
    *done = moved;
    // Reaching the end of the file is a success with *done below count.
    return ok != 0;
}

bool WriteFile(Handle file, const void* src, u32 count, u32* done) {
    DWORD moved = 0;
    BOOL ok = ::WriteFile(static_cast<HANDLE>(file), src, count, &moved, nullptr);
    *done = moved;
    return ok != 0;
}

u32 SetFilePointer(Handle file, s32 distance, u32 origin) {
    // Origins 0, 1 and 2 are the values of FILE_BEGIN, FILE_CURRENT and FILE_END.
    return ::SetFilePointer(static_cast<HANDLE>(file), distance, nullptr, origin);
}

u32 GetFileSize(Handle file) { return ::GetFileSize(static_cast<HANDLE>(file), nullptr); }

bool FlushFile(Handle file) { return ::FlushFileBuffers(static_cast<HANDLE>(file)) == 1; }

bool MoveFileOver(const char* source, const char* target) {
    return ::MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool RemoveFile(const char* name) { return ::DeleteFileA(name) != 0; }

std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1];
    DWORD length = ::GetCurrentDirectoryA(MAX_PATH, buffer);
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

std::string ModuleFileName() {
    char buffer[MAX_PATH + 1];
    DWORD length = ::GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    // A path cut to fit returns the full buffer size, MAX_PATH, so it gives an empty string rather
    // than a partial path.
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

bool FindMatches(const char* pattern, const std::function<void(const char*, bool)>& found) {
    WIN32_FIND_DATAA entry;
    HANDLE search = ::FindFirstFileA(pattern, &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    // FindFirstFileA has already filled entry with the first match, so it is reported before the
    // search moves on.
    do {
        found(entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (::FindNextFileA(search, &entry));
    ::FindClose(search);
    return true;
}

} // namespace FileSystem
