#!/usr/bin/env bash
# Sets up, builds both configurations and runs every test: the portable code on 32-bit
# Linux under AddressSanitizer and UndefinedBehaviorSanitizer, every file reader under
# libFuzzer (its seeds and kept inputs, then a fixed number of executions from a fixed
# seed: one verdict on every machine), the content tool's tests, then the Windows build
# under Wine on a virtual display, with the game's content generated into its folder, and
# last the play command (tools/play.sh) as a new player runs it (play_check).
#
# The product is 32-bit Windows. Where the kernel cannot run 32-bit programs, 32-bit
# Wine cannot start; the Windows tests then run from an x86-64 build of the same sources
# under 64-bit Wine, and the 32-bit product is still built.
#
#   run-tests.sh [REGEX]   runs only the tests whose names match REGEX (ctest -R; the play
#                          command's check is named play_check)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
. "$root/tools/wine-session.sh"
# A Ctrl+C, a TERM or a hang-up ends the whole command, saying so, rather than only the
# step it came in (ctest ends its entries and returns): the exit trap below stops the
# Windows tests' sessions.
run_tests_interrupted() { echo "run-tests: $*" >&2; }
wine_session_exit_on_signals run_tests_interrupted

"$root/tools/setup.sh" || exit 1

# A compiler cache, where there is one, makes a second run on the same machine cheap; paths
# are taken relative to the tree, so another clone of it shares the cache (but for the host
# build's test programs, each one unit that names its sources by their full paths, which
# its sanitizers keep: cmake/SourcePaths.cmake).
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi

# configure_and_build PRESET [cmake --build options...]
configure_and_build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" "$@"
}

configure_and_build host || exit 1
configure_and_build content || exit 1
if "$root/tools/machine-runs-i386.sh"; then
  configure_and_build windows || exit 1
  configure_and_build fuzz || exit 1
  windows_tests=windows
  wine_arch=win32
  fuzz_tests=fuzz
else
  # Nothing is built that this machine cannot run but the product itself: the program, its
  # renderer, the plug-ins beside it and the debug monitor, none of the 32-bit tests.
  echo "run-tests: this kernel runs no 32-bit programs; the Windows tests run from the x86-64 build under 64-bit Wine, the fuzz targets from the x86-64 fuzz build (of the 32-bit Windows build only the product is built, the 32-bit fuzz build is skipped)."
  configure_and_build windows --target Morvane Lumagon ScrivelMonitor || exit 1
  windows_tests=windows-x64
  wine_arch=win64
  fuzz_tests=fuzz-x64
  configure_and_build windows-x64 || exit 1
  configure_and_build fuzz-x64 || exit 1
fi

filter=()
[ $# -gt 0 ] && filter=(-R "$1")

status=0
ctest --preset host "${filter[@]}" || status=1
ctest --preset "$fuzz_tests" "${filter[@]}" || status=1
ctest --preset content "${filter[@]}" || status=1

# The Windows tests' game folders are made from the content generated here, in a folder
# of its own that nobody plays in, with the test fixtures beside it.
"$root/tools/make-content.sh" "$root/build/$windows_tests/generated-content" "$root/build/$windows_tests/content-fixtures" || status=1

# The Wine prefixes and the journeys' game folders still need about two gigabytes; a full
# disk shows only as ctest failing to create its folders, so the space left is said here.
echo "run-tests: $(df -Pk "$root/build" | awk 'NR == 2 { printf "%.1f", $4 / 1048576 }') GB free for the Windows tests"

# The journeys take turns on the session's desktop, the test programs on a desktop of their
# own beside it (cmake/wine-run.sh): both open windows titled "Scrivel V2", to which every
# process logs, so the two kinds run at once only where neither sees the other's windows.
test_desktop_pid=
test_desktop_file=
test_desktop_seconds=240
test_desktop_start() {
  test_desktop_file="$root/build/$windows_tests/test-desktop"
  rm -f "$test_desktop_file"
  "$root/tools/wine-desktop.sh" "$wine_arch" 1024x768x24 "wineprefix-$wine_arch-tests" "$test_desktop_file" $$ &
  test_desktop_pid=$!
  local deadline=$((SECONDS + test_desktop_seconds))
  while [ ! -s "$test_desktop_file" ]; do
    if ! kill -0 "$test_desktop_pid" 2>/dev/null; then
      test_desktop_pid=
      echo "run-tests: the test programs' desktop did not start (wine-session's line above says which step)" >&2
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "run-tests: the test programs' desktop did not answer within $test_desktop_seconds s" >&2
      return 1
    fi
    sleep 0.2
  done
  wine_session_record_read "$test_desktop_file" QUELLAX_TEST_DESKTOP || {
    echo "run-tests: the test programs' desktop left no whole record in $test_desktop_file" >&2
    return 1
  }
  export QUELLAX_TEST_DESKTOP_DISPLAY QUELLAX_TEST_DESKTOP_PREFIX QUELLAX_TEST_DESKTOP_SCREEN
}
# Its holder stops its session on TERM; a minute covers a server slow to save its registry.
test_desktop_stop() {
  [ -n "$test_desktop_pid" ] || return 0
  wine_session_end "$test_desktop_pid" 60
  rm -f "$test_desktop_file"
  test_desktop_pid=
  unset QUELLAX_TEST_DESKTOP_DISPLAY QUELLAX_TEST_DESKTOP_PREFIX QUELLAX_TEST_DESKTOP_SCREEN
}

# The test programs that Wine's exit segfault made cmake/wine-run.sh run once more, listed at
# the end: a pass they then gave is the second run's. Each entry notes them in its build
# folder's list (tests/CMakeLists.txt), which starts empty here.
rerun_list="$root/build/$windows_tests/wine-reruns.txt"
rm -f "$rerun_list"

trap 'wine_session_finish_cleanup_on_signals; test_desktop_stop; wine_session_stop' EXIT
wine_session_start "$wine_arch" 1024x768x24 || { echo "run-tests: no Wine session for the Windows tests" >&2; exit 1; }
test_desktop_start || exit 1
ctest --preset "$windows_tests" "${filter[@]}" || status=1
# Every journey's screenshots in one picture beside them, for people to look at.
"$root/tools/journey-contact-sheet.sh" "$root/build/$windows_tests" || status=1
test_desktop_stop
wine_session_stop

# The README's play command as a new player runs it, on the programs and content built above.
if [ $# -eq 0 ] || [[ play_check =~ $1 ]]; then
  "$root/tools/play-check.sh" || status=1
fi

if [ -s "$rerun_list" ]; then
  echo "run-tests: Wine died of its exit segfault after these test programs had ended their tests with none failed; each was run once more (cmake/wine-run.sh):"
  sed 's/^/  /' "$rerun_list"
fi
exit $status
