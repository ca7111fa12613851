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

# On a machine just booted another package manager (unattended upgrades, most often) holds
# dpkg's and apt's locks for the first minutes. The setup waits for them, at most
# QUELLAX_PACKAGE_LOCK_WAIT seconds (300 unless given), then names the holder and fails.
lock_wait=${QUELLAX_PACKAGE_LOCK_WAIT:-300}
package_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# lock_holder FILE: "PID (NAME)" of the process holding a POSIX lock on FILE, from
# /proc/locks, which names a lock's file by device and inode; nothing when it is free.
lock_holder() {
  local dev ino key pid
  dev=$(stat -c %d "$1" 2>/dev/null) && ino=$(stat -c %i "$1") || return 0
  key=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$ino")
  # A waiter's line has "->" before its type; only holders are wanted.
  pid=$(awk -v key="$key" '$2 != "->" && $6 == key { print $5; exit }' /proc/locks 2>/dev/null)
  [ -n "$pid" ] && echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo unknown))"
  return 0
}

wait_for_package_locks() {
  local waited=0 lock holder said=
  while :; do
    holder=
    for lock in "${package_locks[@]}"; do
      holder=$(lock_holder "$lock")
      [ -n "$holder" ] && break
    done
    [ -z "$holder" ] && return 0
    if [ "$waited" -ge "$lock_wait" ]; then
      echo "setup: $lock is still held by process $holder after ${lock_wait} s; let it finish, or end it, and run the setup again." >&2
      return 1
    fi
    [ -n "$said" ] || echo "setup: waiting up to ${lock_wait} s for process $holder, which holds $lock" >&2
    said=1
    sleep 2
    waited=$((waited + 2))
  done
}

# apt-get update takes the package lists' lock without waiting (DPkg::Lock::Timeout is for
# dpkg's locks): an apt that starts between the wait for the locks and the update fails it
# at once. So while that is why it failed, and within the same bound, the update waits for
# the locks again and is tried once more; apt's own last words name a holder that kept it.
update_package_lists() {
  local deadline=$((SECONDS + lock_wait)) out
  until out=$(LC_ALL=C "${as_root[@]}" apt-get -o DPkg::Lock::Timeout="$lock_wait" update -qq 2>&1); do
    if ! grep -q "Could not get lock /var/lib/apt/lists/lock" <<<"$out" || [ "$SECONDS" -ge "$deadline" ]; then
      echo "$out" >&2
      echo "setup: apt-get update failed" >&2
      return 1
    fi
    wait_for_package_locks || return 1
    sleep 1
  done
  [ -z "$out" ] || echo "$out"
}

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
  wait_for_package_locks || exit 1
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
  wait_for_package_locks || exit 1
  update_package_lists || exit 1
  wait_for_package_locks || exit 1
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
fi

# libpng for mingw, built once into the build tree from Debian's source package.
"$here/tools/build-libpng-mingw.sh" i686
"$here/tools/build-libpng-mingw.sh" x86_64
