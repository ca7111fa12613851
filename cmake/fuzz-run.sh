#!/usr/bin/env bash
# Runs one fuzz target for a bounded time:
#   fuzz-run.sh NAME PROGRAM SEEDS WORK SECONDS
# The committed seeds in SEEDS are read and never written. The inputs the fuzzer finds
# go to WORK/corpus; an input that crashes the target, or takes too long or too much
# memory, is written to WORK/crashes and stays there, and the run fails. Files the
# readers open by name live in a folder of the run's own, in memory where /dev/shm is
# there (the settings and score files are saved with fsync). QUELLAX_FUZZ_SECONDS, when
# set, replaces SECONDS (the long run).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
name=$1 program=$2 seeds=$3 work=$4
seconds=${QUELLAX_FUZZ_SECONDS:-$5}

mkdir -p "$work/corpus" "$work/crashes"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  files=$(mktemp -d /dev/shm/quellax-fuzz-$name.XXXXXX)
else
  files=$(mktemp -d "$work/files.XXXXXX")
fi
trap 'rm -rf "$files"' EXIT
cd "$files" || exit 1
# The inputs are named one by one: a 32-bit program under qemu cannot list a directory of
# a 64-bit file system (readdir fails on the 64-bit offsets). The short run starts from
# the seeds alone, so that it takes the same time however often it ran; the long run also
# from what earlier runs found.
inputs=("$seeds")
[ -n "${QUELLAX_FUZZ_SECONDS:-}" ] && inputs+=("$work/corpus")
find "${inputs[@]}" -type f | paste -sd, | tr -d "\n" >"$work/inputs"
# A 32-bit process under qemu runs out of address space with AddressSanitizer's usual
# 256 MB of freed blocks held back (the cache reader's 16 MB buffers fill it quickly).
# (Where the kernel runs no 32-bit code the test command runs the x86-64 fuzz build
# instead: under qemu, libFuzzer's timer signal corrupts the x87 registers within minutes.)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"
# Per input: 10 s and 256 MB at most (the program runs under qemu where the kernel runs
# no 32-bit code, which is slow); 2 GB for the whole process.
"$here/host-run.sh" "$program" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 \
  -artifact_prefix="$work/crashes/" -print_final_stats=1 -seed_inputs=@"$work/inputs" "$work/corpus" >"$work/run.log" 2>&1
status=$?

runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$work/run.log" | grep -o '[0-9]*$')
if [ $status -ne 0 ]; then
  tail -n 60 "$work/run.log"
  echo "fuzz $name: FAILED (exit $status) after ${runs:-?} executions; full log $work/run.log"
  for input in "$work"/crashes/*; do [ -e "$input" ] && echo "fuzz $name: input kept at $input"; done
  exit 1
fi
echo "fuzz $name: ${runs:-?} executions in $seconds s, nothing found"
