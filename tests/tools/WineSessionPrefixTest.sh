#!/usr/bin/env bash
# The prefix of a Wine session (tools/wine-session.sh), in a tree of the test's own whose
# path holds a space, with stand-ins for wine and wineserver and a real virtual display:
#   - a copy of the default prefix that fails (a full disk) fails the start, naming the
#     copy, and leaves no prefix behind; one cut short by a TERM leaves none either; one cut
#     short by a KILL leaves only its part, which the next start replaces by a whole copy;
#   - a second session in a prefix that one holds waits until the first has stopped, naming
#     it, and one that waits longer than it may fails naming the holder; a holder killed
#     outright frees the prefix;
#   - a lock holder that cannot write its ready file (a disk that takes no more bytes)
#     lets the lock go at once, and the start fails saying why; one that hangs on it is
#     ended once the wait's own bound is past;
#   - a test prefix made before Wine's crash dialog was turned off gets it turned off at
#     its next start, once; a player's prefix keeps it;
#   - the session's record (display, prefix, screen) reads back as written, whatever the
#     path holds.
# After each, nothing the sessions started is still running.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/StandInTree.sh"
stand_in_tree wine-session.sh

pids=()
cleanup() {
  local pid file
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  # The displays of sessions that were killed outright.
  for file in "$scratch"/display-*; do [ -e "$file" ] && kill "$(cat "$file")" 2>/dev/null; done
  # Lock holders that hang on a stand-in's pipe, each named by its pipe's path.
  for pid in $(for fifo in $(cat "$stubs/fifos" 2>/dev/null); do pgrep -f "$fifo"; done); do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# wine and wineserver are only noted; wineboot leaves a registry as the real one does, and
# a value added goes into the registry's file as the server's save puts it.
cat >"$stubs/wine" <<'EOF'
#!/usr/bin/env bash
echo "wine $* in $WINEPREFIX" >>"$STUBS/wine-runs"
[ "$1" = wineboot ] && echo registry >"$WINEPREFIX/system.reg"
[ "$1 ${5:-}" = "reg ShowCrashDialog" ] && echo '"ShowCrashDialog"=dword:00000000' >>"$WINEPREFIX/user.reg"
exit 0
EOF
cat >"$stubs/wineserver" <<'EOF'
#!/usr/bin/env bash
echo "wineserver $* in $WINEPREFIX" >>"$STUBS/wine-runs"
exit 0
EOF
# cp as the copy of a prefix meets it, by $CP_MODE: "full" writes a part and fails as on a
# full disk; "hang" writes a part, notes its session's display and waits to be ended.
cat >"$stubs/cp" <<'EOF'
#!/usr/bin/env bash
case ${CP_MODE:-} in
full)
  mkdir -p "${@: -1}" && echo part >"${@: -1}/half"
  echo "cp: error writing '${@: -1}/system.reg': No space left on device" >&2
  exit 1 ;;
hang)
  mkdir -p "${@: -1}" && echo part >"${@: -1}/half"
  echo "$$" >"$STUBS/hanging-cp"
  tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock" >"$STUBS/hanging"
  exec sleep 60 ;;
esac
exec /bin/cp "$@"
EOF
chmod +x "$stubs/wine" "$stubs/wineserver" "$stubs/cp"

# The default prefix a named one is copied from.
mkdir -p "$build/wineprefix-win32/drive_c"
echo registry >"$build/wineprefix-win32/system.reg"
echo file >"$build/wineprefix-win32/drive_c/file"

# session NAME PREFIX-NAME [COMMANDS] [MADE-BY]: in the background, a session of the test
# tree in build/PREFIX-NAME (made by MADE-BY, wine_session_start's last argument) that notes
# "started" in $scratch/NAME.state, runs COMMANDS (bash), and stops on TERM or when COMMANDS
# end, noting "stopped". Its output is $scratch/NAME.out; its pid is $session_pid.
session() {
  local name=$1 prefix_name=$2 commands=${3:-} made_by=${4:-copy}
  (
    export PATH="$stubs:$PATH" STUBS=$stubs CP_MODE=${CP_MODE:-}
    unset DISPLAY WINEPREFIX
    . "$tree/tools/wine-session.sh"
    trap 'wine_session_stop; echo stopped >>"$scratch/$name.state"; exit 0' TERM
    wine_session_start win32 640x480x16 "" "$prefix_name" "$made_by" || { echo failed >>"$scratch/$name.state"; exit 1; }
    tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock" >"$scratch/display-$name"
    echo started >>"$scratch/$name.state"
    eval "$commands"
    wine_session_stop
    echo stopped >>"$scratch/$name.state"
  ) >"$scratch/$name.out" 2>&1 &
  session_pid=$!
  pids+=("$session_pid")
}

