#pragma once
// What the fuzz targets share.
#include "quellax/core/Types.h"
#include <cstddef>
#include <string>

// Readers that open a file by name get the fuzzer's input as a file: the bytes are
// written to the file named tag in the current directory, and that name is answered.
std::string WriteInputFile(const char* tag, const u8* data, std::size_t size);

// Ends the run as a crash, for a promise no sanitizer watches (a file read back after
// saving differs from what was loaded, say). libFuzzer keeps the input.
[[noreturn]] void FuzzFailure(const char* what);
