#!/usr/bin/env bash
# A new game through the intro: Start New Game from the main menu, the story scrolling
# into its window, Escape closing the shutter, and the cockpit requested once it is shut.
# The intro's own story, mode buttons and shutter are checked at chosen pixels.
#
#   IntroJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_begin "$1" "$2" "$3" intro

journey_wait_log "first state GSSplashScreen" 60
sleep 1.5
journey_key space
journey_wait_log "entered GSMENU" 90
sleep 1
journey_click 70 455 # Start New Game
journey_wait_log "entered GSIntro" 10
# The first line enters the bottom row after 1.6 s; after 6 s several lines stand.
sleep 6
journey_shot intro
# Skip, the sixth row button, is served (the glow over the green face).
journey_expect_not_pixel intro 570 455 000000
journey_key Escape
sleep 0.6
journey_shot intro-shutter
# The upper shutter half has moved over the top of the screen.
journey_expect_not_pixel intro-shutter 320 40 000000
journey_wait_log "entered GSGame" 10
sleep 2
journey_shot cockpit
# Out of the game through the pause menu's Quit Game.
journey_key Escape
journey_wait_log "entered GSSubMenu" 10
sleep 0.5
journey_click 320 315
journey_wait_count "entered GSMENU" 2 20
sleep 1
journey_click 570 455 # Quit
journey_end_exit 0
echo "journey passed: screenshots in $journey_game/journey"
