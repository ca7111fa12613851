#include "FuzzSupport.h"
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

std::string WriteInputFile(const char* tag, const u8* data, std::size_t size) {
    const std::string name = std::string(tag) + "." + std::to_string(getpid());
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
        FuzzFailure("cannot write the input file");
    return name;
}

void FuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz failure: %s\n", what);
    std::abort();
}
