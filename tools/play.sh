#!/usr/bin/env bash
# Sets up, builds what the game needs (the program with its plug-ins, the debug monitor and
# the content tool), generates its content and starts the game under Wine from the player's
# game folder, with the debug monitor "Scrivel V2" writing the log lines to scrivel.log there.
# It plays on the user's display or, where there is none, on a virtual 640 x 480 x 16 one,
# the only screen on which the first start's full screen can be made, and says which. Where
# the kernel runs no 32-bit programs, the x86-64 build of the same sources is played under
# 64-bit Wine instead, and the script says so.
#
#   play.sh [GAMEFOLDER]
#
# GAMEFOLDER is where the game is played, build/game-ARCH (build/game-win32) by default: a
# folder of the player's own, which no build, content generation or test writes to. Its
# programs are always the build's own; it gets the build's generated content whenever that
# changed (a new folder, without settings or score files, as a new player has it), and the
# player's settings, score tables and saved games in it are never touched.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/tools/wine-session.sh"
# Ctrl+C (or a TERM, or the terminal closing) ends the script at whatever step, saying so,
# and the exit trap below stops what it started. The long steps are jobs that the script
# waits on (wine_session_timeout, the game itself), so that a signal ends them at once.
play_interrupted() { echo "play: $*" >&2; }
wine_session_exit_on_signals play_interrupted
game=
[ $# -gt 0 ] && game=$(realpath -m "$1")
cd "$root"

"$root/tools/setup.sh" || exit 1
preset=windows arch=win32 wine=wine
if ! "$root/tools/machine-runs-i386.sh"; then
  echo "This kernel runs no 32-bit programs: playing the x86-64 build under 64-bit Wine."
  preset=windows-x64 arch=win64 wine=/usr/lib/wine/wine64
fi
# Morvane builds the plug-ins it loads beside it; nothing else of the preset is built.
cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --target Morvane ScrivelMonitor || exit 1
folder="$root/build/$preset"
# The fixtures go beside the content as the test command has them, so that neither
# command's content generation counts the other's as a change.
"$root/tools/make-content.sh" "$folder/generated-content" "$folder/content-fixtures" || exit 1

. "$root/tests/game/screens/support/game-folder.sh"
if [ -z "$game" ]; then
  game=$root/build/game-$arch
  # The play command played from the build folder itself before: a player who played there
  # finds the settings and saved games in the new folder when it is made.
  if [ ! -d "$game" ]; then
    game_folder_carry_over "$folder" "$game" || exit 1
  fi
fi
mkdir -p "$game" || exit 1
game_folder_programs "$folder" "$folder/standins/scrivel/ScrivelMonitor.exe" "$game" ||
  { echo "play: the programs cannot be put into $game" >&2; exit 1; }
game_folder_refresh "$folder/generated-content" "$game" || { echo "play: the content cannot be copied into $game" >&2; exit 1; }
monitor="$game/ScrivelMonitor.exe"

monitor_pid= game_pid=
stop() {
  wine_session_finish_cleanup_on_signals
  [ -n "$game_pid" ] && wine_session_end "$game_pid"
  [ -n "$monitor_pid" ] && wine_session_end "$monitor_pid"
  game_pid= monitor_pid=
  # Ends whatever else runs in the prefix: a game ended by a signal leaves Wine's processes.
  wine_session_stop
}
trap stop EXIT
# A Wine prefix of its own, made by wineboot as on a new player's machine: the tests' prefixes
# are ended with "wineserver -k" by the tests, which would end a game on them, and the
# other way round. MORVANE_PLAY_PREFIX names another folder under build/ for it.
prefix_name=${MORVANE_PLAY_PREFIX:-wineprefix-$arch-play}
if [ -n "${DISPLAY:-}" ]; then
  wine_session_start "$arch" 640x480x16 use-existing-display "$prefix_name" wineboot || exit 1
else
  wine_session_start "$arch" 640x480x16 "" "$prefix_name" wineboot || exit 1
  echo "No display: the game runs on the virtual display $DISPLAY ($QUELLAX_WINE_SCREEN)."
fi

log="$game/scrivel.log"
rm -f "$log"
(cd "$game" && exec "$wine" "$monitor" --log scrivel.log) </dev/null >/dev/null 2>&1 &
monitor_pid=$!
# The program finds the monitor's window when it starts; a monitor that is not up in time
# only costs the log. Each look is bounded too: on a server that hangs, xdotool waits forever.
monitor_deadline=$((SECONDS + 30))
until wine_session_timeout -k 1 5 xdotool search --name "^Scrivel V2$" >/dev/null 2>&1; do
  if [ $SECONDS -ge $monitor_deadline ]; then
    echo "play: the debug monitor's window Scrivel V2 did not appear within 30 s; the game runs without its log." >&2
    break
  fi
  sleep 0.1
done
echo "Playing from $game; the log lines go to $log."
(cd "$game" && exec "$wine" Morvane.exe) &
game_pid=$!
wait "$game_pid"
status=$?
game_pid=
if [ "$status" -ne 0 ]; then
  echo "Morvane.exe ended with exit code $status."
  LC_ALL=C grep -aF "[Error]" "$log" 2>/dev/null
fi
exit "$status"
