#!/usr/bin/env bash
# A player who has finished a campaign (Bonus #1 unlocked) plays the Saucer Arena: the
# intro's "Saucer Attack" row, two waves shot down by clicking on the saucers found in the
# screenshots, an upgrade choice after each, then the shield switched off so that the
# third wave destroys the rover: game over with its shattered glass, the name typed into
# the name entry, and the name in the hall of fame's arena table and in its score file.
#
#   SaucerArenaJourney.sh BUILD_DIR ARCH MONITOR_EXE
#
# With JOURNEY_KEEP_FRAMES set, every frame of the fights is kept with what was seen in it.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_prepare "$1" "$2" "$3" arena
# Saucers appear in front of the rover; at the hardest level their shots are strong
# enough to wear the shield down within a wave (at the easy levels it recharges faster).
journey_settings Windowed 1 Volume 0 Difficulty 2 UnlockedBonus1 1 Saucers.InFrontOnly 1 \
  Key.Forward 200 Key.Left 203 Key.Right 205 Key.Stop 208
journey_start

shots="$journey_game/journey"
player_name="Arena Ace"

# Where the mouse rests between shots: below the view, on no button, so that neither the
# pointer nor a tooltip shows in the part of the view that is searched.
journey_park_mouse() { xdotool mousemove --window "$journey_window" 320 474; }

# The view from the top of the cockpit frame down to a little below the horizon, where
# saucers fly: lower down, the dust of shots that hit the ground near the rover.
view_crop=640x200+0+100
view_top=100 view_height=200

# What frame $1 shows in the view, as one line: "choice" when the upgrade choice is up
# (one of its 80 x 30 buttons), else "saucer X Y" with the centre of the largest saucer,
# else nothing. Two ways to tell a saucer from the Dranth: while the rover has not turned,
# the difference from the calm view $2 (only what flies differs, over sky and ground
# alike); after a turn ($2 is "sky"), what stands wholly inside the sky's colour. A saucer
# is wider than twice its height, which the roughly square debris of explosions is not,
# and larger than the shimmer of the ground's texture; a frame tinted by a hit on the
# rover shows nothing. The aim is a saucer's height below its top: the sparks of a hit
# that fall from it stretch the patch downwards. The view is searched at half size, plenty for a saucer and quicker.
journey_look() {
  local mask=("$1" -crop "$view_crop" +repage -fuzz 10% -fill black -opaque "#$sky" -fuzz 0 -fill white +opaque black)
  [ "$2" = sky ] ||
    mask=("$2" "$1" -crop "$view_crop" +repage -compose difference -composite -colorspace gray -threshold 10%)
  convert "${mask[@]}" -sample 50% -define connected-components:verbose=true \
    -define connected-components:area-threshold=10 -connected-components 8 null: 2>/dev/null |
    awk -v top="$view_top" -v bottom="$view_height" -v sky="$([ "$2" = sky ] && echo 1)" 'NR > 2 && $5 ~ /255/ {
      split($2, box, /[x+]/); split($3, centre, ",")
      w = 2 * box[1]; h = 2 * box[2]; left = 2 * box[3]; below = 2 * (box[4] + box[2])
      if (w >= 76 && w <= 84 && h >= 26 && h <= 34 && (left >= 198 && left <= 202 || left >= 358 && left <= 362))
        choice = 1
      if ($4 > 20000 && !sky) flash = 1
      if (sky && below >= bottom - 2) next
      if (w >= 2 * h && w < 400 && $4 >= 30 && $4 > best) {
        best = $4; x = int(2 * centre[1]); y = 2 * box[4] + top + int((h < 22 ? h : 22) / 2)
      }
    } END { if (choice) print "choice"; else if (best && !flash) print "saucer", x, y }'
}

# One laser shot at (X, Y): the button is held for a moment so that the input plug-in
# sees it down when the view hears of the click; then the mouse goes back to rest.
journey_fire() {
  xdotool mousemove --window "$journey_window" "$1" "$2" mousedown 1 sleep 0.05 mouseup 1 \
    mousemove --window "$journey_window" 320 474
}

# The calm view $1 of the next fight: taken as the rover stands after an upgrade choice,
# before the next wave's saucer has come near.
journey_calm_view() {
  journey_park_mouse
  journey_shot "$1"
  calm_view="$shots/$1.png"
}

# Whether two sightings "saucer X Y" lie within a pixel of each other: a hovering saucer
# bobs, so one that stands still to the pixel is no saucer.
journey_same_spot() {
  [ -n "$1" ] && [ -n "$2" ] || return 1
  local a=($1) b=($2)
  local dx=$((a[1] - b[1])) dy=$((a[2] - b[2]))
  [ $((dx * dx + dy * dy)) -le 2 ]
}

