#!/usr/bin/env bash
# A player's first visit: the splash (Space), the loading screen, the main menu, How to
# Play paged to the last page and back, the Hall of Fame, then Quit with exit code 0.
#
#   FirstScreensJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_begin "$1" "$2" "$3" first-screens

# The How to Play page's text and its two arrows' icons, dark while an arrow is disabled.
help_text=480x230+80+140 previous_icon="280 379" next_icon="350 379"
arrow_lit=D0D0D0 arrow_dark=424242
# Turns pages with the arrow at $1 379 from page $2 to page $3, each until the text has
# changed: shots $4N, the first compared with shot $5.
help_turn() {
  local arrow=$1 page=$2 last=$3 prefix=$4 before=$5 step=1
  [ "$last" -gt "$page" ] || step=-1
  while [ "$page" -ne "$last" ]; do
    page=$((page + step))
    journey_click "$arrow" 379
    journey_shot_until "$prefix$page" 10 journey_area_changed "$prefix$page" "$before" $help_text 200
    before=$prefix$page
  done
}

journey_wait_log "first state GSSplashScreen" 60
journey_shot_screen splash splash 20
journey_key space
journey_wait_log "entered GSInitProgress" 30
# The first start builds every Dranth's terrain: the loading screen stands for seconds.
journey_shot_screen loading loading 30
journey_wait_log "entered GSMENU" 60
# The menu, and its cockpit row: the Play button's green face, Quit's red face.
journey_shot_screen menu menu 10
journey_expect_pixel menu 40 463 228122
journey_expect_pixel menu 600 445 9C5151
journey_click 270 415 # How to Play
journey_wait_log "entered GSAbout" 10
# The first page: the previous page's arrow disabled, the next page's lit.
journey_shot_screen help-1 help 10
journey_expect_pixel help-1 $next_icon $arrow_lit
journey_expect_pixel help-1 $previous_icon $arrow_dark
help_turn 356 1 11 help- help-1
# The last page: the next page's arrow disabled, the previous page's lit.
journey_expect_pixel help-11 $next_icon $arrow_dark
journey_expect_pixel help-11 $previous_icon $arrow_lit
help_turn 284 11 1 help-back- help-11
# Back on the first page: its text again, the previous page's arrow disabled again.
journey_area_same help-back-1 help-1 $help_text 20 || journey_fail "paging back did not end on the first page"
journey_expect_pixel help-back-1 $previous_icon $arrow_dark
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 2 10
journey_wait_screen menu 10
journey_click 370 415 # Hall of Fame
journey_wait_log "entered GSHighscore" 10
journey_shot_screen hall-of-fame hall-of-fame 10
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 3 10
journey_wait_screen menu 10
journey_click 570 455 # Quit
journey_end_exit 0
echo "journey passed: screenshots in $journey_game/journey"
