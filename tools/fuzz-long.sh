#!/usr/bin/env bash
# Runs every fuzz target for longer than the test command does, from a random seed, a few
# at a time, and lists the executions per target: the exploration that looks for what the
# test command's fixed one does not reach. Each run starts from the committed seeds and
# what earlier long runs found (build/PRESET/fuzz-work/NAME/corpus); an input that crashes
# a target stays in build/PRESET/fuzz-work/NAME/crashes, where the test command tries it
# first from then on. PRESET is fuzz, or fuzz-x64 where the kernel runs no 32-bit programs
# (as for the test command).
#
#   fuzz-long.sh [SECONDS [JOBS [REGEX]]]   defaults: 600 s per target, 4 at once, all
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
seconds=${1:-600} jobs=${2:-4} filter=${3:-.}

"$root/tools/setup.sh" || exit 1
preset=fuzz
if ! "$root/tools/machine-runs-i386.sh"; then
  echo "fuzz-long: this kernel runs no 32-bit programs; the targets run from the x86-64 fuzz build."
  preset=fuzz-x64
fi
cmake --preset $preset >/dev/null && cmake --build --preset $preset || exit 1

status=0
QUELLAX_FUZZ_SECONDS=$seconds ctest --preset $preset -j "$jobs" --timeout $((seconds + 300)) -R "$filter" || status=1
echo
echo "executions per target in $seconds s ($preset):"
for log in build/$preset/fuzz-work/*/run.log; do
  name=$(basename "$(dirname "$log")")
  echo "$name" | grep -Eq "$filter" || continue
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  printf '  %-16s %s\n' "$name" "${runs:-?}"
done
exit $status
