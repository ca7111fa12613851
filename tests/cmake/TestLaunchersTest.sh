#!/usr/bin/env bash
# What the test launchers make of a test program's closing summary, on stand-ins for Wine
# and for the program:
#   - cmake/wine-run.sh runs a program once more only where it died of Wine's exit
#     segfault (status 139) after a summary that reports no failed test, and notes each
#     such run, dated, in the file QUELLAX_WINE_RERUN_LIST names; a crash after a summary that
#     reports a failure fails with a failed test's exit code 1 after one run, one before
#     the summary, one whose output could not be kept, or one it cannot note, with the 139;
#     a summary in GoogleTest's colours reads as the same summary plain, and under
#     GTEST_REPEAT a failure any iteration's summary reports is the verdict;
#   - cmake/expect-exit.sh passes only a program that reached its summary and exited with
#     the code expected: a launcher that failed before the program ran exits 1 too.
#   TestLaunchersTest.sh SCRATCH_DIR
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$1
rm -rf "$scratch"
mkdir -p "$scratch/bin" "$scratch/tee-fails" "$scratch/mktemp-fails"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# wine-run.sh win32 starts "wine" from PATH: the stand-in runs the program it is given.
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$scratch/bin/wine"
# Output that cannot be kept: a tee that passes it on but fails on its file, as on a full
# disk, and a mktemp that makes no file.
printf '#!/usr/bin/env bash\ncat\nexit 1\n' >"$scratch/tee-fails/tee"
printf '#!/usr/bin/env bash\nexit 1\n' >"$scratch/mktemp-fails/mktemp"
# The program: its Nth run does the Nth word of PROGRAM_RUNS (the last one after that),
# summary-CODE printing GoogleTest's closing summary of two passed tests before it exits
# with CODE, failed-CODE and skipped-CODE a summary of one passed test and one failed or
# skipped, crash-CODE exiting in the middle of its tests; with "coloured-" before it, the
# summary's lines start and end with the colour codes GoogleTest prints under
# GTEST_COLOR=yes. Kinds joined by "+" (failed+summary-139) are the iterations of a run
# under GTEST_REPEAT, each with its own summary. Its runs are counted in PROGRAM_COUNT. A
# test's own output may look like a failure's line; only the summary's count.
cat >"$scratch/program" <<'EOF'
#!/usr/bin/env bash
count=$(($(cat "$PROGRAM_COUNT" 2>/dev/null || echo 0) + 1))
echo "$count" >"$PROGRAM_COUNT"
read -ra runs <<<"$PROGRAM_RUNS"
run=${runs[count - 1]:-${runs[-1]}}
green= red= plain=
if [[ $run == coloured-* ]]; then
  run=${run#coloured-}
  green=$'\e[0;32m' red=$'\e[0;31m' plain=$'\e[m'
fi
IFS=+ read -ra iterations <<<"${run%-*}"
for at in "${!iterations[@]}"; do
  [ ${#iterations[@]} -gt 1 ] && printf '\nRepeating all tests (iteration %d) . . .\n\n' $((at + 1))
  echo "$green[==========] ${plain}Running 2 tests from 1 test suite."
  echo "[  FAILED  ] is what a test of the output's format prints"
  case ${iterations[at]} in
  summary)
    echo "$green[==========] ${plain}2 tests from 1 test suite ran. (3 ms total)"
    echo "$green[  PASSED  ] ${plain}2 tests."
    ;;
  failed | skipped)
    echo "$green[==========] ${plain}2 tests from 1 test suite ran. (3 ms total)"
    echo "$green[  PASSED  ] ${plain}1 test."
    [ "${iterations[at]}" = failed ] && printf '%s\r\n' "$red[  FAILED  ] ${plain}1 test, listed below:" "$red[  FAILED  ] ${plain}Suite.Flaky"
    [ "${iterations[at]}" = skipped ] && printf '%s\r\n' "$green[  SKIPPED ] ${plain}1 test, listed below:" "$green[  SKIPPED ] ${plain}Suite.Later"
    ;;
  esac
done
exit "${run##*-}"
EOF
chmod +x "$scratch/bin/wine" "$scratch/tee-fails/tee" "$scratch/mktemp-fails/mktemp" "$scratch/program"

# launch CASE RUNS LIST EXTRA-PATH COMMAND...: the command in a clean environment of the
# case's own; LIST is "listed" (a rerun list in the scratch folder), "unwritable" (one in
# a folder that is not there) or "-" (none, as under plain ctest). Sets status, runs (the
# program's runs), listed (the list's lines), undated (those that do not start with the
# date and time of the run) and out (stdout and stderr).
launch() {
  local name=$1 program_runs=$2 list=$3 extra_path=$4
  shift 4
  local list_file= started
  started=$(date '+%Y-%m-%d %H:%M')
  case $list in
  listed) list_file="$scratch/$name.reruns" ;;
  unwritable) list_file="$scratch/no-such-folder/$name.reruns" ;;
  esac
  out=$(env -u QUELLAX_TEST_SCREEN -u QUELLAX_ON_TEST_DESKTOP -u QUELLAX_WINE_SCREEN \
    PATH="${extra_path:+$extra_path:}$scratch/bin:$PATH" WINEPREFIX="$scratch/prefix" GTEST_FILTER=Suite.Case \
    PROGRAM_RUNS="$program_runs" PROGRAM_COUNT="$scratch/$name.count" QUELLAX_WINE_RERUN_LIST="$list_file" \
    "$@" 2>&1)
  status=$?
  runs=$(cat "$scratch/$name.count" 2>/dev/null || echo 0)
  listed=$(wc -l 2>/dev/null <"$list_file" || echo 0)
  undated=$(grep -cvE "^($started|$(date '+%Y-%m-%d %H:%M'))"':[0-9]{2} ' "$list_file" 2>/dev/null)
}

