/*
 * Disk access goes through Native, so path_ keeps its backslashes. The constructor makes the empty
 * folder that the file calls need, and the destructor deletes it.
 */
#include "ScratchFolder.h"
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The program's paths use backslashes; the host build's file layer turns them into
// slashes, and so must the folder's own file operations there.
fs::path Native(const std::string& path) {
#if defined(_WIN32)
    return fs::path(path);
#else
    // On a host build, "run\a.txt" becomes "run/a.txt"; unconverted, it would name one file with a
    // backslash in its name.
    std::string native = path;
    for (char& c : native)
        if (c == '\\') c = '/';
    return fs::path(native);
#endif
}

} // namespace

ScratchFolder::ScratchFolder(const std::string& name) : path_(name) {
    // Clears leftovers of an interrupted run; a missing folder is no error.
    fs::remove_all(Native(path_));
    fs::create_directory(Native(path_));
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program.
    fs::remove_all(Native(path_), ignored);
}

void ScratchFolder::MakeFolder(const std::string& name) const { fs::create_directory(Native(Path(name))); }

void ScratchFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    // Binary mode stops Windows turning \n into \r\n.
    std::ofstream out(Native(Path(name)), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchFolder::ReadFile(const std::string& name) const {
    std::ifstream in(Native(Path(name)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchFolder::Exists(const std::string& name) const { return fs::exists(Native(Path(name))); }

void ScratchFolder::Remove() const { fs::remove_all(Native(path_)); }
