#!/usr/bin/env bash
# Builds the content tool (the content preset, this machine's compiler) and generates the
# game's content into CONTENT, with the test fixtures into FIXTURES when given.
#
# CONTENT is the tool's output alone, a folder nobody plays in (BUILD_DIR/generated-content;
# the game folders are made from it, tests/game/screens/support/game-folder.sh). It is made
# afresh as CONTENT.part, with the list of the files the tool wrote (.content-files) and a
# stamp holding a hash of the content sources and the tool (.content-stamp), and put in
# place whole; generation runs again only when that hash changed. It holds the lock
# CONTENT.lock meanwhile, so that no copy reads a folder being replaced.
#
#   make-content.sh CONTENT [FIXTURES]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/tests/game/screens/support/game-folder.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: make-content.sh CONTENT [FIXTURES]" >&2
  exit 2
fi
content=$(realpath -m "$1")
fixtures=${2:+$(realpath -m "$2")}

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

mkdir -p "$(dirname "$content")" || exit 1
generate() {
  game_folder_lock -x "$content.lock" || exit 1
  if [ -f "$content/.content-stamp" ] && [ "$(cat "$content/.content-stamp")" = "$hash" ] &&
    { [ -z "$fixtures" ] || [ -f "$fixtures/data/config.var" ]; }; then
    exit 0
  fi
  local part="$content.part" start=$SECONDS
  rm -rf "$part" && mkdir "$part" || exit 1
  "$tool" "$part" ${fixtures:+"$fixtures"} || { echo "make-content: generating the content failed" >&2; exit 1; }
  game_folder_list_content "$part" && echo "$hash" >"$part/.content-stamp" ||
    { echo "make-content: the list of the generated files could not be written into $part" >&2; exit 1; }
  rm -rf "$content" && mv "$part" "$content" || { echo "make-content: $part could not be put in place as $content" >&2; exit 1; }
  echo "make-content: content generated into $content in $((SECONDS - start)) s"
}
generate 9>"$content.lock"
