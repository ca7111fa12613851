#!/usr/bin/env bash
# The journeys' screen marks (support/screen-marks.txt) against pictures of the screens
# (screen-marks/*.png, cut down from a journey run's shots by
# support/make-screen-mark-pictures.sh): every mark must hold on each picture of its own
# screen and miss on every other picture, those of the screens a journey can show before
# it among them, so that a wait for a screen cannot take the screen before it, or a frame
# of a shutter or a fade, for it.
#
# A picture's name says what it shows: SCREENS.WHAT.png, SCREENS one screen's mark name,
# or several joined by "+" for a screen drawn over another (pause+cockpit: the pause menu
# over the cockpit, whose mark shows through), or "between" for a frame of a change, on
# which no mark may hold.
#
# The same test of the old one-pixel checks (screen-marks/old-checks.txt) must find the
# faults listed below: the Saucer Arena's game over, once taken for the cockpit on a
# two-core machine, among them.
#
#   ScreenMarksTest.sh
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
pictures="$here/screen-marks"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
command -v convert >/dev/null || { echo "FAILED: ImageMagick's convert is not installed"; exit 1; }
shopt -s nullglob
all=("$pictures"/*.png)
[ ${#all[@]} -gt 0 ] || { echo "FAILED: no pictures in $pictures"; exit 1; }

# The faults of the marks of table $1 on the pictures, one a line: a mark that misses on a
# picture of its screen, one that holds on a picture of another, a picture that does not
# cover a mark (made before the mark was: make-screen-mark-pictures.sh makes them again),
# a mark that no picture shows; with "every-screen" as $2, also a picture named after no
# mark of the table.
faults() {
  local verdicts
  verdicts=$(python3 "$here/support/screen-marks.py" --marks "$1" table "${all[@]}") ||
    { echo "the table $1 cannot be tested: $verdicts"; return; }
  awk -F'\t' -v every="${2:-}" '
    {
      name = $2; sub(/.*\//, "", name); sub(/\.png$/, "", name)
      split(name, words, "."); n = split(words[1], shown, "+")
      own = 0
      for (i = 1; i <= n; i++) { if (shown[i] == $1) own = 1; labels[shown[i]] = 1 }
      marks[$1] = 1
      if ($3 == "unknown") print $1 " is not covered by " name ": " $4
      else if (own && $3 == "holds") seen[$1] = 1
      else if (own) print $1 " misses on " name ": " $4
      else if ($3 == "holds") print $1 " holds on " name
    }
    END {
      for (m in marks) if (!(m in seen)) print m " holds on no picture of its own"
      if (every) for (l in labels) if (!(l in marks) && l != "between") print "the pictures name " l ", which has no mark"
    }' <<<"$verdicts" | sort
}

# The marks the journeys wait with: no fault.
found=$(faults "$here/support/screen-marks.txt" every-screen)
[ -z "$found" ] || fail "the screen marks are not unique:"$'\n'"$found"

# The old checks: each takes the screens it took for its own, and no more. The game over's
# takes the cockpit (its ground comes within 50 of the title's letters), as it did on the
# two-core machine; the landing's Call Ship icon is the ship's LEAVE SHIP icon; the
# intro's Skip is every Back button; the menu's title and the Dranth's caption were unique
# on these pictures.
#   OLD CHECK      THE PICTURES OF OTHER SCREENS IT HOLDS ON
expected=$(awk 'NF > 1 { for (i = 2; i <= NF; i++) print $1 " holds on " $i }' <<'EOF' | sort
game-over      cockpit.driven between.ship-closing dranth-choice.dranth-1 dranth-choice.dranth-20 dranth-choice.planet
menu
cockpit        ship.new ship.analysis pause+ship.ship dranth-choice.dranth-1 dranth-choice.dranth-20
intro          help.page-1 help.page-11 hall-of-fame.fresh hall-of-fame.campaign hall-of-fame.arena
intro          load.empty load.listed load.damaged-save save.empty save.named save.chosen
intro          enter-name.empty enter-name.typed between.arena-intro-before-its-story
ship           finale.first finale.scrolled
pause          cockpit.landed cockpit.driven between.cockpit-shut
load           save.empty save.named save.chosen pause+cockpit.cockpit
enter-name     load.empty load.listed load.damaged-save save.empty save.named save.chosen
enter-name     pause+cockpit.cockpit pause+ship.ship
dranth-choice
EOF
)
found=$(faults "$pictures/old-checks.txt" | grep " holds on ")
[ "$found" = "$expected" ] ||
  fail "the old checks do not take the screens they took for their own:"$'\n'"--- found"$'\n'"$found"$'\n'"--- expected"$'\n'"$expected"

[ $failures -eq 0 ] || exit 1
echo "passed: $(grep -c '^[a-z]' "$here/support/screen-marks.txt") mark lines on ${#all[@]} pictures"
