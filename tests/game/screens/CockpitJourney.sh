#!/usr/bin/env bash
# A new game to the cockpit: the menu's Start New Game, the intro skipped, "ENTERING
# DRANTH 1" while the shutter opens, the rover driven with the arrow keys (the view
# changes), a click into the view firing the laser, Escape opening and closing the pause
# menu, then Quit Game back to the menu and Quit with exit code 0.
#
#   CockpitJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_begin "$1" "$2" "$3" cockpit

# The area of the view that two shots are compared over.
journey_view_differs() {
  local a="$journey_game/journey/$1.png" b="$journey_game/journey/$2.png" changed
  changed=$(compare -metric AE -fuzz 8% -extract 640x270+0+100 "$a" "$b" null: 2>&1 | cut -d' ' -f1)
  [ "${changed%.*}" -gt 2000 ] 2>/dev/null || journey_fail "the view did not change between $1 and $2 ($changed pixels)"
}

journey_wait_log "first state GSSplashScreen" 60
sleep 1
journey_key space
journey_wait_log "entered GSMENU" 120
sleep 1
journey_click 70 455 # Start New Game
journey_wait_log "entered GSIntro" 10
sleep 0.5
journey_click 570 455 # Skip Intro: Classic
journey_wait_log "entered GSGame" 20
sleep 0.2
journey_shot cockpit-shut
sleep 2.5
journey_shot cockpit-open
journey_view_differs cockpit-shut cockpit-open # the shutter has opened
sleep 3 # the landing
journey_key_hold Up 1.5
journey_key_hold Left 1.0
sleep 0.3
journey_shot cockpit-driven
journey_view_differs cockpit-open cockpit-driven
journey_click 320 200 # the laser
sleep 0.1
journey_shot cockpit-laser
journey_key Escape
journey_wait_log "entered GSSubMenu" 10
sleep 0.5
journey_shot pause
journey_expect_pixel pause 30 130 408040 60 # the green panel over the view
journey_key Escape
sleep 0.8
journey_shot resumed
journey_view_differs pause resumed
journey_key Escape
journey_wait_count "entered GSSubMenu" 2 10
sleep 0.5
journey_click 320 315 # Quit Game
journey_wait_count "entered GSMENU" 2 20
sleep 0.5
journey_click 570 455 # Quit
journey_end_exit 0
echo "journey passed: screenshots in $journey_game/journey"
