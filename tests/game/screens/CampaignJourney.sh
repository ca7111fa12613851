#!/usr/bin/env bash
# A Classic campaign played to its end by a scripted player: a new game from the intro,
# the ship called at once from Dranth 1, then in the Dranth of the alien Base the drives
# the content tool planned (the fixture data/campaign-route.txt): to the Bomb that lies
# near the start, the module looted, installed and switched on, then on to the Base,
# where the robot carries the Bomb. The goal calls the ship, the finale's text scrolls up
# (two shots of it differ in its white letters) and unlocks Bonus #1, the name is typed
# into the name entry and shows in the hall of fame's Classic table (its row changed) and
# in savegames/scoresclassic.dat, and the program ends with UnlockedBonus1 = 1 in
# config.var. Guardian saucers are off by the player's own option.
#
# The drives are followed closed-loop: the distance driven is summed from the speed dots
# of the cockpit's drive screen (the gear the rover runs in), and the last leg to a hulk
# ends when the Loot Hulk button lights. Turns are key holds at the rover's turn rate.
#
#   CampaignJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
build=$1
journey_prepare "$@" campaign
journey_settings Windowed 1 Volume 100 Difficulty 2 Key.Forward 200 Key.Stop 208 Key.Left 203 Key.Right 205 \
  Saucers.None 1
journey_fixture savegames/scoresclassic.dat
# The journey follows its own copy of the route: a generation may replace the fixtures meanwhile.
journey_fixture data/campaign-route.txt campaign-route.txt
route="$journey_game/campaign-route.txt"
journey_start

# The rover without Movement or Turner modules: units a second at gear 4 (factor 1.0),
# and degrees a second.
speed=40 turn_rate=25
# Pixels: the drive screen's eight speed dots, an icon pixel of Call Ship, Loot Hulk and
# Install Module (drawn black while the button is disabled), and the first module slot.
speed_dots="248 65 253 65 258 65 263 65 268 65 273 65 278 65 283 65"
call_ship="26 402" loot_hulk="85 400" install_module="613 408"
slot_0="70 455" # a click toggles the module there
# Shot $1's first slot holds a module (no longer the empty face), and holds it drawn in
# colour (not black).
slot_filled() { journey_pixel_is_not "$1" $slot_0 404040 8; }
slot_on() { slot_filled "$1" && journey_pixel_is_not "$1" $slot_0 000000 40; }

