#!/usr/bin/env bash
# A new game through the intro: Start New Game from the main menu, the story scrolling
# into its window, Escape closing the shutter over it, and the cockpit entered once it is
# shut. The intro's own story, mode buttons and shutter are checked at chosen pixels.
#
#   IntroJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_begin "$1" "$2" "$3" intro

# The story's window, and its white text: the lines fade in at the bottom and out at the
# top, so that the brightest are the ones within.
story=520x200+60+140
story_shown() { journey_has_colour "$1" $story FFFFFF 20; }
# The upper shutter half over the top of the story's window, black before, while the
# story still shows between the halves: the intro's own shutter, not the cockpit's.
shutter_over_story() { journey_pixel_is_not "$1" 320 100 000000 && story_shown "$1"; }

journey_to_menu
journey_click 70 455 # Start New Game
journey_wait_log "entered GSIntro" 10
journey_shot_screen intro intro 20 # its story shown
# Skip, the sixth row button, is served with its green face; the fifth (Saucer Attack,
# locked) stays blank.
journey_expect_pixel intro 570 455 208020
journey_expect_pixel intro 470 435 404040
journey_shot_until intro-scrolled 10 journey_area_changed intro-scrolled intro $story 50
journey_key Escape
journey_shot_until intro-shutter 5 shutter_over_story intro-shutter
journey_wait_log "entered GSGame" 10
journey_wait_screen cockpit 30
journey_wait_pixel 26 398 BFBFBF 30 # the cockpit's Call Ship icon, once the rover has landed
journey_shot cockpit
# Out of the game through the pause menu's Quit Game.
journey_quit_through_pause_menu
echo "journey passed: screenshots in $journey_game/journey"
