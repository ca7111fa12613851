#!/usr/bin/env bash
# A Classic game lost the way a careless player loses it, without a single aimed shot:
# the ship called from the cockpit, the laser and the shield sold off the droid's table
# (the score grows by both sales: the hall of fame keeps the two start modules' worth,
# which nothing else in this game adds to), LEAVE SHIP and ENTER DRANTH into Dranth 1
# again, and the rover left defenceless until the guardian saucers come and destroy it. Game over
# with its shattered glass and the credits earned, the name typed into the name entry
# (the score ranks in the beginner Classic table of the hall of fame fixture), and the
# name in the hall of fame and in savegames/scoresclassic.dat.
#
#   LostRoverJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
build=$1
journey_prepare "$@" lostrover
journey_fixture savegames/scoresclassic.dat
journey_start

player_name="Lost Rover"
table_empty="300 345 607289"

# The droid and the table, up to the sale's box: while the droid or a module on its way
# moves, the ship ignores clicks.
droid_area=440x250+200+100
# The module menu's ANALYSIS icon: a module has arrived on the table, and the droid has
# finished taking it.
journey_wait_module() {
  journey_wait_pixel 86 398 BFBFBF 10
  journey_wait_still $droid_area 10
}
# DISMANTLE the module on the table: the sale's box shows and the table empties.
journey_dismantle() {
  journey_click 554 398 # DISMANTLE
  journey_wait_pixel 540 130 60A771 5 # the sale's box
  journey_wait_pixel $table_empty 10
  journey_wait_still $droid_area 10
  journey_shot "$1"
}

journey_to_menu
journey_hall_of_fame_shot hall-of-fame-before 1 2

journey_new_classic_game
journey_wait_screen cockpit 30
journey_wait_pixel 26 398 BFBFBF 30 # the Call Ship icon, once the rover has landed
journey_click 26 398 # Call Ship
journey_wait_log "entered GSShip" 20
journey_wait_screen ship 10
journey_wait_pixel 320 160 CED4DC 10 # the droid's head
journey_click 270 415 # the third slot: the laser onto the table
journey_wait_module
journey_dismantle sold-laser
journey_click 370 415 # the fourth slot: the shield onto the table
journey_wait_module
journey_dismantle sold-shield
# Both slots hold nothing any more: a click on them brings nothing to the table.
journey_click 370 415
sleep 1
journey_shot ship-emptied
journey_expect_pixel ship-emptied $table_empty

journey_click 26 398 # LEAVE SHIP
journey_wait_screen dranth-choice 10 # once the view rests on the planet
journey_click 86 398 # ENTER DRANTH: Dranth 1 again
journey_wait_count "entered GSGame" 2 20
journey_wait_screen cockpit 30
journey_wait_pixel 26 398 BFBFBF 30 # landed
journey_pointer 320 474 # on no button, under no tooltip
journey_shot defenceless

# The guardian saucers come within about a minute; without a shield their first hit
# destroys the rover.
journey_wait_log "entered GSGameOver" 240
journey_game_over_with_name "$player_name" 3
journey_hall_of_fame_shot hall-of-fame 2 4
# The new name and the ones it pushed down change the names' column.
changed=$(journey_changed_pixels hall-of-fame-before hall-of-fame $journey_names_column)
[ "$changed" -gt 50 ] 2>/dev/null || journey_fail "the Classic table did not change ($changed pixels)"
journey_click 570 455 # Quit
journey_end_exit 0
# Nothing else earns a score in this game: the laser's 20 and the shield's 20.
entry=$(journey_score_entry "$journey_game/savegames/scoresclassic.dat" "$player_name")
[ -n "$entry" ] || journey_fail "the Classic score file does not hold the name"
[ "${entry#* }" = 40 ] || journey_fail "the Classic score file holds $player_name with ${entry#* }, not the 40 of both sales"
echo "journey passed: screenshots in $journey_game/journey"
