#!/usr/bin/env bash
# Sets up, builds the Windows program, generates its content and starts the game under
# Wine from the game folder, on the user's display or, where there is none, on a virtual
# one. Where the kernel runs no 32-bit programs, the x86-64 build of the same sources is
# played under 64-bit Wine instead, and the script says so.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/tools/setup.sh" || exit 1
preset=windows arch=win32 wine=wine
if ! "$root/tools/machine-runs-i386.sh"; then
  echo "This kernel runs no 32-bit programs: playing the x86-64 build under 64-bit Wine."
  preset=windows-x64 arch=win64 wine=/usr/lib/wine/wine64
fi
cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" || exit 1
folder="$root/build/$preset"
"$root/tools/make-content.sh" "$folder" || exit 1

. "$root/tools/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$arch" 1024x768x24 use-existing-display
if [ -n "${QUELLAX_WINE_SCREEN:-}" ]; then
  echo "No display: the game runs on the virtual display $DISPLAY ($QUELLAX_WINE_SCREEN)."
fi
cd "$folder" && "$wine" Morvane.exe
status=$?
[ "$status" -ne 0 ] && echo "Morvane.exe ended with exit code $status; its log lines go to a \"Scrivel V2\" window (standins/scrivel)."
exit "$status"
