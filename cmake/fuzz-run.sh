#!/usr/bin/env bash
# Runs one fuzz target as the test command does, with one verdict for one tree:
#   fuzz-run.sh NAME PROGRAM SEEDS WORK RUNS [ROOM_MB]
# First every committed seed in SEEDS and every input an earlier run kept in WORK/crashes
# is run once, as a regression. Then the target explores from the seeds alone, from a
# fixed seed of its random numbers, for a fixed number of executions (RUNS), so that every
# machine makes the same inputs in the same order. An input that crashes the target, or
# takes too long or too much memory, is written to WORK/crashes and stays there (and runs
# again, first, next time), and the run fails.
#
# With QUELLAX_FUZZ_SECONDS set (tools/fuzz-long.sh) the exploration is the long, random
# one instead: that many seconds from a random seed, from the seeds and what earlier long
# runs found in WORK/corpus.
#
# The committed seeds are read and never written. Files the readers open by name live in
# a folder of the run's own, and the target runs from a copy there (see below): in memory
# where /dev/shm is there, lets programs run and has room for the copy and the run's files
# (the settings and score files are saved with fsync), else in /tmp under a name four
# letters longer, so that the copy's path is as long; else in the work folder, at a path
# as long as the tree's.
set -uo pipefail
name=$1 program=$2 seeds=$3 work=$4 runs=$5 room_mb=${6:-8}

mkdir -p "$work/corpus" "$work/crashes"

# Each run folder holds a file, owner, that the run keeps locked (flock) for as long as it
# or its target lives, and writes (with the room it took) once it holds the lock. A run
# that ctest kills at its limit gets no EXIT trap and leaves its folder and its copy of
# the program behind, and a few such copies fill a small /dev/shm; so each run first
# removes the folders whose owner is written and no longer locked. The lock, not a process
# number, says whether a run lives: a number can be taken again by another process, or be
# one of another pid namespace that shares /tmp. An owner still empty may be a run's that
# has made its folder and not yet taken the lock (it holds no copy yet), and a folder with
# no owner may be a live run's of an older tree: both are left alone.
# owner_locked DIR: whether DIR's owner is locked, by its run or by another run looking.
owner_locked() { { ! flock -n 8; } 2>/dev/null 8<"$1/owner"; }
remove_folders_of_ended_runs() {
  local dir
  for dir in /dev/shm/quellax-fuzz-* /tmp/quellax-fuzz-* "$work"/files.*; do
    [ -d "$dir" ] && [ -O "$dir" ] && [ -s "$dir/owner" ] && ! owner_locked "$dir" && rm -rf "$dir"
  done
}

# take_place PLACE TEMPLATE: makes a run folder in PLACE from the mktemp TEMPLATE, takes
# its owner's lock and puts the copy of the program there, setting files; where the place
# is missing, runs no programs or has no room, leaves nothing there and fails. The room is
# the copy's and the room of the run's files, ROOM_MB: its inputs (4 KB at most) and what
# the target saves of them, which the targets that save pictures give (tests/fuzz). The
# runs take their place one at a time, under the place's lock, and only where the copy and
# the room of every live run there fit in what is free: so no run fills a place in which
# another is writing.
program_kb=$((($(stat -c %s "$program") + 1023) / 1024))
room_kb=$((room_mb * 1024))
owner_lock=
take_place() {
  local place=$1 place_lock free_kb need_kb dir kb
  files=
  [ -d "$place" ] && [ -w "$place" ] || return 1
  [ -e "$place/quellax-fuzz.lock" ] || : >>"$place/quellax-fuzz.lock"
  { exec {place_lock}<"$place/quellax-fuzz.lock"; } || return 1
  if flock -w 60 "$place_lock"; then
    need_kb=$((program_kb + room_kb))
    for dir in "$place"/quellax-fuzz-* "$place"/files.*; do
      [ -d "$dir" ] && [ -s "$dir/owner" ] && owner_locked "$dir" && read -r kb _ <"$dir/owner" &&
        [[ $kb =~ ^[0-9]+$ ]] && need_kb=$((need_kb + kb))
    done
    free_kb=$(df -Pk "$place" | awk 'NR == 2 { print $4 }')
    if [ "${free_kb:-0}" -ge "$need_kb" ] && files=$(mktemp -d "$place/$2"); then
      owner_lock=
      { exec {owner_lock}>"$files/owner"; } && flock -w 10 "$owner_lock" &&
        echo "$room_kb KB of room for run $$ of fuzz $name" >&"$owner_lock" &&
        cp /bin/true "$files/can-run" && "$files/can-run" && rm "$files/can-run" &&
        cp "$program" "$files/fuzz-target" ||
        {
          [ -z "$owner_lock" ] || exec {owner_lock}>&-
          owner_lock=
          rm -rf "$files"
          files=
        }
    fi
  fi
  exec {place_lock}<&-
  [ -n "$files" ]
} 2>/dev/null

