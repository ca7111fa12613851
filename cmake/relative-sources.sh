#!/bin/sh
# Runs a compile with the tree's files named relative to the build folder, as the compiler
# cache's base folder does (cmake/SourcePaths.cmake):
#   relative-sources.sh TREE RELATIVE COMMAND...
# Every argument that is TREE or a path in it, alone or after -I, names it through RELATIVE
# instead. Plain sh, for it runs once a compile.
tree=$1 relative=$2
shift 2
for arg; do
  shift
  case $arg in
    "$tree") arg=$relative ;;
    "$tree"/*) arg=$relative/${arg#"$tree"/} ;;
    -I"$tree") arg=-I$relative ;;
    -I"$tree"/*) arg=-I$relative/${arg#-I"$tree"/} ;;
  esac
  set -- "$@" "$arg"
done
exec "$@"
