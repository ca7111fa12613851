#!/usr/bin/env bash
# Makes the pictures the screen marks are tested on (tests/game/screens/screen-marks/*.png)
# from a journey run's shots, as screen-marks/pictures.txt lists them: each shot cut down
# to the areas that the marks of support/screen-marks.txt and the old checks of
# screen-marks/old-checks.txt look at, widened by 2 pixels, and transparent elsewhere. The
# fixtures stay small, and a mark that looks where the pictures were cut away (one added
# after they were made) is reported as not covered by the test, not as missing there.
#
#   make-screen-mark-pictures.sh BUILD_DIR     # after `tools/run-tests.sh journey`
#
# pictures.txt: a line a picture, "FIXTURE SHOT", SHOT a path in BUILD_DIR.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: make-screen-mark-pictures.sh BUILD_DIR}
pictures="$here/../screen-marks"
fail() {
  echo "FAILED: $*"
  exit 1
}
command -v convert >/dev/null || fail "ImageMagick's convert is not installed"

areas=$(python3 "$here/screen-marks.py" --marks "$here/screen-marks.txt" --marks "$pictures/old-checks.txt" areas 2) ||
  fail "the marks cannot be read: $areas"
draw=()
while read -r from to; do draw+=(-draw "rectangle $from $to"); done <<<"$areas"

rm -f "$pictures"/*.png
while read -r fixture shot; do
  [ -f "$build/$shot" ] || fail "no shot $build/$shot for $fixture"
  size=$(identify -format "%wx%h" "$build/$shot") || fail "$build/$shot cannot be read"
  # Opaque where a mark looks, transparent and black elsewhere, which PNG packs to little.
  convert "$build/$shot" -alpha off \( -size "$size" xc:black -fill white "${draw[@]}" -write mpr:mask \) \
    -compose Multiply -composite mpr:mask -alpha off -compose CopyOpacity -composite -strip -define png:compression-level=9 "$pictures/$fixture.png" ||
    fail "$fixture could not be made from $shot"
done < <(grep -v '^#' "$pictures/pictures.txt" | grep .)
echo "$(ls "$pictures"/*.png | wc -l) pictures in $pictures, $(du -sk "$pictures" | cut -f1) KB"
