#!/usr/bin/env bash
# Runs a test program holding the generated folder's lock shared (game-folder.sh), so that a
# generation (tools/make-content.sh, from a play command beside the tests) does not replace
# the folder or its fixtures while the program reads them. A TERM, an INT or a hang-up is
# passed on to the program, whose exit status this returns.
#
#   while-reading-content.sh CONTENT COMMAND [ARGS...]
. "$(dirname "${BASH_SOURCE[0]}")/game-folder.sh"
[ $# -ge 2 ] || { echo "usage: while-reading-content.sh CONTENT COMMAND [ARGS...]" >&2; exit 2; }
run_passing_signals() {
  "$@" &
  local child=$! status
  trap 'kill -TERM "$child" 2>/dev/null' INT TERM HUP
  # A signal ends the wait early; the program's own end is the one that counts.
  while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || return $status
  done
}
game_folder_while_reading "$1" run_passing_signals "${@:2}"
