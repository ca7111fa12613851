#!/usr/bin/env bash
# A game saved under a typed name and loaded again after a restart, and settings that
# last from one start to the next. First the configuration: the volume down five steps,
# "Saucers misfire" checked. A new game reaches the ship through the cockpit's Call Ship; the laser is moved from its slot into the
# first one, so that the rover's slots differ from a new game's. On the save screen the
# device name "NUL" is refused (the screen stays, nothing is written), then "Orbit 7" is
# saved: the ship comes back with its shutter open and "savegames\Orbit 7.Save" exists.
# The pause menu's Quit Game, the menu's Quit (exit code 0), and config.var holds the
# volume and the saucer option. The program starts again: Continue Saved Game lists the
# save, its row shows the description, Load opens the ship with the same modules in the
# same slots as before the save; the save screen lists it with its description too; the
# ship's pause menu shows the volume set before.
#
#   SaveLoadJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_prepare "$1" "$2" "$3" save-load
saves="$journey_game/savegames"

# The slot strip along the bottom of the ship: the rover's six module slots.
slot_strip=640x80+0+395
journey_slots_same() {
  local changed
  changed=$(journey_changed_pixels "$1" "$2" $slot_strip)
  [ "$changed" -lt 200 ] 2>/dev/null || journey_fail "the module slots differ between $1 and $2 ($changed pixels)"
}
# The bright text of the pause menu's volume caption, black and white: the view behind
# the panel moves between shots.
caption_text=(-crop 240x20+200+180 +repage -channel G -separate +channel -threshold 90%)
count_white=(-format "%[fx:round(mean*w*h)]" info:)
# How many pixels of the caption are text in shot $1; how many differ between $1 and $2.
volume_caption_pixels() { convert "$journey_game/journey/$1.png" "${caption_text[@]}" "${count_white[@]}"; }
volume_caption_changes() {
  convert \( "$journey_game/journey/$1.png" "${caption_text[@]}" \) \( "$journey_game/journey/$2.png" "${caption_text[@]}" \) \
    -compose difference -composite "${count_white[@]}"
}
# The pause menu shows, its volume caption with it.
pause_caption_shown() { journey_shot_shows "$1" pause && [ "$(volume_caption_pixels "$1")" -gt 50 ]; }
# The mouse pointer and its tooltips away from the slot strip before a shot of the ship.
journey_pointer_aside() { journey_pointer 320 250; sleep 0.3; }

journey_start
journey_to_menu
journey_click 470 435 # Configuration
journey_wait_log "entered GSConfig" 10
journey_wait_screen config 10
journey_wait_pixel 230 180 204020 10 # the volume bar's track: the sound page
for step in 1 2 3 4 5; do
  journey_click 210 180 # the volume bar's left arrow
done
journey_shot config-volume
journey_click 270 415 # Game
journey_wait_pixel 500 130 408040 10 # the difficulty field of the game page
journey_click 70 175 # Saucers misfire
journey_shot config-game
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 2 10
journey_wait_screen menu 10
journey_new_classic_game
journey_wait_screen cockpit 30
journey_wait_pixel 26 398 BFBFBF 30 # the Call Ship icon, once the rover has landed
journey_click 26 398 # Call Ship
journey_wait_log "entered GSShip" 20
journey_wait_screen ship 10
journey_wait_pixel 320 160 CED4DC 10 # the droid's head
journey_pointer_aside
journey_shot ship-new
journey_click 270 415 # the laser's slot: the laser onto the table
journey_wait_pixel 86 398 BFBFBF 10 # the module menu's ANALYSIS icon: it has arrived
# The ship ignores clicks while the droid still moves.
journey_wait_still 440x250+200+100 10
journey_click 70 455 # the empty first slot: the laser into it
journey_pointer_aside
journey_wait_pixel 45 455 BFBFBF 5 # the laser's icon in the first slot
journey_shot ship-moved
[ "$(journey_changed_pixels ship-new ship-moved $slot_strip)" -gt 1000 ] 2>/dev/null || journey_fail "the laser did not move"
journey_wait_still 440x250+200+100 10
journey_click 614 398 # SAVE GAME
journey_wait_log "entered GSSaveGame" 10
journey_shot_screen save-empty save 10

