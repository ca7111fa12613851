#!/usr/bin/env bash
# The option screens from the main menu: the configuration's four pages in turn, each told
# by its lit page button and its own controls; on the sound page a click on the volume
# bar's left arrow lowers the volume by one step (the caption changes). Back, the load
# screen with its empty list and Escape, then Quit with exit code 0 and no error line in
# the log; the settings are written at exit, and config.var then holds the volume one step
# below the one it started with.
#
#   OptionScreensJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_prepare "$1" "$2" "$3" option-screens

# The page buttons' faces, away from their icons: green for the page shown, ochre else.
page_faces=("40 463" "200 445" "240 423" "340 423")
face_lit=228122 face_unlit=817122
# Shot $1 shows the configuration's page $2 (0 sound, 1 controls, 2 game, 3 display): its
# button lit, the others not, and the pixel $3 $4 of its own controls RRGGBB $5.
config_page_shown() {
  local shot=$1 page=$2 index
  journey_shot_shows "$shot" config || return 1
  for index in 0 1 2 3; do
    local face=$face_unlit
    [ "$index" = "$page" ] && face=$face_lit
    # shellcheck disable=SC2086
    journey_pixel_is "$shot" ${page_faces[$index]} $face || return 1
  done
  journey_pixel_is "$shot" "$3" "$4" "$5"
}
volume_caption=240x20+200+130

volume_before=$(journey_setting Volume)
[ "${volume_before:-0}" -gt 0 ] 2>/dev/null ||
  journey_fail "the settings fixture holds no volume the left arrow can lower ('$volume_before')"
journey_start
journey_to_menu
journey_click 470 435 # Configuration
journey_wait_log "entered GSConfig" 10
journey_shot_until config-sound 10 config_page_shown config-sound 0 230 180 204020 # the volume bar's track
journey_click 210 180 # the volume bar's left arrow: one step down
journey_shot_until config-volume 10 journey_area_changed config-volume config-sound $volume_caption 10
journey_click 170 435 # Controls
journey_shot_until config-controls 10 config_page_shown config-controls 1 500 205 408040 # the binding list
journey_click 270 415 # Game
journey_shot_until config-game 10 config_page_shown config-game 2 500 130 408040 # the difficulty field
journey_click 370 415 # Display
journey_shot_until config-display 10 config_page_shown config-display 3 60 135 161C24 # the full screen box
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 2 10
journey_wait_screen menu 10
journey_click 170 435 # Load Game
journey_wait_log "entered GSLoadGame" 10
# The load screen, its save list's field in one colour all over: no row in it.
load_empty() { journey_shot_shows "$1" load && journey_has_colour "$1" 480x100+80+170 408040 47900 3; }
journey_shot_until load 10 load_empty load
journey_key Escape
journey_wait_count "entered GSMENU" 3 10
journey_wait_screen menu 10
journey_click 570 455 # Quit
journey_end_exit 0
volume_after=$((volume_before - 1))
[ "$(journey_setting Volume)" = "$volume_after" ] ||
  journey_fail "config.var holds the volume $(journey_setting Volume), not the $volume_after one step below the $volume_before it started with"
echo "journey passed: screenshots in $journey_game/journey"
