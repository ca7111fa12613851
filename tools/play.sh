#!/usr/bin/env bash
# Sets up, builds the Windows program, generates its content and starts the game under
# Wine, on the user's display or, where there is none, on a virtual one.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/tools/setup.sh" || exit 1
cmake --preset windows >/dev/null && cmake --build --preset windows || exit 1
"$root/tools/make-content.sh" "$root/build/windows" || exit 1

game="$root/build/windows/Morvane.exe"
if [ ! -f "$game" ]; then
  echo "The game is not built yet: this tree has the framework's foundation and its tests, but no Morvane.exe."
  echo "Run tools/run-tests.sh to build and test what exists."
  exit 0
fi

. "$root/tools/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start win32 1024x768x24 use-existing-display
cd "$(dirname "$game")" && wine "$game"
