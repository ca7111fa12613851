#!/usr/bin/env bash
# The cleanup of the play check (tools/play-check.sh) when signals stop it, in a tree of the
# test's own whose path holds a space: the check as it is, over a stand-in play command that
# plays a game no "wineserver -k" ends, in a session of its own (tools/wine-session.sh with
# stand-ins for wine and wineserver, and a real virtual display). The check runs in a process
# group of its own, as from a terminal, and each case sends that group its signals, the
# first once the play command plays and the next once the check's cleanup has begun:
#   - a hang-up;
#   - a Ctrl+C, then another;
#   - a TERM, then a hang-up.
# Each time the check fails saying it was interrupted, and ends the play command, which
# stops its session: nothing of it is left running and the prefix's lock is free.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/StandInTree.sh"
stand_in_tree play-check.sh wine-session.sh
# The check's prefix is the 32-bit one wherever the test runs.
printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/tools/machine-runs-i386.sh"
chmod +x "$tree/tools/machine-runs-i386.sh"

check_pid=
cleanup() {
  # What a check that did not clean up left: the play command leads a process group of its
  # own, its display included; its lock holder ends within a second of it.
  [ -n "$check_pid" ] && kill -KILL -- "-$check_pid" 2>/dev/null
  [ -s "$stubs/play.pid" ] && kill -KILL -- "-$(cat "$stubs/play.pid")" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# wine and wineserver are only noted: "wineserver -k" ends nothing, as on a game that hangs.
for program in wine wineserver; do
  printf '#!/usr/bin/env bash\necho "%s $* in $WINEPREFIX" >>"$STUBS/wine-runs"\n' "$program" >"$stubs/$program"
  chmod +x "$stubs/$program"
done
echo '[ "$1" = wineboot ] && echo registry >"$WINEPREFIX/system.reg"; exit 0' >>"$stubs/wine"

# The play command as the check meets it: its session's display named as tools/play.sh
# names it, then "Playing from" and a game that runs until it is ended; ended by a signal,
# its exit trap stops the game and the session and notes "stopped".
cat >"$tree/tools/play.sh" <<'EOF'
#!/usr/bin/env bash
. "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh"
wine_session_exit_on_signals
echo "$$" >"$STUBS/play.pid"
game_pid=
stop() {
  wine_session_finish_cleanup_on_signals
  [ -n "$game_pid" ] && wine_session_end "$game_pid"
  wine_session_stop
  echo stopped >>"$STUBS/play.state"
}
trap stop EXIT
wine_session_start win32 640x480x16 "" "$MORVANE_PLAY_PREFIX" wineboot || exit 1
tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock" >"$STUBS/display.pid"
echo "No display: the game runs on the virtual display $DISPLAY ($QUELLAX_WINE_SCREEN)."
sleep 600 &
game_pid=$!
echo "$game_pid" >"$STUBS/game.pid"
echo "Playing from $1; the log lines go to $1/scrivel.log."
wait "$game_pid"
EOF

# until_seen FILE PATTERN SECONDS: whether FILE holds a line matching PATTERN within SECONDS.
until_seen() {
  local deadline=$((SECONDS + $3))
  until grep -q "$2" "$1" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
# until_gone PID SECONDS: whether the process PID has ended within SECONDS.
until_gone() {
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

#   NAME       SIGNALS, THE FIRST ONCE THE GAME PLAYS, EACH NEXT ONCE THE CLEANUP HAS BEGUN
while read -r name signals; do
  rm -f "$stubs"/*.pid "$stubs/play.state" "$build/play-check.out"
  (
    export PATH="$stubs:$PATH" STUBS=$stubs
    unset DISPLAY WINEPREFIX
    exec setsid bash "$tree/tools/play-check.sh" 120
  ) >"$scratch/$name.out" 2>&1 &
  check_pid=$!
  if ! until_seen "$build/play-check.out" "^Playing from" 30; then
    fail "$name: the play command did not play within 30 s: $(cat "$build/play-check.out" "$scratch/$name.out" 2>&1)"
    kill -KILL -- "-$check_pid" 2>/dev/null
    wait "$check_pid"
    check_pid=
    continue
  fi
  first=1
  for signal in $signals; do
    if [ -z "$first" ] && ! until_seen "$scratch/$name.out" "^play-check: FAILED: interrupted" 10; then
      fail "$name: the check did not begin its cleanup within 10 s of the first signal: $(cat "$scratch/$name.out")"
      break
    fi
    kill "-$signal" -- "-$check_pid" 2>/dev/null
    first=
  done
  # The cleanup gives the play command ten seconds to end by itself, then ends its group.
  until_gone "$check_pid" 30 || fail "$name: the check did not end within 30 s of its signals"
  kill -KILL -- "-$check_pid" 2>/dev/null
  wait "$check_pid"
  status=$?
  check_pid=
  [ $status -eq 1 ] && grep -q "^play-check: FAILED: interrupted" "$scratch/$name.out" ||
    fail "$name: the check did not fail saying it was interrupted (exit status $status): $(cat "$scratch/$name.out")"
  for part in play game display; do
    pid=$(cat "$stubs/$part.pid" 2>/dev/null)
    [ -n "$pid" ] || { fail "$name: no $part was noted"; continue; }
    until_gone "$pid" 5 || fail "$name: the $part ($pid) was still running 5 s after the check ended"
  done
  grep -qx stopped "$stubs/play.state" 2>/dev/null ||
    fail "$name: the play command did not stop its session: $(cat "$build/play-check.out") / the check said: $(cat "$scratch/$name.out")"
  freed=
  for _ in $(seq 30); do flock -n "$build/wineprefix-win32-play-check.lock" true && { freed=1; break; }; sleep 0.1; done
  [ -n "$freed" ] || fail "$name: the prefix's lock was still held 3 s after the check ended"
  # Whatever a case left is not the next one's.
  [ -s "$stubs/play.pid" ] && kill -KILL -- "-$(cat "$stubs/play.pid")" 2>/dev/null
done <<'EOF'
hang-up HUP
two-interrupts INT INT
term-hang-up TERM HUP
EOF

[ $failures -eq 0 ] || exit 1
echo "play-check: stopped by a hang-up, two interrupts or a TERM and a hang-up, it ended the play command and nothing was left running"
