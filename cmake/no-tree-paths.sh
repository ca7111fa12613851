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

# tree_paths: the printable runs of the input that hold either path, the first five, each
# cut at 200 characters.
tree_paths() { LC_ALL=C tr -c '[:print:]' '\n' | grep -F -e "$tree" -e "$build" | head -n 5 | cut -c1-200; }

# A search that misses a path where there is one would pass every program unseen.
found=$(printf '\1\2%s/probe.cpp\0' "$build" | tree_paths)
[ "$found" = "$build/probe.cpp" ] ||
  { echo "no-tree-paths: FAILED: the search does not find $build/probe.cpp in a string that holds it"; exit 1; }

holding=0
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "no-tree-paths: FAILED: no program at $program"
    exit 1
  fi
  found=$(tree_paths <"$program")
  if [ -n "$found" ]; then
    holding=$((holding + 1))
    echo "no-tree-paths: $program holds the path of the tree ($tree) or of the build folder ($build), first:"
    sed 's/^/  /' <<<"$found"
  fi
done
if [ $holding -gt 0 ]; then
  echo "no-tree-paths: FAILED: $holding of $# programs hold a path of the tree"
  exit 1
fi
echo "no-tree-paths: none of $# programs holds $tree or $build"
