#!/usr/bin/env bash
# Runs the README's play command as a new player would: no display, no settings file, a
# game folder of its own (build/play-check, made afresh; the player's own, build/game-ARCH,
# is left alone) and a Wine prefix of its own (build/wineprefix-ARCH-play-check,
# made afresh by wineboot each time, never the player's). The game must say which virtual
# display it plays on, that display must answer, the game start full screen, reach the main
# menu and, once its window is closed (Alt+F4), end with exit code 0 and no "[Error]" line
# in the log. The play command runs in a process group of its own: a check that fails ends
# that group, whatever step it was on, and nothing else.
#
#   play-check.sh [SECONDS]   waits up to SECONDS (default 900) for the main menu
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
limit=${1:-900}
. "$root/tools/wine-session.sh"
game="$root/build/play-check"
out="$root/build/play-check.out"
log="$game/scrivel.log"
# The check's own prefix, also to end what is left of a game that does not close.
arch=win32
"$root/tools/machine-runs-i386.sh" || arch=win64
prefix_name=wineprefix-$arch-play-check
prefix="$root/build/$prefix_name"

# A server left on the prefix by a run that was killed would keep its files in use. Both
# under the prefix's lock, waited for as long as a session waits for it (tools/wine-session.sh).
mkdir -p "$root/build"
WINEPREFIX=$prefix flock -w "$_wine_session_lock_seconds" "$prefix.lock" bash -c \
  '[ -d "$WINEPREFIX" ] && timeout -k 5 30 wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX" "$WINEPREFIX.part"' ||
  { echo "play-check: FAILED: the prefix $prefix was still in use after $_wine_session_lock_seconds s, by $(head -c 300 "$prefix.lock")"; exit 1; }
rm -rf "$game"
# The play command's pid, and the process group it leads once setsid has made it.
play_pid= group=
# Notes the play command's process group once it leads one: setsid starts play.sh as the
# leader of a new group, without forking, since this script's background jobs lead no group.
find_group() {
  [ -n "$play_pid" ] && [ "$(sed 's/^.*) //' "/proc/$play_pid/stat" 2>/dev/null | cut -d' ' -f3)" = "$play_pid" ] && group=$play_pid
}

# Ends the play command's process group, given ten seconds before it is killed.
end_group() {
  [ -n "$group" ] || return 0
  kill -TERM -- "-$group" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 -- "-$group" 2>/dev/null || return 0; sleep 0.1; done
  echo "play-check: the play command's process group $group did not end within 10 s; killing it"
  kill -KILL -- "-$group" 2>/dev/null
}

# Once begun, the cleanup goes on whatever signal comes: the play command has a session of
# its own, which no terminal's signal reaches, and would be left running with its lock.
fail() {
  wine_session_finish_cleanup_on_signals
  echo "play-check: FAILED: $*"
  echo "--- tools/play.sh said"
  tail -30 "$out" 2>/dev/null
  [ -f "$log" ] && { echo "--- log"; tail -30 "$log"; }
  # A signal that came as the play command started, before its pid was noted.
  play_pid=${play_pid:-${!:-}}
  [ -n "$group" ] || find_group
  if [ -n "$play_pid" ] && kill -0 "$play_pid" 2>/dev/null; then
    # The game and the monitor first, so that play.sh stops its session itself.
    [ -d "$prefix" ] && WINEPREFIX=$prefix timeout -k 5 30 wineserver -k 2>/dev/null
    for _ in $(seq 100); do kill -0 "$play_pid" 2>/dev/null || break; sleep 0.1; done
    [ -n "$group" ] || kill "$play_pid" 2>/dev/null
  fi
  # Then whatever else of the play command is left, a build or content step included.
  end_group
  exit 1
}
# Set before the play command starts, so that no signal leaves it running unseen.
wine_session_exit_on_signals fail
setsid -w env -u DISPLAY -u WINEPREFIX -u WINEARCH -u QUELLAX_WINE_SCREEN MORVANE_PLAY_PREFIX="$prefix_name" \
  bash "$root/tools/play.sh" "$game" >"$out" 2>&1 </dev/null &
play_pid=$!

for _ in $(seq 50); do
  find_group && break
  sleep 0.1
done
[ -n "$group" ] || fail "tools/play.sh did not get a process group of its own within 5 s"

# Waits while tools/play.sh runs, up to the time limit, for the command after it to succeed.
deadline=$((SECONDS + limit))
wait_while_playing() {
  until "$@" >/dev/null 2>&1; do
    kill -0 "$play_pid" 2>/dev/null || return 1
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# The line play.sh says once its display answers, not the session's word on one that did not.
wait_while_playing grep -q "the game runs on the virtual display :[0-9]" "$out" || fail "no virtual display was named"
display=$(grep -o "the game runs on the virtual display :[0-9]*" "$out" | head -1 | awk '{print $NF}')
DISPLAY=$display timeout -k 1 5 xdpyinfo >/dev/null 2>&1 || fail "the virtual display $display does not answer"
wait_while_playing grep -q "CGameApp: entered GSMENU" "$log" || fail "the main menu was not reached"
grep -q "The renderer runs at 640x480x16 full screen" "$log" || fail "the first start was not full screen"

# Each xdotool call is bounded: it waits forever on a server that hangs, and "--sync" on a
# window that never takes the focus.
window=$(DISPLAY=$display wine_session_window_named "^Morvane Dranth$" 10) ||
  fail "no window titled Morvane Dranth on $display within 10 s"
focus=
DISPLAY=$display timeout -k 1 10 xdotool windowfocus --sync "$window" 2>/dev/null
case $? in
0) ;;
124 | 137) focus=" (the window did not take the focus within 10 s)" ;;
*) focus=" (xdotool could not give the window the focus)" ;;
esac
[ -n "$focus" ] && DISPLAY=$display timeout -k 1 5 xdotool windowfocus "$window" 2>/dev/null
DISPLAY=$display timeout -k 1 5 xdotool key --clearmodifiers alt+F4 || fail "xdotool did not send Alt+F4 on $display within 5 s$focus"
for _ in $(seq 600); do kill -0 "$play_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$play_pid" 2>/dev/null && fail "closing the window did not end the game within 60 s$focus"
wait "$play_pid"
status=$?
end_group
[ "$status" -eq 0 ] || fail "tools/play.sh ended with exit code $status"
grep -qF "[Error]" "$log" && fail "the log holds an error line"
echo "play-check: tools/play.sh reached the main menu on the virtual display $display and closed cleanly"
