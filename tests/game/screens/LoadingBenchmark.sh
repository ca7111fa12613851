#!/usr/bin/env bash
# How long the loading screen takes, from the splash to the main menu: once on a first start,
# where every Dranth's terrain is built and its mesh cache written, and once on a later
# start from the same folder, where the caches are read. The aims beside the figures are a
# later start under 1 s and a first start under 5 s.
#
#   LoadingBenchmark.sh BUILD_DIR ARCH MONITOR_EXE
#
# The game folder is made afresh from the build's generated content (tools/make-content.sh
# BUILD_DIR/generated-content BUILD_DIR/content-fixtures), which holds no mesh caches.
#
# The times are taken when the program's log names the screens, polled every 0.1 s.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/support/journey.sh"
journey_prepare "$1" "$2" "$3" loading-benchmark

now() { date +%s.%N; }

# Prints the seconds from the loading screen to the main menu of one start.
time_loading() {
  journey_start
  journey_wait_log "first state GSSplashScreen" 60
  journey_key space
  journey_wait_log "entered GSInitProgress" 30
  local start end
  start=$(now)
  journey_wait_log "entered GSMENU" 120
  end=$(now)
  journey_click 570 455 # Quit
  journey_end_exit 0
  journey_stop_monitor
  echo "$start $end" | awk '{ printf "%.2f", $2 - $1 }'
}

first=$(time_loading)
caches=$(ls "$journey_game"/data/*.t3d 2>/dev/null | wc -l)
later=$(time_loading)
printf 'loading screen, first start (terrain built, %d cache files written): %6s s   (aim: under 5 s)\n' "$caches" "$first"
printf 'loading screen, later start (terrain read from the caches):          %6s s   (aim: under 1 s)\n' "$later"
