#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12.
# Idempotent: when every package is already there it does nothing but check.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  cmake ninja-build g++-mingw-w64-i686 mingw-w64-i686-dev libz-mingw-w64-dev googletest
  wine wine32:i386 xvfb xauth libgl1:i386 libglx0:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
  xdotool x11-apps imagemagick ccache
  # xdpyinfo: whether a virtual display answers.
  x11-utils
  # The Saucer Arena journey's gunner: the standard library and the X libraries xdotool loads.
  python3
  g++-multilib zlib1g-dev:i386 libpng-dev:i386
  dpkg-dev
  # The fuzz build: clang and its sanitizer and fuzzer runtimes, i386 ones included.
  clang-14 libclang-rt-14-dev
  # Machines whose kernel cannot run 32-bit programs: the 32-bit Linux tests run under
  # qemu's user-mode emulator, the Windows tests from an x86-64 build under 64-bit Wine.
  qemu-user wine64 g++-mingw-w64-x86-64 libgl1 libglx-mesa0 libgl1-mesa-dri
  # ... and the fuzz targets from an x86-64 build.
  zlib1g-dev libpng-dev
  # The content tool, built for this machine: fonts rasterised with FreeType from DejaVu
  # Sans, music encoded with libvorbis.
  libfreetype-dev libvorbis-dev pkg-config fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  case $p in \#*) continue ;; esac
  # dpkg-query names multiarch packages with their architecture.
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
  else
    echo "setup: these packages are missing and I can neither run as root nor use sudo:" >&2
    echo "  ${missing[*]}" >&2
    echo "setup: run this script as root, or install them with apt-get first." >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
  fi
  # libpng for mingw is built from Debian's own source package, which needs a deb-src entry.
  if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    src=$(grep -hs '^URIs:.*debian$' /etc/apt/sources.list.d/*.sources | head -n1 | awk '{print $2}')
    [ -n "$src" ] || src=$(grep -hs '^deb ' /etc/apt/sources.list | head -n1 | awk '{print $2}')
    [ -n "$src" ] || src=http://deb.debian.org/debian
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$src" |
      "${as_root[@]}" tee /etc/apt/sources.list.d/quellax-src.sources >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# libpng for mingw, built once into the build tree from Debian's source package.
"$here/tools/build-libpng-mingw.sh" i686
"$here/tools/build-libpng-mingw.sh" x86_64
