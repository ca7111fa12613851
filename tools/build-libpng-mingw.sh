#!/usr/bin/env bash
# Builds a static libpng for mingw from Debian's libpng1.6 source package:
#   build-libpng-mingw.sh i686|x86_64
# The result lands in build/deps/libpng-<arch>; a second run finds it and stops.
set -euo pipefail
arch=${1:-i686}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps="$here/build/deps"
prefix="$deps/libpng-$arch"
[ -f "$prefix/lib/libpng.a" ] && exit 0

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
cmake -S "$srcdir" -B "$deps/libpng-build-$arch" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY=/usr/$arch-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$arch-w64-mingw32/include >/dev/null
cmake --build "$deps/libpng-build-$arch" >/dev/null
cmake --install "$deps/libpng-build-$arch" >/dev/null
echo "setup: libpng for $arch mingw built into $prefix"
