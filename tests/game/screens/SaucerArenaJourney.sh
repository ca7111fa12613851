#!/usr/bin/env bash
# A player who has finished a campaign (Bonus #1 unlocked) plays the Saucer Arena: the
# intro's "Saucer Attack" row, two waves shot down by clicking on the saucers seen in the
# window (support/saucer-gunner.py), an upgrade choice after each, then no more shots, so
# that the third wave's hits wear the shield down and destroy the rover: game over with its
# shattered glass, the name typed into the name entry, and the name in the hall of fame's
# arena table and in its score file.
#
#   SaucerArenaJourney.sh BUILD_DIR ARCH MONITOR_EXE
#
# With JOURNEY_KEEP_FRAMES set, every frame shot at is kept (PPM) with where the shot went.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_prepare "$1" "$2" "$3" arena
# Saucers appear in front of the rover. At this level (Normal) the saucers hover long enough
# for the gunner, and a shot of the third wave takes a little more from the shield than it
# recharges between shots (2.52 against 0.3 a second, 2 to 9 s apart): the shield wears
# down, though not steadily.
journey_settings Windowed 1 Volume 0 Difficulty 2 UnlockedBonus1 1 Saucers.InFrontOnly 1 \
  Key.Forward 200 Key.Left 203 Key.Right 205 Key.Stop 208
journey_start

shots="$journey_game/journey"
player_name="Arena Ace"

# Where the mouse rests between shots: below the view, on no button.
journey_park_mouse() { journey_pointer 320 474; }

# Fights wave $1 until the upgrade choice after it shows, within $2 seconds: the gunner grabs
# the window from the X server, finds the saucer in each frame and clicks on it.
# The gunner is given half a minute beyond the wave's time: an X server that stops answering
# its grabs would hold it. A job the journey waits on, so that a signal cuts the fight short.
journey_fight_wave() {
  journey_focus
  wine_session_timeout $(($2 + 30)) python3 "$here/support/saucer-gunner.py" "$journey_window" "$1" "$2" "$shots"
  case $? in
  0) ;;
  124) journey_fail "wave $1: the gunner did not end within $(($2 + 30)) s" ;;
  *) journey_fail "wave $1 was not won" ;;
  esac
  convert "$shots/saucer-$1.ppm" "$shots/saucer-$1.png" &&
    convert "$shots/upgrade-choice-$1.ppm" "$shots/upgrade-choice-$1.png" &&
    rm -f "$shots/saucer-$1.ppm" "$shots/upgrade-choice-$1.ppm" || journey_fail "no pictures of wave $1"
}

# The hall of fame's arena table: the next table after Classic, Bonus #1 enables the arrow.
# Shot $2-classic once the first table's names show, shot $2 once the arrow has turned it
# (its title changes; the fresh tables share their names).
table_title=300x30+170+113
journey_arena_table() {
  journey_click 370 415 # Hall of Fame
  journey_wait_count "entered GSHighscore" "$1" 10
  journey_shot_screen "$2-classic" hall-of-fame 10
  journey_click 356 379 # the right arrow
  journey_shot_until "$2" 10 journey_area_changed "$2" "$2-classic" $table_title 50
}

# Clicks the upgrade choice's module at $1 $2 (named $3) and waits for the choice to go.
journey_upgrade() {
  journey_click "$1" "$2"
  journey_wait_screen_gone upgrade-choice 10
}

journey_to_menu
journey_arena_table 1 hall-of-fame-before
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 2 10
journey_wait_screen menu 10
journey_click 70 455 # Start New Game
journey_wait_log "entered GSIntro" 10
journey_shot_screen intro intro 20
journey_expect_pixel intro 470 435 208020 60 # "Saucer Attack" is enabled and green
journey_click 470 435
journey_wait_log "entered GSGame" 20
journey_park_mouse
journey_wait_screen cockpit 30
# The shutter has opened on the arena's sky, and the view stands still: the landing is over
# (its last second lowers the rover by less than a pixel of the view), and the first wave
# waits 10 s more.
journey_wait_pixel 320 150 8C6A7A 20
journey_wait_still 640x200+0+100 20
journey_shot view-calm-1

journey_fight_wave 1 300
journey_expect_pixel upgrade-choice-1 276 153 4FBB4F 40 # the green half of the Laser choice
journey_upgrade 400 215 Battery # the laser recharges faster for the second wave
journey_fight_wave 2 300
journey_upgrade 240 165 Laser
journey_park_mouse

# No more shots: the third wave, which comes at once in the arena, wears the shield down
# and destroys the rover. The view as it begins:
journey_shot wave-3
# The loss is a random walk with a small drift: driven headless over 2,000 draws of the
# random numbers, at 10 and 30 frames a second, it came after 24 to 203 s (half of them
# within 90 s), and the wave's start waits longer at a low frame rate.
journey_wait_log "entered GSGameOver" 420
journey_game_over_with_name "$player_name" 3
journey_arena_table 2 hall-of-fame
# Three waves rank fifth: the new name and the one it pushed down change the names' column.
changed=$(journey_changed_pixels hall-of-fame-before hall-of-fame $journey_names_column)
[ "$changed" -gt 50 ] 2>/dev/null || journey_fail "the arena table did not change ($changed pixels)"
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 4 10
journey_wait_screen menu 10
journey_click 570 455 # Quit
journey_end_exit 0
grep -qa "$player_name" "$journey_game/savegames/scoresarena.dat" ||
  journey_fail "the arena's score file does not hold the name"
echo "journey passed: screenshots in $shots"