bright() { [ $((16#${1:0:2} + 16#${1:2:2} + 16#${1:4:2})) -gt 300 ]; }
# The cockpit button at $1 $2 shows its icon lit (the button is enabled).
button_lit() {
  local colour
  colour=$(journey_pixels "$1" "$2")
  [ -n "$colour" ] && bright "$colour"
}
# A click that leaves the pointer over the cockpit's screens, away from every pixel polled.
click() {
  journey_click "$@"
  sleep 0.2
  journey_pointer 320 40
}
wait_button() { journey_wait_for "$3" button_lit "$1" "$2" || { journey_shot "no-$4"; journey_fail "$4 never lit"; }; }

heading=-90
# Normalises an angle in degrees to (-180, 180].
angle() { awk -v a="$1" 'BEGIN { while (a > 180) a -= 360; while (a <= -180) a += 360; printf "%.1f", a }'; }
# Whether |$1| < $2.
within() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b && a > -b) }'; }

# Turns the rover on the spot by $1 degrees (positive to the right) and lets its nose
# settle.
turn_by() {
  local key=Right hold
  awk -v d="$1" 'BEGIN { exit !(d < 0) }' && key=Left
  hold=$(awk -v d="$1" -v r="$turn_rate" 'BEGIN { if (d < 0) d = -d; printf "%.3f", d / r }')
  journey_key_hold "$key" "$hold"
  sleep 1.5 # the rover's forward direction follows its heading over about a second
}

# Turns to the absolute heading $1. The radar's bearing of the nearest hulk, which does not
# move while the rover turns on the spot, measures the turn made: a turn the game did not
# see in full (a frame slower than the hold) is finished.
face() {
  local delta before after made
  delta=$(angle "$(awk -v a="$1" -v b="$heading" 'BEGIN { print a - b }')")
  heading=$1
  within "$delta" 0.5 && return 0
  read_radar
  before=$radar
  turn_by "$delta"
  [ -n "$before" ] || return 0
  for _ in 1 2; do
    read_radar
    after=$radar
    made=$(angle "$(awk -v a="$before" -v b="$after" 'BEGIN { print a - b }')")
    within "$(awk -v d="$delta" -v m="$made" 'BEGIN { print d - m }')" 7 && return 0
    echo "  turned $made of $delta degrees: once more"
    delta=$(angle "$(awk -v d="$delta" -v m="$made" 'BEGIN { print d - m }')")
    before=$after
    turn_by "$delta"
  done
}

# The drive screen shows no speed dot: the rover stands.
no_speed() {
  # shellcheck disable=SC2086
  ! journey_pixels $speed_dots | grep -q '^FF8080'
}

# Sets radar to how many degrees the rover must turn right to face the nearest hulk, from
# the red dot of the hulk radar: its corner lies on a circle of 17 pixels round (50, 40), at
# the angle a of (sin a, cos a), and a is 180 less that turn. Empty when no dot shows. Not
# run in a subshell, so that a grab that does not come ends the journey.
read_radar() {
  local grab="$journey_game/radar.xwd"
  journey_grab_xwd "$grab" "the hulk radar"
  radar=$(convert "xwd:$grab" -crop 100x80+5+5 -depth 8 txt:- 2>/dev/null |
    awk -F'[,: ()]+' 'NR > 1 && $3 > 200 && $4 < 150 && $5 < 150 { x += $1; y += $2; n++ }
      END { if (n == 0) exit; dx = x / n - 2 + 5 - 50; dy = y / n - 2 + 5 - 40
            t = 180 - atan2(dx, dy) * 57.29578; while (t > 180) t -= 360; while (t <= -180) t += 360; printf "%.1f\n", t }')
}

# Turns to face the nearest hulk by the radar, again until the dot stands straight ahead
# (the radar's steps are about 3.4 degrees there).
home() {
  local turn tries
  for tries in 1 2 3 4; do
    read_radar
    turn=$radar
    [ -n "$turn" ] || journey_fail "the hulk radar shows no hulk"
    echo "  radar: turn $turn"
    awk -v t="$turn" 'BEGIN { exit !(t < 2.5 && t > -2.5) }' && return 0
    face "$(awk -v h="$heading" -v t="$turn" 'BEGIN { printf "%.1f", h + t }')"
  done
}

# Where the radar shows the route's hulk off the turn $1 the route expects there, the
# rover's heading is off by as much (or it stands off the line, which the same correction
# steers back toward the hulk): the heading believed is corrected.
correct_heading() {
  local turn delta
  read_radar
  turn=$radar
  [ -n "$turn" ] || return 0
  delta=$(awk -v e="$1" -v m="$turn" 'BEGIN { d = e - m; while (d > 180) d -= 360; while (d <= -180) d += 360; printf "%.1f", d }')
  awk -v d="$delta" 'BEGIN { exit !(d < 15 && d > -15) }' || { echo "  radar: $turn, not $1: left alone"; return 0; }
  heading=$(awk -v h="$heading" -v d="$delta" 'BEGIN { printf "%.1f", h + d }')
  echo "  radar: $turn, not $1: heading now $heading"
}

# Drives $1 units by the speed dots; with "approach" as $2 stops early once Loot Hulk
# lights, and fails when it never does.
drive() {
  local goal=$1 mode=${2:-drive} travelled=0 lead=0 last now pixels dots lit
  journey_key_hold Up 0.15
  last=$(date +%s.%N)
  local started=$SECONDS standing=0
  while :; do
    [ $((SECONDS - started)) -gt $((goal / 10 + 30)) ] && { journey_shot "stuck-$goal"; journey_fail "a drive of $goal units did not end"; }
    # shellcheck disable=SC2086
    pixels=$(journey_pixels $speed_dots $loot_hulk)
    now=$(date +%s.%N)
    dots=0
    for colour in $(echo "$pixels" | head -8); do
      [ $((16#${colour:0:2})) -gt 180 ] && [ $((16#${colour:2:2})) -lt 170 ] && dots=$((dots + 1))
    done
    lit=$(echo "$pixels" | tail -1)
    # A slow frame can miss a short key press: a rover still standing gets another.
    if [ $dots = 0 ]; then
      standing=$((standing + 1))
      [ $standing -ge 3 ] && { journey_key_hold Up 0.15; standing=0; }
    fi
    # The distance at the gear shown, and the stop a little early: the next grab and the
    # key take about half a poll and a frame or two to come.
    read -r travelled lead < <(awk -v t="$travelled" -v g="$dots" -v a="$last" -v b="$now" -v s="$speed" \
      'BEGIN { v = g > 0 ? s * (0.6 + 0.1 * g) : 0; t += v * (b - a); printf "%.1f %.1f\n", t, v * (0.5 * (b - a) + 0.1) }')
    last=$now
    if [ "$mode" = approach ] && bright "$lit"; then break; fi
    awk -v t="$travelled" -v l="$lead" -v d="$goal" -v m="$mode" \
      'BEGIN { if (m == "approach") d += 400; exit !(t + l >= d) }' && break
  done
  journey_key_hold Down 0.15
  # The same for the stop: the speed dots go out once the rover stands.
  journey_wait_for 3 no_speed || { journey_key_hold Down 0.3; journey_wait_for 3 no_speed || journey_fail "the rover does not stop"; }
  if [ "$mode" = approach ]; then
    sleep 0.3
    button_lit $loot_hulk || { journey_shot "no-loot-$goal"; journey_fail "Loot Hulk did not light after $travelled units"; }
  fi
  read_radar
  echo "  drove $travelled of $goal units, nearest hulk $radar degrees right"
}

# Follows the route's steps for Dranth $1 to its hulk $2: from the cockpit's start, or
# from the hulk looted before in the same Dranth, facing it as the route planned.
follow_route() {
  local in=0 word value more planned=$heading
  while read -r -u 3 word value more; do
    case "$word" in
    dranth) [ "$value" = "$1" ] && [[ "$more" == "hulk $2 "* ]] && in=1 || in=0 ;;
    face) [ $in = 1 ] && { planned=$value; face "$value"; } ;;
    drive) [ $in = 1 ] && drive "$value" ;;
    radar) [ $in = 1 ] && correct_heading "$more" ;;
    approach) [ $in = 1 ] && home && drive "$value" approach && heading=$planned ;;
    # A hulk on the way fixes where the rover stands: it stops facing the hulk as the
    # route planned, whatever the homing turned.
    beacon) [ $in = 1 ] && home && drive "${more}" approach && heading=$planned ;;
    esac
  done 3< <(grep -v "^#" "$route")
}

