# 32-bit Linux build of the portable code, under AddressSanitizer and UndefinedBehaviorSanitizer.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
# SSE2 arithmetic, as the Windows product is built: float results agree with x86-64's
# (cmake/TargetFlags.cmake applies them on every configure).
set(QUELLAX_TARGET_FLAGS -msse2 -mfpmath=sse)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu)
