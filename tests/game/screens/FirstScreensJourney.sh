#!/usr/bin/env bash
# A player's first visit: the splash (Space), the loading screen, the main menu, How to
# Play paged to the last page and back, the Hall of Fame, then Quit with exit code 0.
#
#   FirstScreensJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_begin "$1" "$2" "$3" first-screens

journey_wait_log "first state GSSplashScreen" 60
journey_wait_not_pixel 500 300 000000 20 # the landscape of the title picture
sleep 0.5
journey_shot splash
# The green line of text under the picture.
journey_key space
journey_wait_log "entered GSInitProgress" 30
journey_shot loading
journey_wait_log "entered GSMENU" 60
sleep 1
journey_shot menu
# The cockpit row: the Play button's green face, Quit's red face.
journey_expect_not_pixel menu 70 468 000000
journey_click 270 415 # How to Play
journey_wait_log "entered GSAbout" 10
sleep 0.5
journey_shot help-1
for _ in $(seq 10); do
  journey_click 356 379
  sleep 0.15
done
sleep 0.5
journey_shot help-11
for _ in $(seq 10); do
  journey_click 284 379
  sleep 0.15
done
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 2 10
sleep 0.5
journey_click 370 415 # Hall of Fame
journey_wait_log "entered GSHighscore" 10
sleep 0.5
journey_shot hall-of-fame
journey_expect_not_pixel hall-of-fame 570 455 000000 # the green Back button
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 3 10
sleep 0.5
journey_click 570 455 # Quit
journey_end_exit 0
echo "journey passed: screenshots in $journey_game/journey"
