#!/usr/bin/env bash
# End to end, as a player starts the game: Morvane.exe and its plug-ins in a game folder of
# their own, started under Wine with the debug monitor "Scrivel V2" logging. The window
# must appear, the first screen be reached, and closing the window (Alt+F4, a WM_CLOSE)
# must end the program with exit code 0, having written data\config.var and the six score
# files, with no "[Error]" line in the log.
#
#   GameStartEndToEnd.sh BUILD_DIR ARCH MONITOR_EXE windowed|first-start
#
# windowed starts with the settings fixture (Windowed 1); first-start starts without a
# settings file, which must give a full-screen renderer and the defaults written at exit.
# The game folder's content is the generated one of BUILD_DIR (BUILD_DIR/generated-content)
# when it is there, else an empty asset project. A test screen other than the session's
# (QUELLAX_TEST_SCREEN, such as 640x480x16) gets a display, a wineserver and a prefix of its
# own (build/wineprefix-ARCH-first-start, which no test program shares: they run beside
# this on a desktop of their own); so does a start where no session is exported.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$1 arch=$2 monitor_exe=$3 mode=$4
wine=wine
[ "$arch" = win64 ] && wine=/usr/lib/wine/wine64

monitor_pid= game_pid= session= game=
fail() {
  echo "FAILED: $*"
  [ -f "$game/scrivel.log" ] && { echo "--- log"; cat "$game/scrivel.log"; }
  exit 1
}

cleanup() {
  [ -n "$session" ] && wine_session_finish_cleanup_on_signals
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$monitor_pid" ] && kill "$monitor_pid" 2>/dev/null
  [ -n "$session" ] && wine_session_stop
}
trap cleanup EXIT

. "$root/tools/wine-session.sh"
# A Ctrl+C or a TERM fails the test saying so, not with the message of the step it cut.
wine_session_exit_on_signals fail
screen=${QUELLAX_TEST_SCREEN:-}
if [ -n "$screen" ] && [ "$screen" != "${QUELLAX_WINE_SCREEN:-}" ]; then
  session=1
  wine_session_start "$arch" "$screen" "" "wineprefix-$arch-$mode" || fail "no Wine session on a $screen display"
elif [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  session=1
  wine_session_start "$arch" 1024x768x24 ${DISPLAY:+use-existing-display} || fail "no Wine session"
else
  export WINEARCH=$arch WINEDEBUG=${WINEDEBUG:--all}
fi

# Waits up to $1 seconds for the command after it to succeed; each try is given five
# seconds, so that an X server that stops answering cannot hold it.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  while ! timeout -k 1 5 "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

game="$build/e2e-$mode"
rm -rf "$game"
mkdir -p "$game"
. "$here/support/game-folder.sh"
game_folder_programs "$build" "$monitor_exe" "$game"
case $? in
1) fail "the program is not built" ;;
2) fail "no debug monitor" ;;
esac
if game_folder_content "$build/generated-content" "$game"; then
  [ -d "$game/data" ] && [ -d "$game/savegames" ] || fail "the generated content lacks data or savegames"
else
  printf '<?xml version="1.0"?>\n<AssetProject>\n<AssetGroup Name="Empty">\n</AssetGroup>\n</AssetProject>\n' \
    >"$game/morvane dranth.assetproject"
  mkdir -p "$game/data" "$game/savegames"
fi
if [ "$mode" = windowed ]; then
  game_folder_settings_fixture "$build" "$game" || fail "the settings could not be copied"
fi

log="$game/scrivel.log"
(cd "$game" && exec "$wine" ScrivelMonitor.exe --log scrivel.log) </dev/null >/dev/null 2>&1 &
monitor_pid=$!
wait_for 30 xdotool search --name "^Scrivel V2$" || fail "the debug monitor did not open"

(cd "$game" && exec "$wine" Morvane.exe) </dev/null >/dev/null 2>&1 &
game_pid=$!
wait_for 60 xdotool search --name "^Morvane Dranth$" || fail "no window titled Morvane Dranth"
wait_for 60 grep -q "first state GSSplashScreen" "$log" || fail "the first screen was not reached"
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the program ended before it was closed"

window=$(wine_session_window_named "^Morvane Dranth$" 10) ||
  fail "the window titled Morvane Dranth was gone, or the X server did not name it within 10 s"
timeout -k 1 10 xdotool windowfocus --sync "$window" 2>/dev/null || timeout -k 1 5 xdotool windowfocus "$window"
timeout -k 1 5 xdotool key --clearmodifiers alt+F4 || fail "the X server did not take Alt+F4 within 5 s"
for _ in $(seq 300); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "closing the window did not end the program"
wait "$game_pid"
rc=$?
game_pid=
[ "$rc" -eq 0 ] || fail "exit code $rc"

[ -f "$game/data/config.var" ] || fail "data\\config.var not written"
for scores in scoresclassic scoresclassicboosted scores2nd scores2ndboosted scoresarena scoresbonushunt; do
  [ -f "$game/savegames/$scores.dat" ] || fail "savegames\\$scores.dat not written"
done
grep -q "\[Error\]" "$log" && fail "the log holds an error line"

settings=$(tr -c '[:print:]' '.' <"$game/data/config.var")
if [ "$mode" = first-start ]; then
  grep -q "renderer .* full screen" "$log" || fail "a first start is not full screen"
  for entry in 'Difficulty\.\.\.\.2' 'Volume\.\.\.\.100' 'Key\.Left\.\.\.\.[0-9]' 'Key\.Right\.\.\.\.[0-9]' \
    'Key\.Forward\.\.\.\.[0-9]' 'Key\.Stop\.\.\.\.[0-9]'; do
    grep -q "$entry" <<<"$settings" || fail "config.var lacks $entry: $settings"
  done
else
  grep -q "renderer .* in a window" "$log" || fail "Windowed 1 did not start in a window"
  grep -q 'Windowed\.\.\.\.1' <<<"$settings" || fail "config.var lost the fixture's Windowed: $settings"
fi
echo "passed: $mode"
