# The file readers as libFuzzer targets for x86-64 Linux, for machines whose kernel runs no
# 32-bit programs: there the 32-bit targets would run under qemu, whose x87 state does not
# survive libFuzzer's timer signal. clang, under AddressSanitizer and UBSan.
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_LIBRARY_ARCHITECTURE x86_64-linux-gnu)
