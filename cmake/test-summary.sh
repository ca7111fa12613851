# Sourced by the test launchers (cmake/wine-run.sh, cmake/expect-exit.sh): runs a test
# program with its output passed on as it comes and kept, to tell whether the program
# ended its tests. GoogleTest's closing summary, "[==========] N tests from M test suites
# ran.", comes out once every selected test has run and the environments are torn down;
# only the program's exit is left after it.
#
#   test_summary_run COMMAND [ARGS...]
#
# Returns the command's exit status and sets test_summary_shown to "yes" or "no", or to
# "unknown" when the output could not be kept whole (no temporary file, a full disk), with
# test_summary_why saying why. Where the summary came, test_summary_failed says whether it
# reports a failed test ("yes": a "[  FAILED  ]" line after it, as GoogleTest lists them)
# or none ("no"); under GTEST_REPEAT, whether any iteration's summary does. The output goes
# on to stdout in any case. The colour codes GoogleTest puts around its tags
# (GTEST_COLOR=yes) are read past: a coloured summary says the same.
#
#   test_summary_cleanup   (in the caller's exit trap: the kept output of a run cut short)
test_summary_file=
test_summary_run() {
  local status kept_status
  test_summary_shown=unknown test_summary_why= test_summary_failed=
  # $TMPDIR, or /tmp where $TMPDIR names a folder that is not there.
  test_summary_file=$(mktemp 2>/dev/null || mktemp -p /tmp 2>/dev/null)
  if [ -z "$test_summary_file" ]; then
    test_summary_why="no temporary file could be made for its output"
    "$@"
    return
  fi
  # tee goes on passing the output through when the file cannot take more.
  "$@" | tee "$test_summary_file"
  status=${PIPESTATUS[0]} kept_status=${PIPESTATUS[1]}
  if [ "$kept_status" -ne 0 ]; then
    test_summary_why="its output could not be kept whole in $test_summary_file, a full disk?"
  else
    # "no" before a summary, "none" after one, "failed" once any summary has listed a failed
    # test: under GTEST_REPEAT each iteration ends with a summary of its own, and a failure
    # one of them reports stands whatever the later ones say. Only a summary's own lines
    # count, from its first line to the next iteration's start: a test's output may say
    # anything.
    case $(LC_ALL=C awk '{ gsub(/\033\[[0-9;]*m/, "") }
        /^\[==========\] Running / || /^Repeating all tests/ { inside = 0 }
        /\[==========\] .* from .* ran\./ { seen = 1; inside = 1 }
        inside && /^\[  FAILED  \]/ { failed = 1 }
        END { print failed ? "failed" : seen ? "none" : "no" }' "$test_summary_file") in
    none) test_summary_shown=yes test_summary_failed=no ;;
    failed) test_summary_shown=yes test_summary_failed=yes ;;
    *) test_summary_shown=no ;;
    esac
  fi
  test_summary_cleanup
  return "$status"
}

test_summary_cleanup() {
  if [ -n "$test_summary_file" ]; then
    rm -f "$test_summary_file"
    test_summary_file=
  fi
}
