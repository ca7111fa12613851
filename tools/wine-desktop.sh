#!/usr/bin/env bash
# Holds a Wine session of its own (a virtual display, a wineserver and a prefix) for the
# script that started it, until that script ends it with TERM or ends itself:
#
#   wine-desktop.sh win32|win64 WIDTHxHEIGHTxDEPTH PREFIX-NAME FILE OWNER-PID
#
# Once the session answers, FILE holds its display, prefix and screen
# (wine_session_record_write, read with wine_session_record_read). The prefix
# is build/PREFIX-NAME, a copy of the default one (tools/wine-session.sh). A holder whose
# owner has gone stops its session too: it would otherwise keep a display and a server
# running for nobody.
set -u
arch=$1 screen=$2 prefix_name=$3 file=$4 owner=$5
. "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh"
# Its owner ends it with TERM; that, a Ctrl+C or a hang-up ends it at once, and the exit
# trap stops the session.
trap 'wine_session_finish_cleanup_on_signals; wine_session_stop' EXIT
wine_session_exit_on_signals

wine_session_start "$arch" "$screen" "" "$prefix_name" || exit 1
wine_session_record_write "$file" || {
  wine_session_stop
  exit 1
}
# A wait on a job, not a plain sleep: TERM then ends the wait at once.
while kill -0 "$owner" 2>/dev/null; do
  sleep 1 &
  wait $!
done
wine_session_stop
