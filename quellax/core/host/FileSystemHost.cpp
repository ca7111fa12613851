// Large-file interfaces: 32-bit stat and readdir fail on file systems with 64-bit inodes.
#define _FILE_OFFSET_BITS 64
#include "../FileSystem.h"
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

// POSIX twin of the Win32 file layer. Names arrive with backslashes and leave with them.
namespace FileSystem {

namespace {

std::string ToHost(const char* name) {
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string FromHost(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The handle is the descriptor number itself cast to a pointer, so descriptor 5 travels as the
// address 5 and owns no memory.
int Descriptor(Handle file) { return static_cast<int>(reinterpret_cast<uptr>(file)); }

} // namespace

Handle OpenFile(const char* name, u32 mode) {
    int flags = 0;
    // Modes 1 and 3 need an existing file. Mode 4 creates a missing one but, unlike mode 2, keeps
    // old contents, and writing starts over them at offset 0.
    switch (mode) {
    case 1: flags = O_RDONLY; break;
    case 2: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 3: flags = O_RDWR; break;
    case 4: flags = O_WRONLY | O_CREAT; break;
    default: return InvalidHandle();
    }
    std::string path = ToHost(name);
    struct stat info;
    // open would accept a directory for reading, so it is refused first. A path that does not
    // exist fails stat and goes on, since modes 2 and 4 create it.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return InvalidHandle();
    int fd = open(path.c_str(), flags, 0644);
    return fd < 0 ? InvalidHandle() : reinterpret_cast<Handle>(static_cast<uptr>(fd));
}

void CloseFile(Handle file) {
    if (file != InvalidHandle()) close(Descriptor(file));
}

bool ReadFile(Handle file, void* dst, u32 count, u32* done) {
    *done = 0;
    // read may deliver less than asked, so the loop goes on until count or end of file. With 100
    // bytes asked and 40 left, *done becomes 40, the next read gives 0 and the result is still
    // true.
    while (*done < count) {
        ssize_t got = read(Descriptor(file), static_cast<char*>(dst) + *done, count - *done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        *done += static_cast<u32>(got);
    }
    return true;
}

bool WriteFile(Handle file, const void* src, u32 count, u32* done) {
    *done = 0;
    while (*done < count) {
        ssize_t put = write(Descriptor(file), static_cast<const char*>(src) + *done, count - *done);
        if (put < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, or the loop might never end; *done keeps what was
        // written before.
        if (put <= 0) return false;
        *done += static_cast<u32>(put);
    }
    return true;
}

u32 SetFilePointer(Handle file, s32 distance, u32 origin) {
    // Origin 2 counts from the end: distance -10 in a 100-byte file gives 90. Origins other than 1
    // and 2 count from the start.
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    off_t position = lseek(Descriptor(file), distance, whence);
    return position < 0 ? ~u32(0) : static_cast<u32>(position);
}

u32 GetFileSize(Handle file) {
    struct stat info;
    return fstat(Descriptor(file), &info) == 0 ? static_cast<u32>(info.st_size) : ~u32(0);
}

bool FlushFile(Handle file) { return fsync(Descriptor(file)) == 0; }

bool MoveFileOver(const char* source, const char* target) {
    return std::rename(ToHost(source).c_str(), ToHost(target).c_str()) == 0;
}

bool RemoveFile(const char* name) { return unlink(ToHost(name).c_str()) == 0; }

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? FromHost(buffer) : std::string();
}

std::string ModuleFileName() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? FromHost(std::string(buffer, static_cast<size_t>(length))) : std::string();
}

bool FindMatches(const char* pattern, const std::function<void(const char*, bool)>& found) {
    std::string path = ToHost(pattern);
    std::string::size_type slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string wildcard = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* directory = opendir(folder.c_str());
    if (!directory) return false;
    bool any = false;
    // The name passed to found lives in the directory entry and must be copied to outlast the
    // callback.
    while (dirent* entry = readdir(directory)) {
        // Windows matches names without regard to letter case.
        if (fnmatch(wildcard.c_str(), entry->d_name, FNM_CASEFOLD) != 0) continue;
        struct stat info;
        std::string full = folder + entry->d_name;
        bool isDirectory = stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        found(entry->d_name, isDirectory);
        any = true;
    }
    closedir(directory);
    // False means no match as well as a folder that cannot be opened.
    return any;
}

} // namespace FileSystem
