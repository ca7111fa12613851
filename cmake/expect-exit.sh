#!/usr/bin/env bash
# Runs a test program and passes when it exits with the given code having ended its tests:
#   expect-exit.sh CODE COMMAND [ARGS...]
# The code alone would pass a launcher that failed before the program ran (a Wine session
# that did not start exits 1, as a failed test does), so the program's closing summary
# must have come out too (cmake/test-summary.sh).
expected=$1
shift
. "$(dirname "${BASH_SOURCE[0]}")/test-summary.sh"
trap test_summary_cleanup EXIT
test_summary_run "$@"
status=$?
if [ "$test_summary_shown" != yes ]; then
  if [ "$test_summary_shown" = no ]; then
    echo "expect-exit: exit code $status, and the program never reached its tests' closing summary"
  else
    echo "expect-exit: exit code $status, and whether the program reached its tests' closing summary is not known ($test_summary_why)"
  fi
  exit 1
fi
if [ "$status" -ne "$expected" ]; then
  echo "expect-exit: exit code $status, expected $expected"
  exit 1
fi
echo "expect-exit: exit code $status, as expected"
