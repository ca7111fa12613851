#!/usr/bin/env bash
# How the scripts that run the game end on a signal (wine_session_exit_on_signals in
# tools/wine-session.sh): a script in a process group of its own, as from a terminal, whose
# step runs under timeout in a group of its own that the group's signal does not reach.
# The step fails as the signal came (the game and the display the step needed went with
# it), and the script must then say that it was interrupted, not fail with that step's
# message, run its exit trap, and leave the step's command ended. A step run as a job the
# script waits on (wine_session_timeout) is cut short at once; one run in the foreground,
# when it ends.
#
# A journey's runner (tests/game/screens/support/journey.sh) is tried the same way, with its
# screen watcher running, which the signal ends together with the script: in a session of
# its own, whose prefix lock's holder waits for the script to end, its cleanup must end and
# free the lock though bash reaped the watcher without noting so (it does so nearly always
# on one core, where the script runs); in the test command's session, it must end the step.
set -uo pipefail
# root and fail; the helper runs from this tree's tools, since it writes nothing there.
. "$(dirname "${BASH_SOURCE[0]}")/StandInTree.sh"
command -v taskset >/dev/null || { echo "FAILED: taskset is not installed"; exit 1; }
command -v flock >/dev/null || { echo "FAILED: flock is not installed"; exit 1; }
scratch=$(mktemp -d) || { echo "FAILED: no scratch folder could be made"; exit 1; }
script_pid=
cleanup() {
  [ -n "$script_pid" ] && kill -KILL -- "-$script_pid" 2>/dev/null
  [ -s "$scratch/step.pid" ] && kill -KILL "$(cat "$scratch/step.pid")" 2>/dev/null
  # A holder whose script was killed ends within a second by itself.
  rm -rf "$scratch"
}
trap cleanup EXIT
# The first core this test may run on.
cpu=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*\([0-9]*\).*/\1/p' /proc/self/status)

# The script: its step's command notes its pid, then waits for its FIFO, which nobody
# writes; the step "fails" once the signal has come, as a journey's step fails once the
# game is gone.
cat >"$scratch/script.sh" <<'EOF'
if [ "$SCRIPT" = plain ]; then
  . "$ROOT/tools/wine-session.sh"
  step_failed() {
    echo "FAILED: $*"
    exit 1
  }
  trap 'wine_session_stop; echo cleaned >>"$SCRATCH/state"' EXIT
  wine_session_exit_on_signals step_failed
else
  . "$ROOT/tests/game/screens/support/journey.sh"
  step_failed() { journey_fail "$@"; }
  # Whether bash reaped the watcher without noting so: it still counts it as running.
  note_watcher_lost() {
    case " $(jobs -rp | tr '\n' ' ') " in *" $watcher "*) kill -0 "$watcher" 2>/dev/null || echo lost >>"$SCRATCH/state" ;; esac
  }
  trap 'journey_cleanup; note_watcher_lost; echo cleaned >>"$SCRATCH/state"' EXIT
  if [ "$SCRIPT" = journey ]; then
    journey_session=1
    _wine_session_lock "$SCRATCH/prefix" || exit 1
  fi
  (exec sleep 600) </dev/null >/dev/null 2>&1 &
  journey_watcher_pid=$! watcher=$!
fi
step='echo $$ >"$SCRATCH/step.pid"; exec sleep "$STEP_SECONDS"'
if [ "$STEP" = job ]; then
  wine_session_timeout 60 bash -c "$step"
else
  timeout "$STEP_SECONDS" bash -c "$step"
fi
step_failed "the step failed"
EOF

# until_true SECONDS COMMAND...: whether COMMAND succeeds within SECONDS.
until_true() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
gone() { ! kill -0 "$1" 2>/dev/null; }
lock_free() { flock -n "$scratch/prefix.lock" true; }

# SCRIPT is plain (wine-session.sh alone), journey (a journey in a session of its own) or
# journey-in-tests (a journey in the test command's session).
#   SIGNAL  STEP        STEP'S SECONDS  THE SCRIPT ENDS WITHIN  SCRIPT
while read -r signal step step_seconds within script; do
  name="$signal, step as a $step, $script"
  # A journey's row is tried again, up to three times, when bash happened to note the
  # watcher's end: the row would then not have tried a wait on a child it lost.
  for try in 1 2 3; do
    rm -f "$scratch/state" "$scratch/step.pid"
    (
      export ROOT=$root SCRATCH=$scratch STEP=$step STEP_SECONDS=$step_seconds SCRIPT=$script
      exec taskset -c "$cpu" setsid bash "$scratch/script.sh"
    ) >"$scratch/out" 2>&1 &
    script_pid=$!
    if ! until_true 10 test -s "$scratch/step.pid"; then
      fail "$name: the step did not start within 10 s: $(cat "$scratch/out")"
      continue 2
    fi
    step_pid=$(cat "$scratch/step.pid")
    kill "-$signal" -- "-$script_pid"
    until_true "$within" gone "$script_pid" || fail "$name: the script did not end within $within s of the signal"
    kill -KILL -- "-$script_pid" 2>/dev/null
    wait "$script_pid"
    status=$?
    script_pid=
    if [ "$script" = journey ] && [ $try -lt 3 ] && grep -qx cleaned "$scratch/state" 2>/dev/null &&
      ! grep -qx lost "$scratch/state"; then
      echo "$name: bash noted the watcher's end (try $try of 3); again"
      kill -KILL "$step_pid" 2>/dev/null
      until_true 5 lock_free
      continue
    fi
    break
  done
  [ $status -eq 1 ] && grep -qx "FAILED: interrupted by SIG$signal" "$scratch/out" ||
    fail "$name: the script did not fail saying it was interrupted by SIG$signal (exit status $status): $(cat "$scratch/out")"
  grep -q "the step failed" "$scratch/out" && fail "$name: the script failed with the step's message"
  grep -qx cleaned "$scratch/state" 2>/dev/null || fail "$name: the script's exit trap did not run"
  until_true 5 gone "$step_pid" || fail "$name: the step's command ($step_pid) was still running 5 s after the script ended"
  kill -KILL "$step_pid" 2>/dev/null
  if [ "$script" = journey ]; then
    grep -qx cleaned "$scratch/state" 2>/dev/null && ! grep -qx lost "$scratch/state" &&
      fail "$name: bash noted the watcher's end in each of 3 tries, so no wait on a child it lost was tried"
    until_true 5 lock_free || fail "$name: the prefix's lock was still held 5 s after the script ended"
  fi
done <<'EOF'
INT job 600 5 plain
TERM job 600 5 plain
HUP job 600 5 plain
INT foreground 3 10 plain
INT job 600 5 journey
TERM job 600 5 journey
INT job 600 5 journey-in-tests
EOF

[ $failures -eq 0 ] || exit 1
echo "a script stopped by an interrupt, a TERM or a hang-up says it was interrupted, cleans up and leaves no step running; a journey's cleanup ends though bash lost its watcher"
