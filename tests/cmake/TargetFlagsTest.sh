#!/usr/bin/env bash
# A tree configured before its toolchain asked for SSE2 arithmetic gets it on the next
# configure, for the project's own code in each 32-bit toolchain, and a libpng built with
# other flags is built anew, its build tree included.
#   TargetFlagsTest.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
root=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
flags='-msse2 -mfpmath=sse'
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_flags WHAT BUILD_DIR SOURCE_PATTERN: every compile command of a source matching the
# pattern carries the flags, and there is at least one.
expect_flags() {
  local what=$1 dir=$2 pattern=$3 commands without
  commands=$(ninja -C "$dir" -t commands | grep -E -- " -c [^ ]*$pattern")
  if [ -z "$commands" ]; then
    fail "$what: no compile command of $pattern in $dir"
    return
  fi
  without=$(grep -vc -- "$flags" <<<"$commands")
  [ "$without" -eq 0 ] || fail "$what: $without of $(wc -l <<<"$commands") compile commands lack '$flags', e.g.: $(grep -v -- "$flags" <<<"$commands" | head -n1)"
}

# Each toolchain with the compiler flags that a tree configured before kept in its cache.
while read -r name toolchain cached options; do
  [ "$cached" = - ] && cached=
  dir="$scratch/$name"
  # A configure that hangs fails here instead of holding the test until ctest's limit.
  if ! timeout 300 cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS=$cached" "-DCMAKE_CXX_FLAGS=$cached" $options \
      >"$dir.log" 2>&1; then
    fail "$name: configuring failed or took over 300 s (log: $dir.log)"
    continue
  fi
  expect_flags "$name" "$dir" "$root/quellax/"
done <<EOF_TOOLCHAINS
windows mingw-i686.cmake - -DQUELLAX_WINE_ARCH=win32
host host-m32.cmake -m32 -DQUELLAX_SANITIZE=ON
fuzz fuzz-m32.cmake -m32 -DQUELLAX_FUZZ=ON
EOF_TOOLCHAINS

# libpng: built once into a deps folder of the test's own, then its stamp is set to another
# build's, as a library built before the flags came has none; the next run must build it
# again from a fresh build tree.
source_tree=$(ls -d "$root"/build/deps/src/libpng1.6-*/ 2>/dev/null | head -n1)
if [ -z "$source_tree" ]; then
  fail "libpng: no unpacked source under $root/build/deps/src (tools/setup.sh puts it there)"
else
  deps="$scratch/deps"
  mkdir -p "$deps/src"
  ln -s "${source_tree%/}" "$deps/src/"
  if ! timeout 300 bash "$root/tools/build-libpng-mingw.sh" i686 "$deps" >"$scratch/libpng-1.log" 2>&1; then
    fail "libpng: the first build failed or took over 300 s (log: $scratch/libpng-1.log)"
  elif [ ! -f "$deps/libpng-i686/lib/libpng.a" ] || [ ! -d "$deps/libpng-build-i686" ]; then
    fail "libpng: the first run left no library or no build tree in $deps"
  else
    expect_flags "libpng" "$deps/libpng-build-i686" "png"
    echo "built with other flags" >"$deps/libpng-i686/build-stamp"
    touch "$deps/libpng-build-i686/left-from-before"
    if ! timeout 300 bash "$root/tools/build-libpng-mingw.sh" i686 "$deps" >"$scratch/libpng-2.log" 2>&1; then
      fail "libpng: the rebuild failed or took over 300 s (log: $scratch/libpng-2.log)"
    else
      [ ! -e "$deps/libpng-build-i686/left-from-before" ] || fail "libpng: the old build tree was kept"
      [ -f "$deps/libpng-i686/lib/libpng.a" ] || fail "libpng: no library after the rebuild"
      grep -q "built with other flags" "$deps/libpng-i686/build-stamp" && fail "libpng: the stamp still names the old flags"
      expect_flags "libpng rebuilt" "$deps/libpng-build-i686" "png"
    fi
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every compile carries '$flags'; libpng is rebuilt when its flags change"
