#!/usr/bin/env bash
# Fails when a program holds the path of its tree or of its build folder:
#   no-tree-paths.sh TREE BUILD PROGRAM...
# Nothing a program is made of may depend on where the tree lies (cmake/SourcePaths.cmake):
# a path in it grows it with the path's length and moves what follows, and with that the
# addresses that the fixed fuzz exploration compares. Each program that holds one is named,
# with the first few of the strings that do.
set -uo pipefail
tree=$1 build=$2
shift 2
[ $# -gt 0 ] || { echo "no-tree-paths: FAILED: no programs given"; exit 1; }
[ -n "$tree" ] && [ -n "$build" ] || { echo "no-tree-paths: FAILED: no tree or no build folder given"; exit 1; }

# The programs rightly hold the tree's files by names relative to the build folder
# (../../game/world/CockpitDrawing.cpp), and a tree at a short path (/game, /tests) is
# spelled inside them. So a path counts only where it stands whole, as an absolute path:
# - before it, no byte that a path goes on through: not '/', and not a byte that can end a
#   name in a path (a letter or digit, one of . _ - + ~, or a byte above 127, which is part
#   of a letter outside ASCII). So ../../game and x/game are no hits; a path at the start
#   of a string (after a NUL, another control byte or nothing) or after a space, a quote,
#   '=' or ':' is one. A path glued to a letter ("-I/game") goes unseen: the compiler is
#   given the tree's files by their relative names (cmake/relative-sources.sh).
# - after it, '/' or a byte that cannot continue the name, so /game holds no /gamer.
# The bytes are searched as they are (strings split at NUL, each one PCRE's subject, in
# the C locale: one byte a character), so that names outside ASCII match as they are
# written. name_byte is the class of the bytes that continue a name.
name_byte='A-Za-z0-9._~+\x80-\xff-'

# quoted PATH: PATH as a literal in a PCRE pattern.
quoted() { printf '\\Q%s\\E' "${1//\\E/\\E\\\\E\\Q}"; }

# holding PATH...: of the strings of the input, those that hold one of the paths whole, the
# first five, each from the path on to a control byte, 120 bytes past the path at most
# (however long the path, the probes below find it whole). Fails, saying so, where the
# search itself fails (grep exits 2): that would pass the program unseen.
holding() {
  local alternatives=() path found status
  for path; do alternatives+=("$(quoted "$path")"); done
  local IFS='|'
  # Five strings at most (-m), though each may hold the paths more than once.
  found=$(LC_ALL=C grep -m 5 -azoP "(?<![/$name_byte])(?:${alternatives[*]})(?![$name_byte])[^\\x00-\\x1f\\x7f]{0,120}" |
    tr '\0' '\n')
  status=$?
  if [ $status -gt 1 ]; then
    echo "no-tree-paths: FAILED: grep could not search the strings (status $status)" >&2
    return 1
  fi
  [ -z "$found" ] || head -n 5 <<<"$found"
}

# A search that misses a path where there is one would pass every program unseen, and one
# that counts a relative name or a longer name fails a tree that holds none. The probes
# are made of the paths given, so they carry whatever letters and spaces those have.
for path in "$tree" "$build"; do
  found=$(printf '\1\2%s/probe.cpp\0' "$path" | holding "$path") || exit 1
  [ "$found" = "$path/probe.cpp" ] ||
    { echo "no-tree-paths: FAILED: the search does not find $path/probe.cpp in a string that holds it"; exit 1; }
  found=$(printf '\0../..%s/probe.cpp\0%sx/probe.cpp\0' "$path" "$path" | holding "$path") || exit 1
  [ -z "$found" ] ||
    { echo "no-tree-paths: FAILED: the search counts $path in ../..$path/probe.cpp or ${path}x/probe.cpp"; exit 1; }
done

holders=0
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "no-tree-paths: FAILED: no program at $program"
    exit 1
  fi
  found=$(holding "$tree" "$build" <"$program") || exit 1
  if [ -n "$found" ]; then
    holders=$((holders + 1))
    echo "no-tree-paths: $program holds the path of the tree ($tree) or of the build folder ($build), first:"
    sed 's/^/  /' <<<"$found"
  fi
done
if [ $holders -gt 0 ]; then
  echo "no-tree-paths: FAILED: $holders of $# programs hold a path of the tree"
  exit 1
fi
echo "no-tree-paths: none of $# programs holds $tree or $build"