# until_state NAME STATE SECONDS: whether NAME's session noted STATE within SECONDS.
until_state() {
  local deadline=$((SECONDS + $3))
  until grep -qx "$2" "$scratch/$1.state" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# Whether a prefix's lock is free: taken and given back at once.
lock_free() { flock -n "$build/$1.lock" true; }

# A copy that fails.
CP_MODE=full session full wineprefix-win32-full
wait "$session_pid"
grep -qx failed "$scratch/full.state" || fail "a copy that fails: the start did not fail ($(cat "$scratch/full.out"))"
grep -q "could not be copied to $build/wineprefix-win32-full: cp: error writing .*No space left on device" "$scratch/full.out" ||
  fail "a copy that fails: no message naming the copy and cp's words: $(cat "$scratch/full.out")"
[ -e "$build/wineprefix-win32-full" ] && fail "a copy that fails: a prefix was left behind"
[ -e "$build/wineprefix-win32-full.part" ] && fail "a copy that fails: its part was left behind"
lock_free wineprefix-win32-full || fail "a copy that fails: the prefix's lock is still held"

# A copy cut short by a TERM, as a Ctrl+C or ctest's time limit ends it.
rm -f "$stubs/hanging"
CP_MODE=hang session term wineprefix-win32-term
for _ in $(seq 100); do [ -s "$stubs/hanging" ] && break; sleep 0.1; done
if [ -s "$stubs/hanging" ]; then
  kill -TERM "$session_pid"
  wait "$session_pid"
  [ -e "$build/wineprefix-win32-term" ] && fail "a copy ended by TERM: a prefix was left behind"
  [ -e "$build/wineprefix-win32-term.part" ] && fail "a copy ended by TERM: its part was left behind"
  kill -0 "$(cat "$stubs/hanging")" 2>/dev/null && fail "a copy ended by TERM: its display is still running"
else
  fail "a copy ended by TERM: the copy did not begin within 10 s: $(cat "$scratch/term.out")"
fi

# A copy cut short by a KILL: nothing of the session can clean up. The next start takes a
# whole copy, not the part.
rm -f "$stubs/hanging"
CP_MODE=hang session killed wineprefix-win32-killed
for _ in $(seq 100); do [ -s "$stubs/hanging" ] && break; sleep 0.1; done
if [ -s "$stubs/hanging" ]; then
  kill -KILL "$session_pid"
  wait "$session_pid" 2>/dev/null
  kill "$(cat "$stubs/hanging")" "$(cat "$stubs/hanging-cp")"
  [ -e "$build/wineprefix-win32-killed" ] && fail "a copy killed: a prefix was left behind"
  session again wineprefix-win32-killed
  wait "$session_pid"
  grep -qx stopped "$scratch/again.state" || fail "a start after a copy killed: it failed: $(cat "$scratch/again.out")"
  [ -f "$build/wineprefix-win32-killed/drive_c/file" ] && [ ! -e "$build/wineprefix-win32-killed/half" ] ||
    fail "a start after a copy killed: the prefix is not a whole copy: $(ls -R "$build/wineprefix-win32-killed" 2>&1)"
  [ -e "$build/wineprefix-win32-killed.part" ] && fail "a start after a copy killed: the part is still there"
else
  fail "a copy killed: the copy did not begin within 10 s: $(cat "$scratch/killed.out")"
fi

# Two sessions in one prefix: the second starts only once the first has stopped.
session first wineprefix-win32-shared 'until [ -e "$scratch/first.go" ]; do sleep 0.1; done'
first_pid=$session_pid
until_state first started 20 || fail "two sessions: the first did not start within 20 s: $(cat "$scratch/first.out")"
session second wineprefix-win32-shared
second_pid=$session_pid
for _ in $(seq 100); do grep -q "waiting up to" "$scratch/second.out" && break; sleep 0.1; done
grep -q "waiting up to [0-9]* s for the prefix $build/wineprefix-win32-shared, in use by process $first_pid (" "$scratch/second.out" ||
  fail "two sessions: the second did not say that it waits for the first ($first_pid): $(cat "$scratch/second.out")"
[ -e "$scratch/second.state" ] && fail "two sessions: the second did not wait for the first: $(cat "$scratch/second.state")"
# One that may not wait that long fails, naming the holder.
QUELLAX_WINE_PREFIX_WAIT=1 session impatient wineprefix-win32-shared
wait "$session_pid"
grep -qx failed "$scratch/impatient.state" || fail "a session that may wait 1 s: it did not fail ($(cat "$scratch/impatient.out"))"
grep -q "the prefix $build/wineprefix-win32-shared is still in use after 1 s, by process $first_pid (" "$scratch/impatient.out" ||
  fail "a session that may wait 1 s: no message naming the holder: $(cat "$scratch/impatient.out")"
touch "$scratch/first.go"
wait "$first_pid"
until_state second stopped 20 || fail "two sessions: the second did not start and stop after the first: $(cat "$scratch/second.out")"
[ "$(cat "$scratch/first.state" "$scratch/second.state" 2>/dev/null | paste -sd' ')" = "started stopped started stopped" ] ||
  fail "two sessions: they met: first $(paste -sd' ' "$scratch/first.state"), second $(paste -sd' ' "$scratch/second.state")"
wait "$second_pid"
lock_free wineprefix-win32-shared || fail "two sessions: the prefix's lock is still held after both stopped"

# A holder killed outright frees the prefix within seconds.
session holder wineprefix-win32-shared 'exec sleep 60'
until_state holder started 20 || fail "a holder killed: it did not start within 20 s: $(cat "$scratch/holder.out")"
kill -KILL "$session_pid"
wait "$session_pid" 2>/dev/null
kill "$(cat "$scratch/display-holder")" && rm -f "$scratch/display-holder"
freed=
for _ in $(seq 50); do lock_free wineprefix-win32-shared && { freed=1; break; }; sleep 0.1; done
[ -n "$freed" ] || fail "a holder killed: the prefix was still locked 5 s after"

# A lock holder that cannot say it is ready, each case a session on a display of its own,
# whose start then runs with the case's setup in force and may wait 1 s for a free prefix.
# "unready": a disk that takes no more bytes (a file size limit of nothing, which holds for
# root too, its signal ignored, so that a write fails as on a full disk). "hung": a ready
# file that is a pipe nobody reads, on which the holder's write waits for ever.
#   NAME|SECONDS IT MAY TAKE|WHAT THE START SAYS|SETUP
mkdir -p "$scratch/fifo-stubs"
cat >"$scratch/fifo-stubs/mktemp" <<'EOF'
#!/usr/bin/env bash
file=$(PATH=${PATH#*:} mktemp -u) && mkfifo "$file" && echo "$file" >>"$STUBS/fifos" && echo "$file"
EOF
chmod +x "$scratch/fifo-stubs/mktemp"
while IFS='|' read -r name seconds said setup; do
  (
    echo "$BASHPID" >"$scratch/$name.pid"
    export PATH="$stubs:$PATH" STUBS=$stubs QUELLAX_WINE_PREFIX_WAIT=1
    unset DISPLAY WINEPREFIX
    . "$tree/tools/wine-session.sh"
    wine_session_display_start 640x480x16 || { echo "no display"; exit 1; }
    echo "$_wine_session_xvfb_pid" >"$scratch/display-$name"
    eval "$setup"
    wine_session_start win32 640x480x16 use-existing-display "wineprefix-win32-$name" && echo started
    wine_session_stop
  ) 2>&1 | cat >"$scratch/$name.out" &
  case_pid=$!
  pids+=("$case_pid")
  deadline=$((SECONDS + seconds + 5))
  while kill -0 "$case_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 "$case_pid" 2>/dev/null; then
    fail "a holder $name: the start did not end within $((seconds + 5)) s: $(cat "$scratch/$name.out")"
    kill -KILL "$(cat "$scratch/$name.pid")" 2>/dev/null
  fi
  wait "$case_pid"
  grep -q "$said" "$scratch/$name.out" || fail "a holder $name: the start did not say \"$said\": $(cat "$scratch/$name.out")"
  grep -qx started "$scratch/$name.out" && fail "a holder $name: the session started without its lock"
  freed=
  for _ in $(seq 30); do lock_free "wineprefix-win32-$name" && { freed=1; break; }; sleep 0.1; done
  [ -n "$freed" ] || fail "a holder $name: the prefix was still locked 3 s after the start failed"
done <<EOF
unready|5|the lock of the prefix $build/wineprefix-win32-unready was let go: its holder could not write its ready file .* (File too large)|trap '' XFSZ; ulimit -f 0
hung|11|the holder of the lock $build/wineprefix-win32-hung.lock took neither the lock nor its end within 11 s|PATH="$scratch/fifo-stubs:\$PATH"
EOF
[ -s "$stubs/fifos" ] || fail "a holder hung: its ready file was not the stand-in's pipe"
for fifo in $(cat "$stubs/fifos" 2>/dev/null); do
  pgrep -f "$fifo" >/dev/null && fail "a holder hung: its command is still running: $(pgrep -af "$fifo")"
done

# Wine's crash dialog in a prefix that exists:
#   NAME  MADE-BY  REGISTRY HAS IT  TIMES THE START TURNS IT OFF
while read -r name made_by has times; do
  prefix=$build/wineprefix-win32-$name
  mkdir -p "$prefix"
  echo registry >"$prefix/system.reg"
  echo '[Software\\Wine\\WineDbg]' >"$prefix/user.reg"
  [ "$has" = yes ] && echo '"ShowCrashDialog"=dword:00000000' >>"$prefix/user.reg"
  session "dialog-$name" "wineprefix-win32-$name" "" "$made_by"
  wait "$session_pid"
  grep -qx stopped "$scratch/dialog-$name.state" || fail "the crash dialog in $name: the session failed: $(cat "$scratch/dialog-$name.out")"
  ran=$(grep -cxF "wine reg add HKCU\\Software\\Wine\\WineDbg /v ShowCrashDialog /t REG_DWORD /d 0 /f in $prefix" "$stubs/wine-runs")
  [ "$ran" = "$times" ] || fail "the crash dialog in $name (made by $made_by, registry has it: $has): turned off $ran times, not $times"
done <<'EOF'
old copy no 1
set copy yes 0
player wineboot no 0
EOF

# The record, with a path that holds spaces and a line feed.
(
  . "$tree/tools/wine-session.sh"
  DISPLAY=:93 WINEPREFIX="$build/a prefix
with two lines " QUELLAX_WINE_SCREEN=640x480x16 wine_session_record_write "$scratch/record"
  wine_session_record_read "$scratch/record" READ || { echo "unread"; exit 0; }
  printf '%s|%s|%s' "$READ_DISPLAY" "$READ_PREFIX" "$READ_SCREEN"
) >"$scratch/record.out" 2>&1
[ "$(cat "$scratch/record.out")" = ":93|$build/a prefix
with two lines |640x480x16" ] || fail "the record did not read back as written: $(cat "$scratch/record.out")"

# Nothing left: no display any session started, no lock holder.
for file in "$scratch"/display-*; do
  [ -e "$file" ] || continue
  kill -0 "$(cat "$file")" 2>/dev/null && fail "the display of ${file##*display-} is still running"
done
pgrep -f "flock -o -w [0-9]* $build/" >/dev/null && fail "a lock holder is still running: $(pgrep -af "flock -o -w [0-9]* $build/")"

[ $failures -eq 0 ] || exit 1
echo "wine-session: a copy cut short left no prefix, sessions in one prefix took turns, a holder that could not say it was ready let go, old test prefixes lost the crash dialog, and nothing was left running"
