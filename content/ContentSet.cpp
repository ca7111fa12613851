/*
 * Translates the game's backslash names into paths under the game folder and writes files there.
 * WriteFile first has MakeFolder create the folders in front of the last backslash, so callers can
 * write files in any order without preparing the tree.
 */
#include "ContentSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

ContentSet::ContentSet(std::string gameFolder) : m_gameFolder(std::move(gameFolder)) {}

std::string ContentSet::PathOf(const std::string& relative) const {
    std::string path = m_gameFolder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    for (char c : relative)
        path += c == '\\' ? '/' : c;
    return path;
}

bool ContentSet::MakeFolder(const std::string& relative) {
    std::string path = PathOf(relative);
    // Creates one level at a time, since mkdir makes no parents: "out/game/data" gives "out",
    // "out/game", "out/game/data". Starting at 1 keeps the leading slash of an absolute path from
    // giving an empty prefix.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string prefix = path.substr(0, i);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "content: cannot create the folder %s: %s\n", prefix.c_str(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

bool ContentSet::WriteFile(const std::string& relative, const std::vector<unsigned char>& bytes) {
    size_t slash = relative.find_last_of('\\');
    if (slash != std::string::npos && !MakeFolder(relative.substr(0, slash)))
        return false;
    std::string path = PathOf(relative);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "content: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes what is still buffered, so a full disk may show up here after fwrite
    // succeeded.
    written = std::fclose(file) == 0 && written;
    if (!written)
        std::fprintf(stderr, "content: writing %s failed\n", path.c_str());
    return written;
}
