#!/usr/bin/env bash
# cmake/no-tree-paths.sh on stand-in programs made of a few strings: it fails a program
# that holds the tree's or the build folder's path as an absolute path, at any path
# (letters outside ASCII, spaces), and passes one that holds the tree's path only inside a
# relative name or a longer name, as the fuzz programs of a tree at /game or /tests do.
#   NoTreePathsTest.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
root=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
check="$root/cmake/no-tree-paths.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each row: the verdict (holds or clean), the tree, the build folder and the program's
# bytes as a printf format (\0 ends a string).
row=0
while IFS='|' read -r verdict tree build bytes; do
  row=$((row + 1))
  program="$scratch/program-$row"
  # shellcheck disable=SC2059 # the row's bytes are the format
  printf "$bytes" >"$program"
  output=$(bash "$check" "$tree" "$build" "$program" 2>&1)
  status=$?
  case $verdict in
    holds)
      [ $status -eq 1 ] && grep -qF "$program holds the path" <<<"$output" ||
        fail "row $row ($bytes, tree $tree): expected it to be named as holding the path, got status $status: $output" ;;
    clean)
      [ $status -eq 0 ] || fail "row $row ($bytes, tree $tree): expected a pass, got status $status: $output" ;;
  esac
done <<'EOF_ROWS'
holds|/tmp/été tree/morvane|/tmp/été tree/morvane/build/fuzz-x64|\177ELF\0/tmp/été tree/morvane/game/world/Ship.cpp\0
holds|/tmp/été tree/morvane|/tmp/été tree/morvane/build/fuzz-x64|\0\0/tmp/été tree/morvane\0
clean|/tmp/été tree/morvane|/tmp/été tree/morvane/build/fuzz-x64|\0../../game/world/Ship.cpp\0../../tmp/été tree/morvane/x.cpp\0
holds|/game|/game/build/fuzz-x64|\0../../game/world/CockpitDrawing.cpp\0/game/world/CockpitDrawing.cpp\0
clean|/game|/game/build/fuzz-x64|\0../../game/world/CockpitDrawing.cpp\0./game/x\0x/game/y\0../été/game/z\0
clean|/game|/game/build/fuzz-x64|\0/gamer/world/x.cpp\0/game-data\0/game.cpp\0
holds|/game|/game/build/fuzz-x64|/game/world/x.cpp
holds|/game|/game/build/fuzz-x64|\0\0\0../../game/x.cpp\0/game
holds|/game|/game/build/fuzz-x64|\0cd /game && make\0
holds|/game|/game/build/fuzz-x64|\0PATH=/bin:/game/tools\0
clean|/tests|/tests/build/fuzz-x64|\0../../tests/fuzz/FuzzSupport.cpp\0tests/fuzz\0
holds|/tests|/out/fuzz-x64|\0../../tests/fuzz/FuzzSupport.cpp\0\2/out/fuzz-x64/tests/fuzz/CMakeFiles\0
clean|/tests|/out/fuzz-x64|\0../../out/fuzz-x64/x\0/out/fuzz-x64b\0
clean|/work/main|/work/main/build/fuzz-x64|\0nothing of the tree here\0
EOF_ROWS

# The programs are searched together, and each one that holds a path is named.
printf '\0/game/x.cpp\0' >"$scratch/holder"
printf '\0../../game/x.cpp\0' >"$scratch/clean"
output=$(bash "$check" /game /game/build "$scratch/clean" "$scratch/holder" 2>&1)
[ $? -eq 1 ] && grep -qF "$scratch/holder holds" <<<"$output" && ! grep -qF "$scratch/clean holds" <<<"$output" &&
  grep -qF "1 of 2 programs" <<<"$output" || fail "two programs, one holding /game: $output"

# A search that cannot run passes nothing: a grep that fails stands in for one that
# refuses its pattern or its input.
mkdir -p "$scratch/failing-grep"
printf '#!/bin/sh\necho "grep: stand-in failure" >&2\nexit 2\n' >"$scratch/failing-grep/grep"
chmod +x "$scratch/failing-grep/grep"
output=$(PATH="$scratch/failing-grep:$PATH" bash "$check" /game /game/build "$scratch/clean" 2>&1)
[ $? -eq 1 ] && grep -qF "could not search" <<<"$output" || fail "a failing grep: expected a failure, got: $output"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "no-tree-paths.sh finds the tree's and the build folder's paths whole, and only whole"
