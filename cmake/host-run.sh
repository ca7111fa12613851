#!/usr/bin/env bash
# Runs a 32-bit Linux test program. Some kernels are built without 32-bit support; there
# the program runs under qemu's user-mode emulator (LeakSanitizer cannot stop the world
# under the emulator, so leak checks are left to native runs). The emulated address space
# is smaller than a native 32-bit process's, and AddressSanitizer's default quarantine of
# 256 MB of freed blocks exhausts it in the longer screen tests; 64 MB still catches a
# use after free within the thousands of blocks freed since. QUELLAX_EMULATED tells a test
# that runs far longer there (the screens' storms) that it is emulated.
"$@"
status=$?
if [ $status -eq 126 ] && command -v qemu-i386 >/dev/null 2>&1; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:quarantine_size_mb=64"
  export QUELLAX_EMULATED=1
  exec qemu-i386 -L / "$@"
fi
exit $status
