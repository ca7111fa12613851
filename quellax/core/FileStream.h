#pragma once
// Streams over operating-system files, directory search, and saving that keeps the old
// file until the new one is complete.
#include "FileSystem.h"
#include "RefCounted.h"
#include "Stream.h"
#include <functional>
#include <list>
#include <string>

// One operating-system file, closed when the last reference goes.
class CFileHandle : public CRefCounted {
public:
    explicit CFileHandle(FileSystem::Handle handle = FileSystem::InvalidHandle()) : handle(handle) {}
    ~CFileHandle() override;

    bool IsValid() const { return handle != FileSystem::InvalidHandle(); }

    FileSystem::Handle handle;
};

class CFileStream : public CStream {
public:
    CFileStream();
    // Opens at once; IsOpen tells whether it worked.
    CFileStream(const char* name, u32 mode);
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;
    ~CFileStream() override;

    // Fails on a stream that holds a file. Mode 4 creates a missing file and starts at
    // its end.
    bool Open(const char* name, u32 mode) override;
    void Close() override;
    bool Flush() override;
    bool IsOpen() override;
    // The low 32 bits of the file size.
    u64 GetSize() override;
    // Refused (error flag set) when closed or in modes 2 and 4.
    u32 ReadBytes(void* dst, u32 count) override;
    // Nothing is written when closed or in mode 1; failures leave the error flag alone.
    u32 WriteBytes(const void* src, u32 count) override;
    // The offset's low 32 bits, as a signed distance.
    u32 Seek(s64 offset, u32 origin) override;
    u64 Tell() override;

    FileSystem::Handle GetHandle() const;

private:
    bool HasFile() const { return handle_ && handle_->IsValid(); }

    CFileHandle* handle_;
};

// Appends prefix + name of every entry matching the wildcard pattern to paths, in the
// order the system reports them. The prefix is the pattern up to its last backslash, or
// the current directory and a backslash. Directories (never "." or "..") only when asked.
void FindFiles(const char* pattern, std::list<std::string>& paths, bool includeDirectories, bool clearFirst);

// Writes file through write() into a new file beside it, which replaces file only when
// write answered true and every byte reached the disk. Otherwise the old file stays as it
// was; false and a log line say so.
bool SaveFileReplacing(const char* file, const std::function<bool(CStream& stream)>& write);
