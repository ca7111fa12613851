#include "FuzzSupport.h"
#include <cstdio>
#include <cstdlib>

std::string WriteInputFile(const char* tag, const u8* data, std::size_t size) {
    // Each run has a folder of its own (cmake/fuzz-run.sh). A name with the process's
    // number in it would make the readers' path handling, and so the coverage that steers
    // the fuzzer, differ from run to run.
    const std::string name = tag;
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
        FuzzFailure("cannot write the input file");
    return name;
}

void FuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz failure: %s\n", what);
    std::abort();
}
