#!/usr/bin/env bash
# The journeys' checks of which screen shows (support/journey.sh), on the committed picture
# of the pause menu over the cockpit (screen-marks/pause+cockpit.cockpit.png) and on a
# picture that cannot be read, the live window's grabs standing in for it: a mark that
# cannot be tested there (an unknown name, an unreadable picture) answers neither "shows"
# nor "gone", and a wait on it fails naming why.
#
#   JourneyScreenChecksTest.sh
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v convert >/dev/null || { echo "FAILED: ImageMagick's convert is not installed"; exit 1; }
. "$here/support/journey.sh"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
scratch=$(mktemp -d) || { echo "FAILED: no scratch folder could be made"; exit 1; }
trap 'rm -rf "$scratch"' EXIT
journey_game="$scratch/a game é"
mkdir -p "$journey_game/journey"
cp "$here/screen-marks/pause+cockpit.cockpit.png" "$journey_game/journey/paused.png" || exit 1
echo "no picture" >"$journey_game/journey/unreadable.png"
# The window's grab is the shot named in $grab_of.
journey_grab_xwd() {
  convert "$journey_game/journey/$grab_of.png" "xwd:$1" 2>/dev/null || cp "$journey_game/journey/$grab_of.png" "$1"
}

# CHECK  SHOT  ARGUMENTS (joined by ",")  EXIT CODE (0, or "fails" for any other)
while read -r check shot args want; do
  IFS=, read -ra words <<<"$args"
  "$check" "$shot" "${words[@]}" >/dev/null
  got=$?
  case $want in
  0) [ $got -eq 0 ] || fail "$check $shot $args: $got, not 0" ;;
  fails) [ $got -ne 0 ] || fail "$check $shot $args: 0, which it cannot be" ;;
  esac
done <<'EOF'
journey_shot_shows  paused      pause               0
journey_shot_shows  paused      cockpit             0
journey_shot_shows  paused      cockpit,pause       fails
journey_shot_shows  paused      cockpit,Pause       fails
journey_shot_shows  paused      Cockpit             fails
journey_shot_shows  paused      cockpit,menu        0
journey_shot_shows  unreadable  cockpit             fails
journey_shot_gone   paused      menu                0
journey_shot_gone   paused      pause               fails
journey_shot_gone   paused      Pause               fails
journey_shot_gone   unreadable  pause               fails
EOF

# WAIT  GRAB  ARGUMENTS (joined by ",")  WHAT ITS FAILURE SAYS ("_" for a space; "-": it returns)
while read -r wait grab_of args said; do
  args=${args//,/ } said=${said//_/ }
  out=$("$wait" $args 2>&1)
  status=$?
  if [ "$said" = - ]; then
    [ $status -eq 0 ] || fail "$wait $args on $grab_of failed: $out"
  elif [ $status -eq 0 ]; then
    fail "$wait $args on $grab_of returned, though it cannot hold"
  else
    grep -qF -- "$said" <<<"$out" || fail "$wait $args on $grab_of does not say '$said': $out"
  fi
done <<'EOF'
journey_wait_screen_gone  paused      menu,1              -
journey_wait_screen_gone  paused      pause,1             still_shows
journey_wait_screen_gone  paused      Pause,1             no_screen_mark_named_Pause
journey_wait_screen_gone  unreadable  pause,1             cannot_be_read
journey_wait_screen       paused      pause,1             -
journey_wait_screen       paused      cockpit,1,menu      -
journey_wait_screen       paused      cockpit,1,pause     the_pause_screen_still_shows
journey_wait_screen       paused      cockpit,1,Pause     no_screen_mark_named_Pause
journey_wait_screen       unreadable  cockpit,1           cannot_be_read
EOF

[ $failures -eq 0 ] || exit 1
echo "passed: the journeys' screen checks answer only what a mark can tell"
