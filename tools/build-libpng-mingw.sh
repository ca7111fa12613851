#!/usr/bin/env bash
# Builds a static libpng for mingw from Debian's libpng1.6 source package:
#   build-libpng-mingw.sh i686|x86_64 [DEPS]
# The result lands in DEPS/libpng-<arch> (DEPS is build/deps unless given). A second run
# finds it and stops, unless the toolchain or the flags it was built with changed since:
# then the build tree and the library are made anew, so that libpng is compiled as the
# program that links it.
set -euo pipefail
arch=${1:-i686}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=${2:-$here/build/deps}
prefix="$deps/libpng-$arch"
build="$deps/libpng-build-$arch"
toolchain="$here/cmake/mingw-$arch.cmake"
configure=(
  -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_PROJECT_INCLUDE="$here/cmake/TargetFlags.cmake"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  -DZLIB_LIBRARY=/usr/$arch-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$arch-w64-mingw32/include
)
# What the library was built with: the toolchain file, the flags file and the configure
# arguments. A change to any of them rebuilds it.
stamp_file="$prefix/build-stamp"
stamp=$( { cat "$toolchain" "$here/cmake/TargetFlags.cmake"; printf '%s\n' "${configure[@]}"; } | sha256sum | cut -d' ' -f1)
if [ -f "$prefix/lib/libpng.a" ] && [ "$(cat "$stamp_file" 2>/dev/null)" = "$stamp" ]; then
  exit 0
fi
# A cached configuration would keep the old flags: start from nothing.
rm -rf "$build" "$prefix"

mkdir -p "$deps/src"
cd "$deps/src"
if ! ls -d libpng1.6-*/ >/dev/null 2>&1; then
  apt-get source --download-only libpng1.6 >/dev/null 2>&1
  tarball=$(ls libpng1.6_*.orig.tar.* | head -n1)
  tar xf "$tarball"
  # Debian's orig tarball unpacks as libpng-<version>.
  for d in libpng-*/; do mv "$d" "libpng1.6-${d#libpng-}"; done
fi
srcdir=$(ls -d "$deps"/src/libpng1.6-*/ | head -n1)
cmake -S "$srcdir" -B "$build" "${configure[@]}" >/dev/null
cmake --build "$build" >/dev/null
cmake --install "$build" >/dev/null
echo "$stamp" >"$stamp_file"
echo "setup: libpng for $arch mingw built into $prefix"
