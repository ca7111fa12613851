# Sourced by the tests of tools/ that run its scripts in a tree of the test's own, whose
# path holds a space, beside stand-ins for Wine and a real virtual display:
#   stand_in_tree SCRIPT...   makes $scratch, the tree $tree ("$scratch/a tree") with its
#                             build folder $build and tools/SCRIPT... copied from this tree,
#                             and $stubs for the stand-ins; exits failing where Xvfb or
#                             xdpyinfo is missing
#   fail MESSAGE              says a check failed and counts it in $failures
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
stand_in_tree() {
  local script
  command -v Xvfb >/dev/null || { echo "FAILED: Xvfb is not installed"; exit 1; }
  command -v xdpyinfo >/dev/null || { echo "FAILED: xdpyinfo is not installed"; exit 1; }
  scratch=$(mktemp -d) || { echo "FAILED: no scratch folder could be made"; exit 1; }
  tree="$scratch/a tree"
  build="$tree/build"
  stubs="$scratch/stubs"
  mkdir -p "$tree/tools" "$build" "$stubs"
  for script; do cp "$root/tools/$script" "$tree/tools/" || exit 1; done
}