journey_click 320 325 # the name field
journey_key N U L
journey_click 26 398 # Save
journey_wait_log "cannot be a save name" 5
journey_shot save-refused
journey_shot_shows save-refused save || journey_fail "a refused name left the save screen's picture"
journey_expect_pixel save-refused 82 324 c0ffc0 80 # the name typed
[ -z "$(ls -A "$saves")" ] || journey_fail "a refused name wrote $(ls "$saves")"
[ "$(journey_log_count "entered GSShip")" -eq 1 ] || journey_fail "a refused name left the save screen"

journey_key BackSpace BackSpace BackSpace
journey_key O r b i t space 7
journey_shot_until save-named 10 journey_area_changed save-named save-refused 200x20+70+315 20
journey_click 26 398 # Save
journey_wait_count "entered GSShip" 2 10
# The ship's first frame is the whole ship, the droid there: no shutter to open after a save.
journey_shot_until ship-at-once 10 journey_shot_gone ship-at-once save
journey_shot_shows ship-at-once ship ||
  journey_fail "the first frame after the save is not the whole ship: $(journey_picture_shows ship "$journey_game/journey/ship-at-once.png")"
journey_expect_pixel ship-at-once 320 160 CED4DC
journey_pointer_aside
journey_shot ship-saved
journey_slots_same ship-moved ship-saved
[ -f "$saves/Orbit 7.Save" ] || journey_fail "no \"Orbit 7.Save\" in savegames: $(ls "$saves")"

journey_click 627 455 # the ship's game menu
journey_wait_log "entered GSSubMenu" 10
journey_shot_until ship-pause 10 pause_caption_shown ship-pause
journey_click 320 315 # Quit Game
journey_wait_count "entered GSMENU" 3 20
journey_wait_screen menu 10
journey_click 570 455 # Quit
journey_end_exit 0
journey_stop_monitor
[ "$(journey_setting Volume)" = 95 ] || journey_fail "config.var holds the volume $(journey_setting Volume), not 95"
[ "$(journey_setting Saucers.Misfire)" = 1 ] || journey_fail "config.var holds Saucers.Misfire=$(journey_setting Saucers.Misfire)"

journey_start
journey_to_menu
journey_click 170 435 # Continue Saved Game
journey_wait_log "entered GSLoadGame" 10
journey_shot_screen load-listed load 10
journey_click 200 180 # the first row
description=480x50+80+280
journey_shot_until load-chosen 10 journey_area_changed load-chosen load-listed $description 100
journey_click 26 398 # Load
journey_wait_log "entered GSShip" 20
journey_wait_screen ship 10
journey_wait_pixel 320 160 CED4DC 10 # the droid's head
journey_pointer_aside
journey_shot ship-loaded
journey_slots_same ship-saved ship-loaded
journey_wait_still 440x250+200+100 10
journey_click 614 398 # SAVE GAME: the save is listed there too
journey_wait_log "entered GSSaveGame" 10
journey_shot_screen save-listed save 10
journey_click 200 180 # the first row
journey_shot_until save-chosen 10 journey_area_changed save-chosen save-listed $description 100
journey_click 570 455 # Back to Tobrek
journey_wait_count "entered GSShip" 2 10
journey_wait_screen ship 10
journey_click 627 455 # the ship's game menu
journey_wait_log "entered GSSubMenu" 10
journey_shot_until loaded-pause 10 pause_caption_shown loaded-pause
[ "$(volume_caption_pixels ship-pause)" -gt 50 ] || journey_fail "no volume caption on the pause menu"
[ "$(volume_caption_changes ship-pause loaded-pause)" -lt 10 ] ||
  journey_fail "the pause menu after the restart shows another volume than before it"
journey_click 320 315 # Quit Game
journey_wait_count "entered GSMENU" 2 20
journey_wait_screen menu 10
journey_click 570 455 # Quit
journey_end_exit 0
echo "journey passed: screenshots in $journey_game/journey"
