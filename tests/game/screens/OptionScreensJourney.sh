#!/usr/bin/env bash
# The option screens from the main menu: the configuration's four pages in turn (a click
# on the volume bar's right arrow between), Back, the load screen with its empty list and
# Escape, then Quit with exit code 0 and no error line in the log.
#
#   OptionScreensJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_begin "$1" "$2" "$3" option-screens

journey_wait_log "first state GSSplashScreen" 60
sleep 1
journey_key space
journey_wait_log "entered GSMENU" 90
sleep 1
journey_click 470 435 # Configuration
journey_wait_log "entered GSConfig" 10
sleep 0.5
journey_shot config-sound
journey_click 430 180 # the volume bar's right arrow
sleep 0.3
journey_shot config-volume
journey_click 170 435 # Controls
sleep 0.5
journey_shot config-controls
journey_click 270 415 # Game
sleep 0.5
journey_shot config-game
journey_click 370 415 # Display
sleep 0.5
journey_shot config-display
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 2 10
sleep 0.5
journey_click 170 435 # Load Game
journey_wait_log "entered GSLoadGame" 10
sleep 0.5
journey_shot load
journey_key Escape
journey_wait_count "entered GSMENU" 3 10
sleep 0.5
journey_click 570 455 # Quit
journey_end_exit 0
echo "journey passed: screenshots in $journey_game/journey"
