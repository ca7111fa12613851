#!/usr/bin/env bash
# One picture of the journeys' screenshots, for people to look at after a test run, kept
# as BUILD_DIR/journey-contact-sheet.png beside the journeys' game folders:
# - every shot a journey took (BUILD_DIR/journey-*/journey/*.png), labelled with its
#   journey, its name and the screen it shows (journey/shots.txt);
# - for each screen the journeys entered (their logs and grabs) that none of them took a
#   shot of, the runner's own grab of it (journey-*/screens/GSNAME.png) from the first
#   journey that has one;
# - last, a tile naming every screen entered that has no picture at all.
# A journey written with the shared runner (tests/game/screens/support/journey.sh) is
# picked up by its folder's name alone.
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
journeys=("$build"/journey-*/)
if [ ${#journeys[@]} -eq 0 ]; then
  echo "journey-contact-sheet: no journeys in $build"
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

declare -A pictured=() entered=() grabbed=()
labelled=()
for folder in "${journeys[@]}"; do
  folder=${folder%/}
  journey=$(basename "$folder")
  journey=${journey#journey-}
  declare -A screen_of=()
  if [ -f "$folder/journey/shots.txt" ]; then
    while read -r shot screen; do
      screen_of[$shot]=${screen:-}
    done <"$folder/journey/shots.txt"
  fi
  for shot in "$folder"/journey/*.png; do
    name=$(basename "$shot" .png)
    screen=${screen_of[$name]:-}
    [ -n "$screen" ] && pictured[$screen]=1
    labelled+=(-label "$journey: $name${screen:+ ($screen)}" "$shot")
  done
  unset screen_of
  if [ -f "$folder/scrivel.log" ]; then
    for screen in $(grep -o "CGameApp: entered [A-Za-z0-9_]*" "$folder/scrivel.log" | cut -d' ' -f3 | sort -u); do
      entered[$screen]=1
    done
  fi
  # A journey that starts the program twice keeps the log of its last start only; a grab
  # proves its screen was entered all the same.
  for grab in "$folder"/screens/*.png; do
    screen=$(basename "$grab" .png)
    entered[$screen]=1
    [ -n "${grabbed[$screen]:-}" ] || grabbed[$screen]="$journey:$grab"
  done
done

# Screens entered but in no journey's own shots: the runner's grab, else a gap.
missing=()
for screen in $(printf '%s\n' "${!entered[@]}" | sort); do
  [ -n "${pictured[$screen]:-}" ] && continue
  if [ -n "${grabbed[$screen]:-}" ]; then
    labelled+=(-label "${grabbed[$screen]%%:*}: $screen (on entering)" "${grabbed[$screen]#*:}")
  else
    missing+=("$screen")
  fi
done
if [ ${#labelled[@]} -eq 0 ] && [ ${#missing[@]} -eq 0 ]; then
  echo "journey-contact-sheet: no journey screenshots in $build"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ ${#missing[@]} -gt 0 ]; then
  echo "journey-contact-sheet: entered but never on screen long enough for a picture: ${missing[*]}"
  convert -size 640x480 -background '#602020' -fill '#ffffff' -pointsize 28 "${font_option[@]}" -gravity center \
    caption:"No picture of\n$(printf '%s\n' "${missing[@]}")" "$scratch/missing.png" &&
    labelled+=(-label "entered, no picture" "$scratch/missing.png")
fi

# Half size keeps the sheet small enough to open while the text of the screens stays legible.
montage "${labelled[@]}" -tile 6x -geometry 320x240+6+6 -background '#202020' -fill '#e0e0e0' \
  -pointsize 12 "${font_option[@]}" "$sheet" || {
  echo "journey-contact-sheet: montage failed" >&2
  exit 1
}
echo "journey-contact-sheet: $((${#labelled[@]} / 3)) pictures of the ${#entered[@]} screens entered in $sheet"
