#!/usr/bin/env bash
# Writes the fuzz targets' seed files again into tests/fuzz/corpus, after a file format
# or the seed writer (tests/fuzz/MakeSeeds.cpp) changed. Commit what it writes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_seeds
ASAN_OPTIONS=detect_leaks=1 cmake/host-run.sh build/fuzz/tests/fuzz/fuzz_seeds "$root/tests/fuzz/corpus"
