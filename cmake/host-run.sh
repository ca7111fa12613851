#!/usr/bin/env bash
# Runs a 32-bit Linux test program. Some kernels are built without 32-bit support; there
# the program runs under qemu's user-mode emulator (LeakSanitizer cannot stop the world
# under the emulator, so leak checks are left to native runs).
"$@"
status=$?
if [ $status -eq 126 ] && command -v qemu-i386 >/dev/null 2>&1; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  exec qemu-i386 -L / "$@"
fi
exit $status
