# Cross-compiling for Windows on 32-bit x86 with mingw-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# SSE2 arithmetic (every x86 processor since the Pentium 4 and the Athlon 64): floats are
# rounded to float at every step, as on x86-64, instead of x87's wider registers deciding
# a comparison otherwise, and the pixel loops can be vectorised. Applies to the program,
# every DLL, the tests and libpng alike, so all modules share one floating-point model
# (cmake/TargetFlags.cmake applies them on every configure).
#
# No identical code folding: this GCC folds a member function into a free function (or a
# static member, such as a lambda's std::function invoker) whose body reads the same, and
# keeps one body for both, although on 32-bit Windows a member function is __thiscall
# (this in ECX, the callee pops its stack arguments) and the other __cdecl. A call through
# the other one then reads its arguments from the wrong places and leaves the stack off by
# their size: an empty Render(IRenderer*) of a screen, folded into an empty lambda of the
# same unit, returned into the stack. x86-64 and the 32-bit Linux builds have one calling
# convention, so folding is harmless there.
set(QUELLAX_TARGET_FLAGS -msse2 -mfpmath=sse -fno-ipa-icf)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
