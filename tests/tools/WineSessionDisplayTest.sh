#!/usr/bin/env bash
# The virtual display of a Wine session (tools/wine-session.sh) against servers that do not
# start as asked, each a stand-in "Xvfb" first on PATH:
#   - one that ends at once: the start fails naming the display and what the server said,
#     before any prefix is made or Wine is run;
#   - one that takes the socket but never answers: the start fails within its time, naming
#     the display, and the server is ended;
#   - one that loses its number to another session's server started meanwhile: the session
#     takes the next number, and the display it exports is its own server's;
#   - one that ends at once saying that another server is active on its number, whose
#     holder has ended by the time the session looks: the number was lost all the same,
#     and the session takes the next one.
# After each, nothing the session started is still running.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
real_xvfb=$(command -v Xvfb) || { echo "FAILED: Xvfb is not installed"; exit 1; }
command -v xdpyinfo >/dev/null || { echo "FAILED: xdpyinfo is not installed"; exit 1; }
stubs=$(mktemp -d)
prefix_name=wineprefix-win32-display-test
other_pid=
cleanup() {
  [ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null
  # What a stand-in that was killed left behind.
  for d in $(cat "$stubs"/displays 2>/dev/null); do
    lock=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$d-lock")
    if [ -n "$lock" ] && ! kill -0 "$lock" 2>/dev/null; then rm -f "/tmp/.X$d-lock" "/tmp/.X11-unix/X$d"; fi
  done
  rm -rf "$stubs" "${root:?}/build/$prefix_name" "$root/build/$prefix_name.lock"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Every stand-in notes its pid and its display number, then becomes the server it plays.
cat >"$stubs/note" <<'EOF'
echo "$$" >>"$STUBS/pids"
echo "${1#:}" >>"$STUBS/displays"
EOF

write_stub() {
  { echo '#!/usr/bin/env bash'; echo ". \"\$STUBS/note\""; cat; } >"$stubs/$1/Xvfb"
  chmod +x "$stubs/$1/Xvfb"
}
mkdir -p "$stubs/ends" "$stubs/silent" "$stubs/loses" "$stubs/refused" "$stubs/wine"
# Wine itself is only noted, and wineboot leaves a registry as the real one does: this
# test is about displays, not prefixes.
for program in wine wineserver; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"$STUBS/wine-runs"\n' "$program" >"$stubs/wine/$program"
  chmod +x "$stubs/wine/$program"
done
echo '[ "$1" = wineboot ] && touch "$WINEPREFIX/system.reg"' >>"$stubs/wine/wine"

write_stub ends <<'EOF'
echo "Fatal server error: no screens found" >&2
exit 1
EOF

# Takes the display's lock and socket as a server does and answers no one. The lock is
# taken as a real server takes it, only when free: a number that another session's server
# holds (another tree's tests on this machine) is not this one's, and the stand-in ends as
# that server would.
write_stub silent <<'EOF'
exec python3 -c '
import os, signal, socket, sys, time
n = sys.argv[1][1:]
lock, path = "/tmp/.X%s-lock" % n, "/tmp/.X11-unix/X%s" % n
def leave(*_):
    for f in (lock, path):
        try: os.unlink(f)
        except OSError: pass
    sys.exit(0)
try:
    fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
except FileExistsError:
    sys.stderr.write("Server is already active for display %s\n" % n)
    sys.exit(1)
os.write(fd, b"%10d\n" % os.getpid()); os.close(fd)
signal.signal(signal.SIGTERM, leave)
os.makedirs("/tmp/.X11-unix", exist_ok=True)
s = socket.socket(socket.AF_UNIX); s.bind(path); s.listen(8)
held = []
while True: held.append(s.accept()[0])
' "$1"
EOF

# The first start finds another session's server taking the same number just before it.
# That server may itself lose the number to a server outside this test (another test's
# session starting at the same moment): it is then ended and noted as lost, and the case
# is tried again, since the session's stop could not have ended it.
write_stub loses <<'EOF'
if [ ! -e "$STUBS/taken" ]; then
  "$REAL_XVFB" "$1" -screen 0 640x480x16 -nolisten tcp >/dev/null 2>&1 &
  other=$!
  holder() { tr -d ' \n' 2>/dev/null <"/tmp/.X${1#:}-lock"; }
  for _ in $(seq 100); do
    [ "$(holder "$1")" = "$other" ] || ! kill -0 "$other" 2>/dev/null && break
    sleep 0.05
  done
  if [ "$(holder "$1")" = "$other" ]; then
    echo "$other ${1#:}" >"$STUBS/taken"
  else
    kill "$other" 2>/dev/null
    echo "lost ${1#:}" >"$STUBS/taken"
  fi
fi
exec "$REAL_XVFB" "$@"
EOF

# The first start ends as a real server does on a number whose lock another server held
# when it looked; that server has gone since, its lock with it.
write_stub refused <<'EOF'
if [ ! -e "$STUBS/taken" ]; then
  echo "gone ${1#:}" >"$STUBS/taken"
  printf '(EE) \nFatal server error:\n(EE) Server is already active for display %s\n\tIf this server is no longer running, remove /tmp/.X%s-lock\n\tand start again.\n(EE) \n' "${1#:}" "${1#:}" >&2
  exit 1
fi
exec "$REAL_XVFB" "$@"
EOF

# session STUB FUNCTION ARGS...: runs FUNCTION of a fresh session with STUB's Xvfb, then
# notes its result, its display and the pid of the server it kept, and stops it.
session() {
  local stub=$1
  shift
  rm -rf "$stubs/pids" "$stubs/wine-runs" "${root:?}/build/$prefix_name"
  (
    export PATH="$stubs/$stub:$stubs/wine:$PATH" STUBS=$stubs REAL_XVFB=$real_xvfb
    unset DISPLAY
    . "$root/tools/wine-session.sh"
    "$@"
    echo "status=$? display=${DISPLAY:-} server=$_wine_session_xvfb_pid" >"$stubs/result"
    if [ -n "${DISPLAY:-}" ]; then
      timeout 5 xdpyinfo >/dev/null 2>&1 && echo answers >>"$stubs/result"
      echo "lock=$(tr -d ' \n' 2>/dev/null <"/tmp/.X${DISPLAY#:}-lock")" >>"$stubs/result"
    fi
    wine_session_stop
  ) >"$stubs/out" 2>&1
}

# Nothing a stand-in started still runs.
check_nothing_left() {
  local pid
  for pid in $(cat "$stubs/pids" 2>/dev/null); do
    kill -0 "$pid" 2>/dev/null && fail "$1: the server $pid is still running" && kill -KILL "$pid"
  done
}

session ends wine_session_start win32 640x480x16 "" "$prefix_name" wineboot
grep -q "^status=1 display= " "$stubs/result" || fail "a server that ends at once: the start did not fail ($(cat "$stubs/result"))"
grep -q "the virtual display :[0-9]* did not start: Xvfb ended at once, saying: Fatal server error: no screens found" "$stubs/out" ||
  fail "a server that ends at once: no message naming the display and the server's words: $(cat "$stubs/out")"
[ -e "$stubs/wine-runs" ] && fail "a server that ends at once: Wine was run: $(cat "$stubs/wine-runs")"
[ -e "$root/build/$prefix_name" ] && fail "a server that ends at once: a prefix was made"
check_nothing_left "a server that ends at once"

started=$SECONDS
session silent wine_session_start win32 640x480x16 "" "$prefix_name" wineboot
grep -q "^status=1 display= " "$stubs/result" || fail "a server that never answers: the start did not fail ($(cat "$stubs/result"))"
grep -q "the virtual display :[0-9]* (Xvfb, pid [0-9]*) did not answer within [0-9]* s" "$stubs/out" ||
  fail "a server that never answers: no message naming the display: $(cat "$stubs/out")"
[ $((SECONDS - started)) -le 20 ] || fail "a server that never answers: the start took $((SECONDS - started)) s"
[ -e "$root/build/$prefix_name" ] && fail "a server that never answers: a prefix was made"
check_nothing_left "a server that never answers"

taken=
for try in 1 2 3 4 5; do
  rm -f "$stubs/taken"
  session loses wine_session_start win32 640x480x16 "" "$prefix_name" wineboot
  other_pid=
  read -r other_pid taken 2>/dev/null <"$stubs/taken" || break
  [ "$other_pid" = lost ] || break
  echo "display taken meanwhile: the other session's server lost :$taken to a server outside this test (try $try of 5)"
  check_nothing_left "display taken meanwhile, try $try"
done
[ -n "$other_pid" ] || fail "display taken meanwhile: the other session's server was not started"
[ "$other_pid" != lost ] || fail "display taken meanwhile: the other session's server lost its number in each of 5 tries"
# The session of a case (NAME) whose first number, $taken, was lost started on a later one,
# on a display that its own server holds and that answers, and left nothing running.
check_took_next_number() {
  local result display server
  result=$(cat "$stubs/result")
  [[ $result == status=0\ display=:* ]] || fail "$1: the start failed ($result): $(cat "$stubs/out")"
  display=$(sed -n 's/.*display=:\([0-9]*\).*/\1/p' "$stubs/result")
  server=$(sed -n 's/.*server=\([0-9]*\).*/\1/p' "$stubs/result")
  [ "$display" != "${taken:-}" ] || fail "$1: the session kept the lost display :$taken"
  grep -qx answers "$stubs/result" || fail "$1: the display :$display does not answer"
  grep -qx "lock=$server" "$stubs/result" || fail "$1: :$display is not held by the session's server $server ($result)"
  # Two starts at least: a number that a session outside this test took meanwhile is given up too.
  [ "$(wc -l <"$stubs/pids")" -ge 2 ] || fail "$1: expected two starts or more, saw $(wc -l <"$stubs/pids")"
  check_nothing_left "$1"
}
check_took_next_number "display taken meanwhile"
kill -0 "${other_pid:-0}" 2>/dev/null || fail "display taken meanwhile: the other session's server was ended"

rm -f "$stubs/taken"
taken=
session refused wine_session_start win32 640x480x16 "" "$prefix_name" wineboot
read -r _ taken 2>/dev/null <"$stubs/taken" || fail "a number refused, its holder gone since: the stand-in was not run"
check_took_next_number "a number refused, its holder gone since"

[ $failures -eq 0 ] || exit 1
echo "wine-session: each display that did not start failed with its message, a number taken or refused meanwhile gave way to the next, and nothing was left running"
