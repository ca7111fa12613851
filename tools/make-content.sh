#!/usr/bin/env bash
# Builds the content tool (the content preset, this machine's compiler) and generates the
# game's content into GAMEFOLDER, with the test fixtures into FIXTURES when given.
# Generation runs only when the content sources or the tool changed since the last run
# into that folder: a stamp in GAMEFOLDER holds a hash of both.
#
#   make-content.sh GAMEFOLDER [FIXTURES]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: make-content.sh GAMEFOLDER [FIXTURES]" >&2
  exit 2
fi
game=$1
fixtures=${2:-}

cd "$root"
cmake --preset content >/dev/null && cmake --build --preset content --target morvane_content >/dev/null || {
  echo "make-content: the content tool does not build" >&2
  exit 1
}
tool="$root/build/content/content/morvane_content"

# The sources in name order, each with its hash, then the tool itself and where the
# fixtures go: any change to any of them regenerates.
hash=$( {
  (cd "$root" && find content -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  sha256sum "$tool" | cut -d' ' -f1
  echo "fixtures: $fixtures"
} | sha256sum | cut -d' ' -f1)

mkdir -p "$game" || exit 1
stamp="$game/.content-stamp"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ] && { [ -z "$fixtures" ] || [ -f "$fixtures/data/config.var" ]; }; then
  exit 0
fi

rm -f "$stamp"
start=$(date +%s)
if [ -n "$fixtures" ]; then
  "$tool" "$game" "$fixtures" || { echo "make-content: generating the content failed" >&2; exit 1; }
else
  "$tool" "$game" || { echo "make-content: generating the content failed" >&2; exit 1; }
fi
echo "$hash" >"$stamp"
echo "make-content: content generated into $game in $(( $(date +%s) - start )) s"
