#!/usr/bin/env bash
# A new game up to the ship and back: Call Ship from the cockpit, the lift-off, the ship
# with the droid at its table; a slot's module onto the table, ANALYSIS and its info box,
# an exchange with another slot, the arrows through the storage, DISMANTLE and its sale;
# LEAVE SHIP to the Dranth choice, the next Dranth, ENTER DRANTH into the cockpit again,
# then out through the pause menu and Quit with exit code 0.
#
#   ShipJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_begin "$1" "$2" "$3" ship

journey_to_menu
journey_new_classic_game
journey_wait_pixel 26 398 BFBFBF 30 # the Call Ship icon, once the rover has landed
journey_click 26 398 # Call Ship
sleep 1
journey_shot lift-off
journey_wait_log "entered GSShip" 20
journey_wait_pixel 320 160 CED4DC 10 # the shutter has opened on the droid's head
journey_shot ship-idle
journey_expect_pixel ship-idle 300 345 607289 # the table is empty

# The module menu's ANALYSIS icon comes when a module has arrived on the table; clicks
# wait for the droid too, which may still be moving then.
ship_droid_area=240x170+200+120
ship_wait_module_menu() {
  journey_wait_pixel 86 398 BFBFBF "$1"
  journey_wait_still $ship_droid_area 10
}
# The droid moved between two shots.
ship_droid_moved() {
  local changed
  changed=$(journey_changed_pixels "$1" "$2" $ship_droid_area)
  [ "${changed:-0}" -gt 500 ] 2>/dev/null || journey_fail "the droid did not move between $1 and $2 ($changed pixels)"
}

journey_click 270 415 # the third slot: the laser onto the table
sleep 0.8
journey_shot ship-slide
ship_wait_module_menu 5
journey_shot ship-table
journey_expect_pixel ship-table 295 340 A61717 # the red laser on the table
ship_droid_moved ship-idle ship-slide

journey_click 86 398 # ANALYSIS
sleep 1
journey_shot ship-analysis-1
sleep 1.2
journey_shot ship-analysis-2
sleep 1.2
journey_shot ship-analysis-3
journey_wait_pixel 540 130 60A771 8 # the info box with the module's values
journey_shot ship-analysis-info
ship_droid_moved ship-idle ship-analysis-1
ship_droid_moved ship-analysis-1 ship-analysis-2
ship_droid_moved ship-analysis-2 ship-analysis-3
journey_expect_pixel ship-table 540 130 414F62 # no box before the analysis

journey_click 370 415 # the fourth slot: its shield comes, the laser stays stored
sleep 0.5
ship_wait_module_menu 10
journey_shot ship-exchange
journey_expect_pixel ship-exchange 300 345 9D009D # the purple shield
journey_click 284 379 # the left arrow: the laser again
sleep 0.5
ship_wait_module_menu 10
journey_shot ship-arrow
journey_expect_pixel ship-arrow 295 340 A61717

journey_click 554 398 # DISMANTLE
sleep 0.8
journey_shot ship-dismantle
ship_droid_moved ship-arrow ship-dismantle
journey_expect_pixel ship-dismantle 540 130 60A771 # the sale's box
journey_wait_pixel 300 345 607289 5 # the sold module has left the table
journey_wait_still $ship_droid_area 10
journey_shot ship-sold

journey_click 26 398 # LEAVE SHIP
journey_wait_pixel 60 140 80C080 5 # the Dranth caption, once the view rests on the planet
journey_shot ship-planet
journey_click 356 379 # the next Dranth
sleep 0.3
journey_wait_pixel 60 140 80C080 5 # the planet has turned to it
journey_shot ship-dranth-2
changed=$(journey_changed_pixels ship-planet ship-dranth-2 110x20+10+118)
[ "${changed:-0}" -gt 5 ] 2>/dev/null || journey_fail "the caption still names the first Dranth ($changed pixels)"
journey_click 86 398 # ENTER DRANTH
sleep 0.7
journey_shot ship-closing
# The upper shutter half has come down over the top of the window.
changed=$(journey_changed_pixels ship-dranth-2 ship-closing 640x10+0+98)
[ "${changed:-0}" -gt 4000 ] 2>/dev/null || journey_fail "the shutter did not close ($changed pixels)"
journey_wait_count "entered GSGame" 2 20
journey_wait_pixel 26 398 BFBFBF 30 # landed in the next Dranth
journey_shot cockpit-again
journey_quit_through_pause_menu
echo "journey passed: screenshots in $journey_game/journey"