# Shot $1 shows the Dranth caption again, no longer the one of shot $2.
turned_to() { journey_shot_shows "$1" dranth-choice && journey_area_changed "$1" "$2" 110x20+10+118 5; }
# From the ship: LEAVE SHIP, the arrows to Dranth $2 from Dranth $1, ENTER DRANTH.
fly_to() {
  local from=$1 to=$2 steps side
  journey_wait_count "entered GSShip" "$ships" 30
  journey_wait_screen ship 10
  click 26 398 # LEAVE SHIP
  # The Dranth's caption shows once the view rests on the planet, and again once the
  # planet has turned to the Dranth chosen.
  journey_wait_screen dranth-choice 10
  journey_shot "ship-dranth-$from"
  steps=$(((to - from + 20) % 20))
  side=356 # Next Dranth
  if [ $steps -gt 10 ]; then steps=$((20 - steps)) side=284; fi # Previous Dranth
  for _ in $(seq "$steps"); do journey_click "$side" 379; done
  journey_shot_until "ship-dranth-$to" 20 turned_to "ship-dranth-$to" "ship-dranth-$from"
  click 86 398 # ENTER DRANTH
}

journey_to_menu
journey_hall_of_fame_shot hall-of-fame-before 1 2
journey_new_classic_game

# Dranth 1: the ship is called as soon as the landing is over.
journey_wait_screen cockpit 30
wait_button $call_ship 20 call-ship
click $call_ship
journey_wait_log "entered GSShip" 15

