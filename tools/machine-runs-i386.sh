#!/usr/bin/env bash
# Answers 0 when this machine's kernel runs 32-bit x86 programs itself (not through an
# emulator), which 32-bit Wine needs.
wine32=/usr/lib/wine/wine
[ -x "$wine32" ] || exit 1
[ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && exit 1
# The version needs no prefix and no server: a loader that cannot answer that in seconds
# runs nothing.
timeout -k 2 10 "$wine32" --version >/dev/null 2>&1
