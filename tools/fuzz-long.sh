#!/usr/bin/env bash
# Runs every fuzz target for longer than the test command does, a few at a time, and
# lists the executions per target. Each run starts from the committed seeds and what
# earlier runs found (build/fuzz/fuzz-work/NAME/corpus); an input that crashes a target
# stays in build/fuzz/fuzz-work/NAME/crashes.
#
#   fuzz-long.sh [SECONDS [JOBS [REGEX]]]   defaults: 600 s per target, 4 at once, all
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
seconds=${1:-600} jobs=${2:-4} filter=${3:-.}

"$root/tools/setup.sh" || exit 1
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz || exit 1

status=0
QUELLAX_FUZZ_SECONDS=$seconds ctest --preset fuzz -j "$jobs" --timeout $((seconds + 300)) -R "$filter" || status=1
echo
echo "executions per target in $seconds s:"
for log in build/fuzz/fuzz-work/*/run.log; do
  name=$(basename "$(dirname "$log")")
  echo "$name" | grep -Eq "$filter" || continue
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  printf '  %-16s %s\n' "$name" "${runs:-?}"
done
exit $status
