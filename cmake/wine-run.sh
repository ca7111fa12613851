#!/usr/bin/env bash
# Runs a Windows executable under Wine: wine-run.sh win32|win64 PROGRAM [ARGS...]
# tools/run-tests.sh starts Xvfb and a persistent wineserver and exports DISPLAY and
# WINEPREFIX. Run where no session is exported (by hand, or by ctest on its own), the
# program gets a session of its own, on the display given or on a virtual one.
#
# A test program's ctest entry (QUELLAX_ON_TEST_DESKTOP set) runs on the test programs'
# desktop, not on the journeys' beside it: tools/run-tests.sh holds one for the whole run
# and names it in QUELLAX_TEST_DESKTOP_DISPLAY, _PREFIX and _SCREEN. Without it, such an
# entry is given a desktop of its own, as below: it never shares the session's with a
# journey.
#
# A test that needs another screen than the session's (QUELLAX_TEST_SCREEN, for example
# 640x480x16 for a full-screen start, since Xvfb cannot change its depth) gets a display,
# a wineserver and a prefix of its own for as long as it runs. The prefix is one such
# session's at a time (tools/wine-session.sh): entries that need the same screen wait for
# each other there, however ctest orders them.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=$1
shift
wine=wine
[ "$arch" = win64 ] && wine=/usr/lib/wine/wine64

if [ -n "${QUELLAX_ON_TEST_DESKTOP:-}" ]; then
  if [ -n "${QUELLAX_TEST_DESKTOP_PREFIX:-}" ]; then
    export DISPLAY=$QUELLAX_TEST_DESKTOP_DISPLAY WINEPREFIX=$QUELLAX_TEST_DESKTOP_PREFIX
    export QUELLAX_WINE_SCREEN=$QUELLAX_TEST_DESKTOP_SCREEN
  else
    QUELLAX_TEST_SCREEN=${QUELLAX_TEST_SCREEN:-1024x768x24}
    unset QUELLAX_WINE_SCREEN
  fi
fi

# The program under Wine. Wine 8's 32-bit loader now and then dies of a segfault in its own
# signal handling as a process exits (about one start in two hundred of a test program that
# had passed, never of the same one twice): status 139, which no fault of the program gives,
# for Wine reports those as exceptions with codes of their own. A program whose closing
# summary (cmake/test-summary.sh) had come out with every test passed is run once more. One
# whose summary reports a failed test fails at once with exit code 1, a failed test's: that
# summary is the verdict, and a second run could pass a test that fails now and then. One
# that died before its summary, or whose output could not be kept to tell, fails with the
# 139. Each run once more is said on stderr and noted in the file QUELLAX_WINE_RERUN_LIST
# names: the ctest entries name wine-reruns.txt in their build folder (tests/CMakeLists.txt),
# which the test command lists at its end (tools/run-tests.sh), so that plain ctest leaves
# the same record. A crash of the program's own must never pass unseen: one that cannot be
# noted is not run again.
. "$here/cmake/test-summary.sh"
. "$here/tools/wine-session.sh"
trap test_summary_cleanup EXIT
# A Ctrl+C or a TERM (ctest's own interrupt among them) ends the launcher once the program
# has, saying so; the exit trap then stops a session of its own.
wine_run_interrupted() { echo "wine-run: ${program##*/} $*" >&2; }
wine_session_exit_on_signals wine_run_interrupted
run_program() {
  test_summary_run "$wine" "$program" "${args[@]}"
  local status=$? when rerun
  [ $status -eq 139 ] || return $status
  if [ "$test_summary_shown" != yes ]; then
    when="before its tests' closing summary"
    [ "$test_summary_shown" = unknown ] && when="and whether it had ended its tests is not known ($test_summary_why)"
    echo "wine-run: ${program##*/} died of a segfault (status 139) $when; not run again" >&2
    return $status
  fi
  if [ "$test_summary_failed" != no ]; then
    echo "wine-run: ${program##*/} died of a segfault (status 139) after a closing summary that reports a failed test; not run again, and failed as the summary says (exit code 1)" >&2
    return 1
  fi
  rerun="${program##*/}${GTEST_FILTER:+ (GTEST_FILTER=$GTEST_FILTER)}: Wine died of a segfault (status 139) after the program's tests' closing summary; run once more"
  # Dated: under plain ctest nothing empties the list, and a line from long ago must not
  # read as one of the last run's.
  if [ -n "${QUELLAX_WINE_RERUN_LIST:-}" ] && ! printf '%s %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$rerun" >>"$QUELLAX_WINE_RERUN_LIST"; then
    echo "wine-run: ${program##*/} died of a segfault (status 139) after its tests' closing summary, but the run once more could not be noted in $QUELLAX_WINE_RERUN_LIST: not run again" >&2
    return $status
  fi
  echo "wine-run: $rerun" >&2
  "$wine" "$program" "${args[@]}"
}

own_session() {
  trap 'wine_session_finish_cleanup_on_signals; test_summary_cleanup; wine_session_stop' EXIT
  wine_session_start "$arch" "$@" || exit 1
  run_program
  exit $?
}
program=$1
shift
args=("$@")
if [ -n "${QUELLAX_TEST_SCREEN:-}" ] && [ "$QUELLAX_TEST_SCREEN" != "${QUELLAX_WINE_SCREEN:-}" ]; then
  own_session "$QUELLAX_TEST_SCREEN" "" "wineprefix-$arch-$QUELLAX_TEST_SCREEN"
fi
if [ -z "${WINEPREFIX:-}" ]; then
  own_session 1024x768x24 ${DISPLAY:+use-existing-display}
fi

export WINEARCH=$arch
export WINEDEBUG=${WINEDEBUG:--all}
run_program
