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

# The red of a laser shot in flight, above where the pointer's cross hair stands.
laser_area=120x70+260+110
laser_red=FF5030
laser_flying() { journey_has_colour "$1" $laser_area $laser_red 20 15; }
# The power screen's level, which drops by a shot's energy and recharges slowly: the shot
# itself is gone within a few frames once it meets the canyon wall.
power_screen=80x90+320+0
laser_fired() { laser_flying "$1" || journey_area_changed "$1" cockpit-aim $power_screen 3; }
# The entry message scrolls along this row of the view.
message_row=640x16+0+350

journey_to_menu
journey_click 70 455 # Start New Game
journey_wait_log "entered GSIntro" 10
journey_wait_screen intro 20
journey_click 570 455 # Skip Intro: Classic
journey_wait_log "entered GSGame" 20
# The shutter shut over the view, then open on it with the entry message scrolling in. The
# shut shutter the shot finds is mostly the intro's last frame (the cockpit keeps its own
# shut for two frames only): the same halves over the same view, which is all the shot is
# compared by; the cockpit is told by its entry message. The message passes in about five
# seconds, from the first frame on, and is seen only where the shutter has left its row:
# one grab looks for both, so that a slow grab misses neither.
journey_shot_until cockpit-shut 10 journey_pixel_is_not cockpit-shut 320 200 000000
entering_shown() {
  journey_area_changed "$1" cockpit-shut 640x270+0+100 2000 && journey_has_colour "$1" $message_row 80C080 30 5
}
journey_shot_until cockpit-entering 10 entering_shown cockpit-entering
journey_wait_screen cockpit 30
journey_wait_pixel 26 398 BFBFBF 30 # the Call Ship icon, once the rover has landed
journey_shot cockpit-landed
journey_key_hold Up 1.5
journey_key_hold Left 1.0
journey_shot_until cockpit-driven 10 journey_area_changed cockpit-driven cockpit-landed 640x270+0+100 2000
# The pointer in the view first: its cross hair is red too.
journey_pointer 320 200
journey_shot_until cockpit-aim 10 journey_pixel_is cockpit-aim 320 188 C50000 60
laser_flying cockpit-aim && journey_fail "a laser shot flies before the click"
journey_shot_until cockpit-aim-still 5 journey_area_same cockpit-aim-still cockpit-aim $power_screen 0
# A click the game did not take (a press and release within one frame) is tried again.
fired=
for _ in $(seq 5); do
  journey_focus
  journey_xdotool mousedown 1 sleep 0.15 mouseup 1 # the laser
  journey_grab_until cockpit-laser 2 laser_fired cockpit-laser && { fired=1; break; }
done
[ -n "$fired" ] || journey_fail "five clicks into the view fired no laser shot"
journey_key Escape
journey_wait_log "entered GSSubMenu" 10
journey_shot_screen pause pause 10
journey_key Escape
journey_wait_log "back in GSGame" 10
journey_shot_screen resumed cockpit 10 pause
journey_key Escape
journey_wait_count "entered GSSubMenu" 2 10
journey_wait_screen pause 10
journey_click 320 315 # Quit Game
journey_wait_count "entered GSMENU" 2 20
journey_wait_screen menu 10
journey_click 570 455 # Quit
journey_end_exit 0
echo "journey passed: screenshots in $journey_game/journey"