# Fights wave $1 until the upgrade choice after it shows, within $2 seconds: every frame
# that shows a saucer gets a shot at it. A saucer that stays out of sight for a while has
# flown beside or behind the rover: the rover turns, and the view it then shows is the
# calm view (a saucer in it shows once it moves).
journey_fight_wave() {
  local wave=$1 deadline=$(($(date +%s) + $2)) frame=0 fired=0 unseen=0 turns=0 seen= last= before_last=
  local frame_file="$shots/frame.ppm"
  while [ "$(date +%s)" -lt "$deadline" ]; do
    frame=$((frame + 1))
    import -window "$journey_window" "$frame_file" 2>/dev/null || journey_fail "screenshot failed"
    seen=$(journey_look "$frame_file" "$calm_view")
    if [ -n "${JOURNEY_KEEP_FRAMES:-}" ]; then
      cp "$frame_file" "$shots/wave$wave-$frame.ppm"
      echo "wave $wave frame $frame: ${seen:-nothing}"
    fi
    case "$seen" in
      choice)
        [ "$fired" -gt 0 ] || journey_fail "wave $wave ended without a saucer seen"
        convert "$frame_file" "$shots/upgrade-choice-$wave.png"
        echo "wave $wave: $fired shots in $frame frames"
        return 0 ;;
      saucer*)
        unseen=0
        if journey_same_spot "$seen" "$last" && journey_same_spot "$last" "$before_last"; then
          # Three times to the pixel: what the calm view held (debris, dust) and has gone.
          journey_calm_view "view-renewed-$wave-$frame"
          seen=
        else
          fired=$((fired + 1))
          [ "$fired" -eq 1 ] && convert "$frame_file" "$shots/saucer-$wave.png"
          journey_fire ${seen#saucer }
        fi ;;
      *)
        unseen=$((unseen + 1))
        if [ "$unseen" -ge 3 ]; then
          turns=$((turns + 1)) unseen=0
          journey_key_hold Left 1.5
          sleep 0.2
          journey_calm_view "view-turned-$wave-$turns"
        fi ;;
    esac
    before_last=$last last=$seen
  done
  journey_fail "wave $wave did not end within $2 s ($fired shots in $frame frames)"
}

# The hall of fame's arena table: the next table after Classic, Bonus #1 enables the arrow.
journey_arena_table() {
  journey_click 370 415 # Hall of Fame
  journey_wait_count "entered GSHighscore" "$1" 10
  sleep 0.5
  journey_click 356 379 # the right arrow
  sleep 0.5
  journey_shot "$2"
}

journey_to_menu
journey_arena_table 1 hall-of-fame-before
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 2 10
sleep 0.5
journey_click 70 455 # Start New Game
journey_wait_log "entered GSIntro" 10
sleep 1
journey_shot intro
journey_expect_pixel intro 470 435 208020 60 # "Saucer Attack" is enabled and green
journey_click 470 435
journey_wait_log "entered GSGame" 20
journey_park_mouse
# The landing is over and the first wave waits at least 10 s more.
sleep 7
journey_calm_view view-calm-1
sky=$(convert "$calm_view" -format "%[hex:p{320,110}]" info: | cut -c1-6)

journey_fight_wave 1 180
journey_expect_pixel upgrade-choice-1 276 153 4FBB4F 40 # the green half of the Laser choice
journey_click 400 215 # Battery: the laser recharges faster for the second wave
sleep 0.3
journey_calm_view view-calm-2
[ "$(journey_look "$calm_view" sky)" = choice ] && journey_fail "the upgrade choice stayed after a click"
journey_fight_wave 2 180
journey_click 240 165 # Laser
sleep 0.5
journey_park_mouse

# No more shots: the third wave wears the shield down and destroys the rover.
sleep 3
journey_shot wave-3
journey_wait_log "entered GSGameOver" 200
sleep 1
journey_shot game-over
journey_expect_pixel game-over 200 230 C05736 50 # the letters of "GameOver.1"
journey_expect_pixel game-over 570 455 802020 60 # the red Back button
journey_click 570 455 # Back
journey_wait_log "entered GSEnterName" 10
sleep 0.5
journey_focus
xdotool type --delay 80 "$player_name"
sleep 0.5
journey_shot enter-name
journey_expect_pixel enter-name 500 235 408040 30 # the name field
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 3 10
sleep 0.5
journey_arena_table 2 hall-of-fame
# Three waves rank fifth: the new name and the one it pushed down change the names' column.
changed=$(journey_changed_pixels hall-of-fame-before hall-of-fame 240x170+320+160)
[ "$changed" -gt 50 ] 2>/dev/null || journey_fail "the arena table did not change ($changed pixels)"
journey_click 570 455 # Back
journey_wait_count "entered GSMENU" 4 10
sleep 0.5
journey_click 570 455 # Quit
journey_end_exit 0
grep -qa "$player_name" "$journey_game/savegames/scoresarena.dat" ||
  journey_fail "the arena's score file does not hold the name"
echo "journey passed: screenshots in $shots"
