#!/usr/bin/env bash
# Runs a Windows executable under Wine: wine-run.sh win32|win64 PROGRAM [ARGS...]
# tools/run-tests.sh starts Xvfb and a persistent wineserver and exports DISPLAY and
# WINEPREFIX; run on its own this falls back to the build tree's prefix.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=$1
shift
export WINEARCH=$arch
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${WINEPREFIX:-$here/build/wineprefix-$arch}
if [ "$arch" = win64 ]; then
  exec /usr/lib/wine/wine64 "$@"
fi
exec wine "$@"
