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
journey_wait_screen cockpit 30
journey_wait_pixel 26 398 BFBFBF 30 # the Call Ship icon, once the rover has landed
journey_shot landed
journey_click 26 398 # Call Ship
# The lift-off: the cockpit's shutter comes down over the top of the view.
journey_shot_until lift-off 10 journey_area_changed lift-off landed 640x20+0+100 4000
journey_wait_log "entered GSShip" 20
journey_wait_screen ship 10
journey_wait_pixel 320 160 CED4DC 10 # the droid's head
journey_shot ship-idle
journey_expect_pixel ship-idle 300 345 607289 # the table is empty

# The module menu's ANALYSIS icon comes when a module has arrived on the table; clicks
# wait for the droid too, which may still be moving then.
ship_droid_area=240x170+200+120
ship_wait_module_menu() {
  journey_wait_pixel 86 398 BFBFBF "$1"
  journey_wait_still $ship_droid_area 10
}
# Shot $1 once the droid has moved since shot $2.
ship_shot_droid_moved() { journey_shot_until "$1" 10 journey_area_changed "$1" "$2" $ship_droid_area 500; }
# Clicks (X, Y) until shot SHOT shows what the command after them tests, three clicks at
# most: the ship ignores a click while the droid still has poses to play, and it may stand
# still between two of them, so a click that brought nothing within 8 s (the slide out and
# in takes seconds at a low frame rate) is tried again. Fails naming WHAT none brought.
#   ship_click_until X Y SHOT WHAT COMMAND...
ship_click_until() {
  local x=$1 y=$2 shot=$3 what=$4 try
  shift 4
  for try in 1 2 3; do
    journey_click "$x" "$y"
    journey_grab_until "$shot" 8 "$@" && return 0
  done
  journey_shot "$shot"
  journey_fail "three clicks at ($x, $y) did not bring $what"
}

journey_click 270 415 # the third slot: the laser onto the table
ship_shot_droid_moved ship-slide ship-idle
ship_wait_module_menu 10
journey_shot ship-table
journey_expect_pixel ship-table 295 340 A61717 # the red laser on the table
journey_expect_pixel ship-table 540 130 414F62 # no box before the analysis

journey_click 86 398 # ANALYSIS
ship_shot_droid_moved ship-analysis-1 ship-table
ship_shot_droid_moved ship-analysis-2 ship-analysis-1
ship_shot_droid_moved ship-analysis-3 ship-analysis-2
journey_wait_pixel 540 130 60A771 10 # the info box with the module's values
journey_shot ship-analysis-info
journey_wait_still $ship_droid_area 10

journey_click 370 415 # the fourth slot: its shield comes, the laser stays stored
journey_shot_until ship-exchange 15 journey_pixel_is ship-exchange 300 345 9D009D # the purple shield
ship_wait_module_menu 10
# The left arrow: the laser again.
ship_click_until 284 379 ship-arrow "the laser back onto the table" journey_pixel_is ship-arrow 295 340 A61717
ship_wait_module_menu 10

# DISMANTLE: the sale's box, and the droid moving.
ship_sale_shown() { journey_pixel_is "$1" 540 130 60A771 && journey_area_changed "$1" ship-arrow $ship_droid_area 500; }
ship_click_until 554 398 ship-dismantle "the sale's box" ship_sale_shown ship-dismantle
journey_wait_pixel 300 345 607289 10 # the sold module has left the table
journey_wait_still $ship_droid_area 10
journey_shot ship-sold

journey_click 26 398 # LEAVE SHIP
journey_wait_screen dranth-choice 10 # once the view rests on the planet
journey_shot ship-planet
journey_click 356 379 # the next Dranth
# The caption goes while the planet turns and comes back naming the next Dranth.
dranth_caption=110x20+10+118
ship_next_dranth() { journey_shot_shows "$1" dranth-choice && journey_area_changed "$1" ship-planet $dranth_caption 5; }
journey_shot_until ship-dranth-2 10 ship_next_dranth ship-dranth-2
journey_click 86 398 # ENTER DRANTH
# The upper shutter half has come down over the top of the window.
journey_shot_until ship-closing 10 journey_area_changed ship-closing ship-dranth-2 640x10+0+98 4000
journey_wait_count "entered GSGame" 2 20
journey_wait_screen cockpit 30
journey_wait_pixel 26 398 BFBFBF 30 # landed in the next Dranth
journey_shot cockpit-again
journey_quit_through_pause_menu
echo "journey passed: screenshots in $journey_game/journey"
