#!/usr/bin/env bash
# Morvane.exe started on a game folder with one damaged file at a time: the settings, a
# score table, a save in the save list, the first Dranth and the droid's rest pose. Each
# start must reach the menu, show the screen that uses the file (the hall of fame, the
# load screen, the cockpit in Dranth 1, the ship with the droid), name the damaged file
# in a warning (a damaged pose says nothing: its joints read as zero), quit with exit
# code 0 and log no "[Error]" or "not found" line. A file the game could not read is
# kept byte for byte; the settings and the score tables are written anew at exit, by
# design, and must then be whole again.
#
#   HostileFilesJourney.sh BUILD_DIR ARCH MONITOR_EXE
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"

# The settings fixture with its entry count one higher than it holds and the half of a
# further entry behind it: every entry is read, then the file ends inside the next.
damage_config() {
  python3 - "$1" <<'EOF'
import struct, sys
path = sys.argv[1]
data = open(path, 'rb').read()
count = struct.unpack('<i', data[:4])[0]
open(path, 'wb').write(struct.pack('<i', count + 1) + data[4:] + struct.pack('<i', 7) + b'Vol')
EOF
}

# A table that claims more entries than it holds, then stops.
damage_scores() { printf '\x09\x00\x00\x00\x05\x00\x00\x00Nob' >"$1"; }

# A save whose header is cut short, with bytes no save begins with.
damage_save() { printf 'MDSAVE\xff\xfe\x01' >"$1"; }

# The first rows of a Dranth's map, then bytes that are not a map.
damage_dranth() {
  head -c 200 "$1" >"$1.part"
  printf '\x00\x01\x02zz\n##\n' >>"$1.part"
  mv "$1.part" "$1"
}

# A pose cut inside an element.
damage_pose() {
  head -c 150 "$1" >"$1.part"
  mv "$1.part" "$1"
}

# A new Classic game's cockpit once the shutter is open and the rover has landed (the Call
# Ship icon lights).
new_game_landed() {
  journey_new_classic_game
  journey_wait_screen cockpit 30
  journey_wait_pixel 26 398 BFBFBF 30
}

# Back to the menu after a screen, waiting for its entry number $1.
back_to_menu() {
  journey_click 570 455 # Back
  journey_wait_count "entered GSMENU" "$1" 10
  journey_wait_screen menu 10
}

# Whether the settings file $1 is whole and holds every setting of the fixture $2.
settings_whole() {
  local setting
  journey_read_settings "$1" >"$1.read" || return 1
  journey_read_settings "$2" >"$2.read" || journey_fail "the settings fixture is not whole"
  while read -r setting; do
    grep -qxF "$setting" "$1.read" || { echo "the rewritten settings lack $setting" >&2; return 1; }
  done <"$2.read"
}
# Whether the score table $1 is whole: six named entries, best first.
scores_whole() {
  journey_read_scores "$1" | awk 'NF < 2 || (NR > 1 && $1 > last) { bad = 1 } { last = $1 } END { exit bad || NR != 6 }'
}

# name, file in the game folder, whether the game rewrites it at exit, the screen visited,
# the warning that names the damage (a grep pattern; - for none).
cases=(
  "config data/config.var rewritten none config\.var is damaged after"
  "scores savegames/scoresclassic.dat rewritten hall-of-fame CScore::Load .*scoresclassic\.dat stored length"
  "save savegames/broken.save kept load Save file .*broken\.save is damaged: its header cannot be read"
  "dranth data/dranth1.txt kept cockpit Dranth file .*dranth1\.txt is damaged: the map ends after 5 of its 48 lines"
  "pose data/tobrek_waiting.xml kept ship -"
)

for row in "${cases[@]}"; do
  read -r name file fate visit warning <<<"$row"
  echo "--- a damaged $file"
  journey_prepare "$1" "$2" "$3" "hostile-$name"
  target="$journey_game/$file"
  cp "$journey_game/data/config.var" "$journey_game/fixture-settings"
  "damage_$name" "$target"
  cp "$target" "$journey_game/damaged-copy"

  journey_start
  journey_to_menu
  journey_shot menu
  # The menu's own buttons, beside where the pointer may rest: Play's green face, Quit's red.
  journey_expect_pixel menu 40 463 228122
  journey_expect_pixel menu 600 445 9C5151
  case $visit in
    hall-of-fame)
      journey_click 370 415
      journey_wait_log "entered GSHighscore" 10
      # The names of a fresh table.
      journey_shot_screen hall-of-fame hall-of-fame 10
      back_to_menu 2
      ;;
    load)
      journey_click 170 435
      journey_wait_log "entered GSLoadGame" 10
      journey_shot_screen load load 10
      journey_key Escape
      journey_wait_count "entered GSMENU" 2 10
      journey_wait_screen menu 10
      ;;
    cockpit)
      new_game_landed
      journey_shot cockpit
      journey_expect_not_pixel cockpit 320 200 000000 # the view is drawn
      ;;
    ship)
      new_game_landed
      journey_click 26 398 # Call Ship
      journey_wait_log "entered GSShip" 20
      journey_wait_screen ship 10
      journey_shot ship
      journey_expect_not_pixel ship 320 200 000000
      ;;
  esac
  case $visit in
    cockpit | ship) journey_quit_through_pause_menu ;;
    *)
      journey_click 570 455 # Quit
      journey_end_exit 0
      ;;
  esac
  journey_stop_monitor

  if [ "$fate" = kept ]; then
    cmp -s "$target" "$journey_game/damaged-copy" || journey_fail "the damaged $file was changed"
  else
    cmp -s "$target" "$journey_game/damaged-copy" && journey_fail "the damaged $file was not written anew at exit"
    case $name in
      config) settings_whole "$target" "$journey_game/fixture-settings" || journey_fail "the rewritten $file is not whole" ;;
      scores) scores_whole "$target" || journey_fail "the rewritten $file is not a whole table" ;;
    esac
  fi
  journey_grep "\[Warning\]" "$journey_log" | sed 's/^/  logged: /'
  if [ "$warning" != - ]; then
    journey_grep -q "^\[Warning\].*$warning" "$journey_log" || journey_fail "no warning matching '$warning'"
  fi
done
echo "journey passed: screenshots in $1/journey-hostile-*/journey"