# CASE  PROGRAM'S RUNS  LIST  OUTPUT  STATUS  RUNS  LINES LISTED  WHAT IS SAID
while read -r name program_runs list kept want_status want_runs want_listed said; do
  program_runs=${program_runs//,/ }
  extra_path=
  [ "$kept" = tee-fails ] && extra_path=$scratch/tee-fails
  [ "$kept" = mktemp-fails ] && extra_path=$scratch/mktemp-fails
  launch "$name" "$program_runs" "$list" "$extra_path" bash "$root/cmake/wine-run.sh" win32 "$scratch/program"
  [ "$status" -eq "$want_status" ] || fail "wine-run $name: status $status, expected $want_status: $out"
  [ "$runs" -eq "$want_runs" ] || fail "wine-run $name: the program ran $runs times, expected $want_runs: $out"
  [ "$listed" -eq "$want_listed" ] || fail "wine-run $name: $listed lines in the rerun list, expected $want_listed"
  [ "${undated:-0}" -eq 0 ] || fail "wine-run $name: $undated lines in the rerun list without the run's date and time: $(cat "$scratch/$name.reruns")"
  grep -qF -- "$said" <<<"$out" || fail "wine-run $name: nothing says '$said': $out"
done <<'EOF_CASES'
passes summary-0 listed kept 0 1 0 2 tests from 1 test suite ran.
fails summary-1 listed kept 1 1 0 [  PASSED  ]
exit-segfault summary-139,summary-0 listed kept 0 2 1 program (GTEST_FILTER=Suite.Case): Wine died of a segfault (status 139) after the program's tests' closing summary; run once more
exit-segfault-twice summary-139 listed kept 139 2 1 run once more
exit-segfault-no-list summary-139,summary-0 - kept 0 2 0 run once more
exit-segfault-after-a-skip skipped-139,skipped-77 listed kept 77 2 1 run once more
exit-segfault-after-a-failure failed-139,summary-0 listed kept 1 1 0 after a closing summary that reports a failed test; not run again
coloured-summary coloured-summary-0 listed kept 0 1 0 2 tests from 1 test suite ran.
coloured-exit-segfault coloured-summary-139,summary-0 listed kept 0 2 1 run once more
coloured-exit-segfault-after-a-failure coloured-failed-139,summary-0 listed kept 1 1 0 after a closing summary that reports a failed test; not run again
exit-segfault-after-a-repeat-that-failed failed+summary-139,summary-0 listed kept 1 1 0 after a closing summary that reports a failed test; not run again
exit-segfault-after-repeats-that-passed summary+summary-139,summary-0 listed kept 0 2 1 run once more
crash-before-summary crash-139,summary-0 listed kept 139 1 0 died of a segfault (status 139) before its tests' closing summary; not run again
exit-segfault-not-noted summary-139,summary-0 unwritable kept 139 1 0 could not be noted in
exit-segfault-output-not-kept summary-139,summary-0 listed tee-fails 139 1 0 whether it had ended its tests is not known
exit-segfault-no-temporary-file summary-139,summary-0 listed mktemp-fails 139 1 0 no temporary file
EOF_CASES

# The exit code expected, through the launcher: passes only where the summary came.
while read -r name program_runs kept code want_status said; do
  extra_path=
  [ "$kept" = tee-fails ] && extra_path=$scratch/tee-fails
  launch "expect-$name" "$program_runs" - "$extra_path" bash "$root/cmake/expect-exit.sh" "$code" \
    bash "$root/cmake/wine-run.sh" win32 "$scratch/program"
  [ "$status" -eq "$want_status" ] || fail "expect-exit $name: status $status, expected $want_status: $out"
  grep -qF -- "$said" <<<"$out" || fail "expect-exit $name: nothing says '$said': $out"
done <<'EOF_CASES'
failed-as-expected summary-1 kept 1 0 exit code 1, as expected
failed-then-exit-segfault failed-139 kept 1 0 exit code 1, as expected
coloured-failed-then-exit-segfault coloured-failed-139 kept 1 0 exit code 1, as expected
skipped-as-expected summary-77 kept 77 0 exit code 77, as expected
passed-not-failed summary-0 kept 1 1 exit code 0, expected 1
no-summary-exit-1 crash-1 kept 1 1 never reached its tests' closing summary
summary-not-known summary-1 tee-fails 1 1 is not known
EOF_CASES

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "wine-run.sh runs again only a program that died of a segfault after a summary with no failed test, and notes it; expect-exit.sh passes only a program that reached its summary"

