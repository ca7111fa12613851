#!/usr/bin/env bash
# A tree configured before its toolchain asked for SSE2 arithmetic (and, in the 32-bit
# Windows one, no identical code folding) gets it on the next configure, in each 32-bit
# toolchain, and a libpng built with other flags is built anew, its build tree included.
#   TargetFlagsTest.sh SOURCE_DIR BUILD_DIR SCRATCH_DIR
# BUILD_DIR is the project's tree that runs this test: its own compile commands show that
# the project applies cmake/TargetFlags.cmake. The toolchains and the libpng script are
# tried on a project of one source file and a stand-in libpng source tree, which configure
# and build in seconds where the whole project and the real libpng took minutes.
set -uo pipefail
root=$1
build=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
# The flags of each toolchain's QUELLAX_TARGET_FLAGS: SSE2 arithmetic in every 32-bit one,
# and no identical code folding in the Windows one (cmake/mingw-i686.cmake).
sse='-msse2 -mfpmath=sse'
windows="$sse -fno-ipa-icf"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_flags WHAT BUILD_DIR SOURCE_TEXT FLAGS: every compile command of a source whose path
# holds the text carries each of the flags, and there is at least one. Ninja quotes a path
# that holds a space ('/tmp/a tree/x.cpp'), and the text is the tree's path, which may hold
# any character: it is matched as it is, within the source's path, quoted or not.
expect_flags() {
  local what=$1 dir=$2 text commands flag without flags=$4
  text=$(sed 's/[[\.*^$+?(){}|]/\\&/g' <<<"$3")
  commands=$(ninja -C "$dir" -t commands | grep -E -- " -c ('[^']*|\"[^\"]*|[^ '\"]*)$text" | sed 's/$/ /')
  if [ -z "$commands" ]; then
    fail "$what: no compile command of $3 in $dir"
    return
  fi
  for flag in $flags; do
    without=$(grep -vcF -- " $flag " <<<"$commands")
    [ "$without" -eq 0 ] || fail "$what: $without of $(wc -l <<<"$commands") compile commands lack '$flag', e.g.: $(grep -vF -- " $flag " <<<"$commands" | head -n1)"
  done
}

# The project's own sources in the tree that runs this test, a host tree.
expect_flags "this tree" "$build" "$root/quellax/" "$sse"

# A project that takes its target flags as the project does, configured with each toolchain
# and the compiler flags that a tree configured before kept in its cache.
project="$scratch/project"
mkdir -p "$project"
cat >"$project/CMakeLists.txt" <<EOF_PROJECT
cmake_minimum_required(VERSION 3.25)
project(TargetFlagsProbe LANGUAGES C CXX)
include("$root/cmake/TargetFlags.cmake")
add_library(probe STATIC probe.cpp probe.c)
EOF_PROJECT
echo 'int probe_cpp() { return 1; }' >"$project/probe.cpp"
echo 'int probe_c(void) { return 1; }' >"$project/probe.c"
while read -r name toolchain cached flags; do
  [ "$cached" = - ] && cached=
  dir="$scratch/$name"
  # A configure that hangs fails here instead of holding the test until ctest's limit.
  if ! timeout 120 cmake -S "$project" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" \
      "-DCMAKE_C_FLAGS=$cached" "-DCMAKE_CXX_FLAGS=$cached" >"$dir.log" 2>&1; then
    fail "$name: configuring failed or took over 120 s (log: $dir.log)"
    continue
  fi
  expect_flags "$name" "$dir" "probe" "$flags"
done <<EOF_TOOLCHAINS
windows mingw-i686.cmake - $windows
host host-m32.cmake -m32 $sse
fuzz fuzz-m32.cmake -m32 $sse
EOF_TOOLCHAINS

# The libpng that the setup built for the program carries them too.
expect_flags "libpng" "$root/build/deps/libpng-build-i686" "png" "$windows"

# The libpng script on a stand-in source tree: built once into a deps folder of the test's
# own, then its stamp is set to another build's, as a library built before the flags came
# has none; the next run must build it again from a fresh build tree.
deps="$scratch/deps"
source_tree="$deps/src/libpng1.6-0.0"
mkdir -p "$source_tree"
cat >"$source_tree/CMakeLists.txt" <<'EOF_LIBPNG'
cmake_minimum_required(VERSION 3.25)
project(libpng C)
add_library(png_static STATIC png.c)
set_target_properties(png_static PROPERTIES OUTPUT_NAME png)
install(TARGETS png_static ARCHIVE DESTINATION lib)
EOF_LIBPNG
echo 'int png_stand_in(void) { return 1; }' >"$source_tree/png.c"
if ! timeout 120 bash "$root/tools/build-libpng-mingw.sh" i686 "$deps" >"$scratch/libpng-1.log" 2>&1; then
  fail "libpng: the first build failed or took over 120 s (log: $scratch/libpng-1.log)"
elif [ ! -f "$deps/libpng-i686/lib/libpng.a" ] || [ ! -d "$deps/libpng-build-i686" ]; then
  fail "libpng: the first run left no library or no build tree in $deps"
else
  expect_flags "libpng script" "$deps/libpng-build-i686" "png" "$windows"
  echo "built with other flags" >"$deps/libpng-i686/build-stamp"
  touch "$deps/libpng-build-i686/left-from-before"
  if ! timeout 120 bash "$root/tools/build-libpng-mingw.sh" i686 "$deps" >"$scratch/libpng-2.log" 2>&1; then
    fail "libpng: the rebuild failed or took over 120 s (log: $scratch/libpng-2.log)"
  else
    [ ! -e "$deps/libpng-build-i686/left-from-before" ] || fail "libpng: the old build tree was kept"
    [ -f "$deps/libpng-i686/lib/libpng.a" ] || fail "libpng: no library after the rebuild"
    grep -q "built with other flags" "$deps/libpng-i686/build-stamp" && fail "libpng: the stamp still names the old flags"
    expect_flags "libpng script, rebuilt" "$deps/libpng-build-i686" "png" "$windows"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every compile carries '$sse', the Windows toolchain's '$windows' too; libpng is rebuilt when its flags change"
