#!/usr/bin/env bash
# One picture of every journey's screenshots, for people to look at after a test run:
# BUILD_DIR/journey-*/journey/*.png, each labelled with its journey and shot, into
# BUILD_DIR/journey-contact-sheet.png.
#
#   journey-contact-sheet.sh BUILD_DIR
set -uo pipefail
if [ $# -ne 1 ]; then
  echo "usage: journey-contact-sheet.sh BUILD_DIR" >&2
  exit 2
fi
build=$1
sheet="$build/journey-contact-sheet.png"
shopt -s nullglob
shots=("$build"/journey-*/journey/*.png)
if [ ${#shots[@]} -eq 0 ]; then
  echo "journey-contact-sheet: no journey screenshots in $build"
  exit 0
fi
command -v montage >/dev/null || {
  echo "journey-contact-sheet: montage (ImageMagick) is not installed" >&2
  exit 1
}
# The labels' font: DejaVu Sans (fonts-dejavu-core, in tools/setup.sh), ImageMagick's own
# default font being absent on a bare machine.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
font_option=()
[ -f "$font" ] && font_option=(-font "$font")
labelled=()
for shot in "${shots[@]}"; do
  journey=$(basename "$(dirname "$(dirname "$shot")")")
  labelled+=(-label "${journey#journey-}: $(basename "$shot" .png)" "$shot")
done
# Half size keeps the sheet small enough to open while the text of the screens stays legible.
montage "${labelled[@]}" -tile 6x -geometry 320x240+6+6 -background '#202020' -fill '#e0e0e0' \
  -pointsize 12 "${font_option[@]}" "$sheet" || {
  echo "journey-contact-sheet: montage failed" >&2
  exit 1
}
echo "journey-contact-sheet: ${#shots[@]} screenshots in $sheet"
