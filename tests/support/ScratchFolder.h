#pragma once
// A folder of its own in the current directory for a test's files, removed with
// everything in it when the test ends. Paths are given in the program's form, with
// backslashes.
#include <string>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder itself, without a final backslash.
    const std::string& Path() const { return path_; }
    // folder\name
    std::string Path(const std::string& name) const { return path_ + "\\" + name; }
    void MakeFolder(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& bytes) const;
    // The whole file; empty when it cannot be read.
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // The folder itself and everything in it taken away before the test ends, for a
    // test of a missing folder.
    void Remove() const;

private:
    std::string path_;
};
