#!/usr/bin/env bash
# Answers 0 when this machine's kernel runs 32-bit x86 programs itself (not through an
# emulator), which 32-bit Wine needs.
wine32=/usr/lib/wine/wine
[ -x "$wine32" ] || exit 1
[ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && exit 1
"$wine32" --version >/dev/null 2>&1