files=
trap 'rm -rf "$files"' EXIT
remove_folders_of_ended_runs
take_place /dev/shm "quellax-fuzz-$name.XXXXXX" || take_place /tmp "quellax-fuzz-$name.XXXXXXXXXX" ||
  take_place "$work" files.XXXXXX || {
  echo "fuzz $name: FAILED: no room for a copy of $program ($program_kb KB) and $room_mb MB of its files in /dev/shm, /tmp or $work"
  exit 1
}
cd "$files" || exit 1
# Per input: 10 s and 256 MB at most; 2 GB for the whole process.
limits=(-timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 -artifact_prefix=fuzz-work/crashes/)

# failed WHAT STATUS LOG: says which step failed, with the end of its log and every input
# kept.
failed() {
  tail -n 60 "$3"
  echo "fuzz $name: FAILED (exit $2) $1; full log $3"
  for input in "$work"/crashes/*; do [ -e "$input" ] && echo "fuzz $name: input kept at $input"; done
  exit 1
}

# The fixed exploration must make the same inputs wherever it runs. libFuzzer takes the
# values of the program's integer comparisons into its mutations, and the standard library
# compares pointers as integers (std::less), so the addresses must be the same every time:
# laid out without randomisation, and the stack, which starts below the environment and
# the arguments, at the same depth. So the target runs as ./fuzz-target with a fixed
# environment, and every name it is given is one of the same length on every machine,
# through links in the run's folder. The program itself is a copy there, not a link: the
# sanitizers' runtime reads its path from the kernel, which resolves every link, and the
# same program explored otherwise from a longer path.
ln -s "$seeds" fuzz-seeds && ln -s "$work" fuzz-work || exit 1
same_addresses=()
setarch -R true 2>/dev/null && same_addresses=(setarch -R)
# run_target LOG ARGS...: the target with the given arguments, its output in LOG. A 32-bit
# process runs out of address space with AddressSanitizer's usual 256 MB of freed blocks
# held back (the cache reader's 16 MB buffers fill it quickly): 32 MB are. (The
# fuzz builds run where their programs run natively: the test command and fuzz-long.sh
# choose fuzz-x64 where the kernel runs no 32-bit code, for under qemu libFuzzer's timer
# signal corrupts the x87 registers within minutes.)
run_target() {
  local log=$1
  shift
  env -i PATH=/usr/bin:/bin ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "${same_addresses[@]}" ./fuzz-target "$@" >"$log" 2>&1
}

# files_in FOLDER: the files in FOLDER (named through the run folder's links), one a line,
# in one order on every machine: the inputs are named one by one, and the order of a
# directory's listing is the file system's.
files_in() { (cd "$1/" && find . -type f | sed "s|^\./|$1/|" | LC_ALL=C sort); }
mapfile -t seed_files < <(files_in fuzz-seeds)
mapfile -t kept < <(files_in fuzz-work/crashes)
[ ${#seed_files[@]} -gt 0 ] || { echo "fuzz $name: FAILED: no seeds in $seeds"; exit 1; }

# Files as arguments: libFuzzer runs each once and stops at the first that fails.
run_target "$work/regression.log" "${limits[@]}" "${seed_files[@]}" "${kept[@]}" ||
  failed "on a committed seed or a kept input" $? "$work/regression.log"

inputs=("${seed_files[@]}")
if [ -n "${QUELLAX_FUZZ_SECONDS:-}" ]; then
  explore=(-max_total_time="$QUELLAX_FUZZ_SECONDS" -seed=0)
  corpus=fuzz-work/corpus
  mapfile -t -O ${#inputs[@]} inputs < <(files_in "$corpus")
  what="in $QUELLAX_FUZZ_SECONDS s from a random seed"
else
  explore=(-runs="$runs" -seed=1 -reload=0)
  # What the exploration finds is kept apart from the long run's corpus, and starts empty:
  # an earlier run's finds would change where this one goes.
  corpus=fuzz-work/explore
  rm -rf "$work/explore"
  mkdir -p "$work/explore"
  what="from seed 1"
fi
printf '%s\n' "${inputs[@]}" | paste -sd, | tr -d "\n" >"$work/inputs"
run_target "$work/run.log" "${explore[@]}" "${limits[@]}" -print_final_stats=1 -seed_inputs=@fuzz-work/inputs "$corpus"
status=$?

executions=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$work/run.log" | grep -o '[0-9]*$')
# libFuzzer's last status line: the coverage reached, which is the same wherever the same
# tree ran the same executions.
reached=$(grep -aoE '#[0-9]+[[:space:]]+DONE[[:space:]]+cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$work/run.log" | tail -n1 |
  sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+)/\1/')
[ $status -eq 0 ] || failed "after ${executions:-?} executions $what" $status "$work/run.log"
[ -z "${QUELLAX_FUZZ_SECONDS:-}" ] && [ ${#same_addresses[@]} -eq 0 ] &&
  what+=" at addresses laid out at random (setarch -R is refused here), so another run may go elsewhere"
[ -z "${QUELLAX_FUZZ_SECONDS:-}" ] && [ "${files#"$work"/}" != "$files" ] &&
  what+=" from a copy of the program in the work folder (neither /dev/shm nor /tmp runs programs here), so a clone at another path may go elsewhere"
echo "fuzz $name: ${#seed_files[@]} seeds and ${#kept[@]} kept inputs pass; ${executions:-?} executions $what${reached:+ ($reached)}, nothing found"
