/*
 * Implements streams on file handles held in a reference-counted object, wildcard file search, and
 * saving through a temporary file. A stream holds one reference to a CFileHandle, which closes its
 * file when destroyed; Close shuts the file early and marks the handle invalid, so the destructor
 * does not close it twice. Reads, writes and seeks test HasFile first and answer a failure value
 * on a closed stream.
 */
#include "FileStream.h"
#include "Log.h"
#include <new>

CFileHandle::~CFileHandle() {
    if (IsValid()) FileSystem::CloseFile(handle);
}

CFileStream::CFileStream() : handle_(new (std::nothrow) CFileHandle()) {
    if (handle_) handle_->AddRef();
}

CFileStream::CFileStream(const char* name, u32 mode) : CFileStream() { Open(name, mode); }

CFileStream::~CFileStream() {
    if (handle_) handle_->Release();
}

bool CFileStream::Open(const char* name, u32 mode) {
    if (HasFile()) return false;
    mode_ = mode;
    FileSystem::Handle file = FileSystem::OpenFile(name, mode);
    if (file == FileSystem::InvalidHandle()) return false;
    CFileHandle* fresh = new (std::nothrow) CFileHandle(file);
    if (!fresh) {
        // No CFileHandle owns the file yet, so it must be closed by hand.
        FileSystem::CloseFile(file);
        return false;
    }
    fresh->AddRef();
    // Drops the invalid handle left by the constructor or by Close.
    if (handle_) handle_->Release();
    handle_ = fresh;
    open_ = true;
    if (mode == 4) Seek(0, 2);
    return true;
}

void CFileStream::Close() {
    if (HasFile()) {
        FileSystem::CloseFile(handle_->handle);
        handle_->handle = FileSystem::InvalidHandle();
    }
    open_ = false;
    mode_ = 0;
}

bool CFileStream::Flush() { return HasFile() && FileSystem::FlushFile(handle_->handle); }

bool CFileStream::IsOpen() { return HasFile(); }

u64 CFileStream::GetSize() { return HasFile() ? FileSystem::GetFileSize(handle_->handle) : 0; }

u32 CFileStream::ReadBytes(void* dst, u32 count) {
    if (!HasFile() || mode_ == 2 || mode_ == 4) {
        error_ = true;
        return 0;
    }
    u32 done = 0;
    bool ok = FileSystem::ReadFile(handle_->handle, dst, count, &done);
    // Set anew by each read, so a full read clears an earlier error, while a read cut short by the
    // end of the file counts as an error although its bytes are delivered.
    error_ = !ok || done < count;
    return done;
}

u32 CFileStream::WriteBytes(const void* src, u32 count) {
    if (!HasFile() || mode_ == 1) return 0;
    u32 done = 0;
    FileSystem::WriteFile(handle_->handle, src, count, &done);
    return done;
}

u32 CFileStream::Seek(s64 offset, u32 origin) {
    if (!HasFile()) return ~u32(0);
    // The u32 cast keeps the low 32 bits, which the s32 cast reads as signed: -4 becomes
    // 0xFFFFFFFC and then -4 again.
    return FileSystem::SetFilePointer(handle_->handle, static_cast<s32>(static_cast<u32>(offset)), origin);
}

u64 CFileStream::Tell() {
    if (!HasFile()) return ~u64(0);
    u32 position = FileSystem::SetFilePointer(handle_->handle, 0, 1);
    // All ones in 32 bits means failure and is widened to all ones in 64.
    return position == ~u32(0) ? ~u64(0) : position;
}

FileSystem::Handle CFileStream::GetHandle() const { return handle_ ? handle_->handle : FileSystem::InvalidHandle(); }

void FindFiles(const char* pattern, std::list<std::string>& paths, bool includeDirectories, bool clearFirst) {
    if (clearFirst) paths.clear();
    std::string text(pattern);
    std::string::size_type slash = text.rfind('\\');
    std::string prefix;
    if (slash != std::string::npos) {
        // The backslash stays in the prefix: data\*.tga gives data\, and a match a.tga is stored
        // as data\a.tga.
        prefix = text.substr(0, slash + 1);
    } else {
        prefix = FileSystem::CurrentDirectory();
        if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    }
    FileSystem::FindMatches(pattern, [&](const char* name, bool isDirectory) {
        if (isDirectory) {
            std::string entry(name);
            if (!includeDirectories || entry == "." || entry == "..") return;
        }
        paths.push_back(prefix + name);
    });
}

bool SaveFileReplacing(const char* file, const std::function<bool(CStream& stream)>& write) {
    std::string temporary = std::string(file) + ".tmp";
    CFileStream stream;
    if (!stream.Open(temporary.c_str(), 2)) {
        LogError("SaveFileReplacing cannot create %s", temporary.c_str());
        return false;
    }
    // WriteBytes does not set the error flag, so write has to compare the byte counts itself to
    // answer false.
    bool complete = write(stream) && stream.Flush();
    // Closed before the move or removal below, since Windows can refuse either for an open file.
    stream.Close();
    if (!complete) {
        FileSystem::RemoveFile(temporary.c_str());
        LogError("SaveFileReplacing writing %s failed, the old file is kept", file);
        return false;
    }
    if (!FileSystem::MoveFileOver(temporary.c_str(), file)) {
        FileSystem::RemoveFile(temporary.c_str());
        LogError("SaveFileReplacing cannot replace %s, the old file is kept", file);
        return false;
    }
    return true;
}