mapfile -t visits < <(awk '$1 == "dranth" { print $2 " " $4 " " $5 }' "$route")
[ ${#visits[@]} -eq 2 ] || journey_fail "the route names ${#visits[@]} visits, not two"
current=1 ships=1 games=1
for visit in "${visits[@]}"; do
  read -r dranth hulk type <<<"$visit"
  echo "Dranth $dranth: hulk $hulk ($type)"
  if [ "$dranth" != "$current" ]; then
    fly_to "$current" "$dranth"
    current=$dranth
    games=$((games + 1))
    journey_wait_count "entered GSGame" $games 15
    journey_wait_screen cockpit 30
    wait_button $call_ship 20 "landing-$dranth"
    heading=-90
  fi
  follow_route "$dranth" "$hulk"
  journey_shot "loot-$type"
  click $loot_hulk
  [ "$type" = Base ] && break
  wait_button $install_module 60 "cargo-$type" # the robot is back
  click $install_module
  journey_shot_until "slotted-$type" 10 slot_filled "slotted-$type"
  click $slot_0 # the module goes to the first free slot: switched on
  journey_shot_until "installed-$type" 10 slot_on "installed-$type"
done

# The robot with the Bomb reaches the Base, the goal calls the ship after 10 s, the
# lift-off takes 5 s and the ship shows the finale: its white text comes into the window
# over the scene from below and moves up a pixel every tenth of a second.
finale_window=520x180+60+140
# How many pixels the finale's white letters rose from shot $2 to shot $1: the upward shift,
# 3 to 120 pixels, at which the letters of $2 cover those of $1 with at most half the
# mismatch of no shift at all, letters being in both parts compared. Empty when no shift
# does: the text stands, or what changed is not the text moving up.
finale_rise() {
  local shot
  for shot in "$1" "$2"; do
    convert "$journey_game/journey/$shot.png" -crop $finale_window +repage -fuzz 6% -fill black +opaque white \
      -colorspace gray -depth 8 "gray:$journey_game/letters-$shot.gray" 2>/dev/null || return 1
  done
  python3 - "$journey_game/letters-$1.gray" "$journey_game/letters-$2.gray" <<'PY'
import sys
width, height = 520, 180
def rows(path):
    data = open(path, "rb").read()
    if len(data) != width * height:
        sys.exit(1)
    return [int.from_bytes(bytes(1 if b > 127 else 0 for b in data[y * width:(y + 1) * width]), "big")
            for y in range(height)]
later, earlier = rows(sys.argv[1]), rows(sys.argv[2])
def lit(rows):
    return sum(bin(row).count("1") for row in rows)
def mismatch(shift):
    # Rows y of the later shot against rows y + shift of the earlier, per row compared; blank
    # parts would match anything.
    pairs = height - shift
    if lit(later[:pairs]) < 100 or lit(earlier[shift:]) < 100:
        return float("inf")
    return sum(bin(later[y] ^ earlier[y + shift]).count("1") for y in range(pairs)) / pairs
still = mismatch(0)
best = min(range(3, 121), key=mismatch)
if 0 < still < float("inf") and mismatch(best) <= still / 2:
    print(best)
PY
}
finale_risen() { [ -n "$(finale_rise "$1" "$2")" ]; }
journey_wait_count "entered GSShip" $((ships + 1)) 45
journey_shot_screen finale finale 20
journey_shot_until finale-scrolled 15 finale_risen finale-scrolled finale
echo "  the finale's text rose $(finale_rise finale-scrolled finale) pixels between its two shots"
journey_enter_name "Rover Pilot" 70 # the finale lasts 48 s
journey_key Return
journey_wait_count "entered GSMENU" 3 10
journey_wait_screen menu 10
journey_hall_of_fame_shot hall-of-fame 2 4
journey_click 570 455 # Quit
journey_end_exit 0
[ "$(journey_setting UnlockedBonus1)" = 1 ] || journey_fail "Bonus #1 is not unlocked in config.var"
# The score tables are written at exit: the name's rank there is its row in the shot, which
# shows another name than before.
entry=$(journey_score_entry "$journey_game/savegames/scoresclassic.dat" "Rover Pilot")
[ -n "$entry" ] || journey_fail "the Classic score file does not hold the name"
rank=${entry%% *}
name_row=240x30+300+$((153 + 30 * (rank - 1))) # the rows stand 30 pixels apart
changed=$(journey_changed_pixels hall-of-fame-before hall-of-fame $name_row)
[ "${changed:-0}" -gt 30 ] 2>/dev/null ||
  journey_fail "the hall of fame's row $rank, the name's rank in the score file, shows the name it showed before ($changed pixels changed)"
echo "journey passed: screenshots in $journey_game/journey"
