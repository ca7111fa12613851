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

# A new Classic game's cockpit once the shutter is open and the rover has landed.
new_game_landed() {
  journey_new_classic_game
  sleep 6
}

# Back to the menu after a screen, waiting for its entry number $1.
back_to_menu() {
  journey_click 570 455 # Back
  journey_wait_count "entered GSMENU" "$1" 10
  sleep 0.5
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
  "damage_$name" "$target"
  cp "$target" "$journey_game/damaged-copy"

  journey_start
  journey_to_menu
  journey_shot menu
  journey_expect_not_pixel menu 70 468 000000 # the cockpit row is drawn
  case $visit in
    hall-of-fame)
      journey_click 370 415
      journey_wait_log "entered GSHighscore" 10
      sleep 0.5
      journey_shot hall-of-fame
      back_to_menu 2
      ;;
    load)
      journey_click 170 435
      journey_wait_log "entered GSLoadGame" 10
      sleep 0.5
      journey_shot load
      journey_key Escape
      journey_wait_count "entered GSMENU" 2 10
      sleep 0.5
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
      sleep 3 # the shutter opens on the droid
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
  fi
  grep "\[Warning\]" "$journey_log" | sed 's/^/  logged: /'
  if [ "$warning" != - ]; then
    grep -q "^\[Warning\].*$warning" "$journey_log" || journey_fail "no warning matching '$warning'"
  fi
done
echo "journey passed: screenshots in $1/journey-hostile-*/journey"
