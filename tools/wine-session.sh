# Sourced by the scripts that run Windows programs: starts what they need and stops
# only what it started.
#   wine_session_start win32|win64 [WIDTHxHEIGHTxDEPTH] [use-existing-display] [PREFIX-NAME] [wineboot]
#   wine_session_display_start WIDTHxHEIGHTxDEPTH   (only the virtual display)
#   wine_session_stop
#   wine_session_end PID [SECONDS]   (a process the caller started, given five seconds or
#                                     SECONDS to end)
#   wine_session_timeout TIMEOUT-ARGS...   (timeout's arguments; see below)
# Exports DISPLAY, WINEPREFIX, WINEARCH, WINEDEBUG and QUELLAX_WINE_SCREEN (the screen of
# the display it started, empty on an existing one). The prefix is build/PREFIX-NAME,
# build/wineprefix-ARCH by default; a new named prefix starts as a copy of the default one,
# or, with "wineboot", is made by wineboot as a new player's is.
#
# Every step is given a time: a start that fails or does not come in time says which step
# it was on stderr, stops what it had started and returns 1.

_wine_session_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
_wine_session_xvfb_pid=
_wine_session_server=
_wine_session_new_prefix=
_wine_session_job=

# A virtual display answers within seconds even on a loaded machine; a display number that
# another session took between the look for a free one and the server's start is given up
# for the next one this many times.
_wine_session_display_seconds=10
_wine_session_display_tries=5
# A new prefix takes 10-20 s to make; Wine's services take a few seconds to start.
_wine_session_wineboot_seconds=180
_wine_session_wine_seconds=60

_wine_session_fail() {
  echo "wine-session: $*" >&2
  wine_session_stop
  return 1
}

# Ends a process this shell started, given five seconds (or $2) before it is killed: a wait
# on one that ignores the request would hold the caller forever.
wine_session_end() {
  local pid=$1 tries=0 limit=$((${2:-5} * 10))
  kill "$pid" 2>/dev/null
  while kill -0 "$pid" 2>/dev/null && [ $tries -lt $limit ]; do sleep 0.1; tries=$((tries + 1)); done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# timeout with these arguments, run so that Ctrl+C ends it at once. timeout puts its command
# in a process group of its own, which a terminal's interrupt does not reach, and a shell
# runs its traps only once the command in the foreground has ended: a step of minutes would
# go on, and the script after it. A job that the shell waits on is different: the signal
# cuts the wait short, the caller's trap (or the shell's own end) runs at once, and
# wine_session_stop ends the job with its group.
wine_session_timeout() {
  timeout "$@" &
  _wine_session_job=$!
  wait "$_wine_session_job"
  local status=$?
  _wine_session_job=
  return $status
}

# Whether an exit status is timeout's, the command having been ended by TERM or by KILL.
_wine_session_timed_out() {
  [ "$1" -eq 124 ] || [ "$1" -eq 137 ]
}

# The pid written in display N's lock file, empty without one.
_wine_session_lock_pid() {
  tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock"
}

# Starts Xvfb on the first free display from :91 and waits until it answers. The server
# that answers must be the one started here: when two sessions pick the same number at
# once, the one whose Xvfb lost would otherwise run its programs on the other's display.
wine_session_display_start() {
  local screen=$1 n=91 try err pid lock deadline said
  err=$(mktemp) || return 1
  for ((try = 1; try <= _wine_session_display_tries; try++)); do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>"$err" &
    pid=$!
    deadline=$((SECONDS + _wine_session_display_seconds))
    while kill -0 "$pid" 2>/dev/null; do
      if [ "$(_wine_session_lock_pid "$n")" = "$pid" ] && wine_session_timeout -k 1 2 xdpyinfo -display ":$n" >/dev/null 2>&1; then
        _wine_session_xvfb_pid=$pid
        export DISPLAY=":$n"
        export QUELLAX_WINE_SCREEN=$screen
        rm -f "$err"
        return 0
      fi
      if [ $SECONDS -ge $deadline ]; then
        wine_session_end "$pid"
        rm -f "$err"
        echo "wine-session: the virtual display :$n (Xvfb, pid $pid) did not answer within $_wine_session_display_seconds s" >&2
        return 1
      fi
      sleep 0.1
    done
    wait "$pid" 2>/dev/null
    lock=$(_wine_session_lock_pid "$n")
    if [ -n "$lock" ] && [ "$lock" != "$pid" ] && kill -0 "$lock" 2>/dev/null; then
      # Another session's server took this number meanwhile.
      n=$((n + 1))
      continue
    fi
    said=$(tail -3 "$err" | tr '\n' ' ')
    rm -f "$err"
    echo "wine-session: the virtual display :$n did not start: Xvfb ended at once${said:+, saying: $said}" >&2
    return 1
  done
  rm -f "$err"
  echo "wine-session: no virtual display could be started: other sessions took $_wine_session_display_tries display numbers in turn" >&2
  return 1
}

wine_session_start() {
  local arch=$1 screen=${2:-1024x768x24} use_existing=${3:-} prefix_name=${4:-wineprefix-$1} made_by=${5:-copy}
  export WINEARCH=$arch
  export WINEDEBUG=${WINEDEBUG:--all}
  _wine_session_wine=wine
  [ "$arch" = win64 ] && _wine_session_wine=/usr/lib/wine/wine64

  if [ -n "$use_existing" ] && [ -n "${DISPLAY:-}" ]; then
    wine_session_timeout -k 1 5 xdpyinfo >/dev/null 2>&1 || { echo "wine-session: the display $DISPLAY does not answer" >&2; return 1; }
    export QUELLAX_WINE_SCREEN=
  else
    wine_session_display_start "$screen" || return 1
  fi

  export WINEPREFIX=$_wine_session_root/build/$prefix_name
  local default_prefix=$_wine_session_root/build/wineprefix-$arch
  if [ "$made_by" != wineboot ] && [ "$WINEPREFIX" != "$default_prefix" ] && [ ! -e "$WINEPREFIX" ] && [ -f "$default_prefix/system.reg" ]; then
    cp -a "$default_prefix" "$WINEPREFIX"
  fi
  _wine_session_new_prefix=
  [ -e "$WINEPREFIX" ] || _wine_session_new_prefix=$WINEPREFIX
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: initialising the prefix $WINEPREFIX"
    # The server wineboot starts is this session's until it has saved the new registry.
    _wine_session_server=1
    wine_session_timeout -k 5 "$_wine_session_wineboot_seconds" "$_wine_session_wine" wineboot -i >/dev/null 2>&1
    _wine_session_timed_out $? && { _wine_session_fail "wineboot did not initialise the prefix $WINEPREFIX within $_wine_session_wineboot_seconds s"; return 1; }
    wine_session_timeout -k 5 "$_wine_session_wine_seconds" wineserver -w 2>/dev/null
    _wine_session_timed_out $? && { _wine_session_fail "the programs wineboot started in $WINEPREFIX did not end within $_wine_session_wine_seconds s"; return 1; }
    _wine_session_server=
    [ -f "$WINEPREFIX/system.reg" ] || { _wine_session_fail "wineboot made no registry in $WINEPREFIX"; return 1; }
  fi
  # A persistent server makes each test executable start in milliseconds. Its output
  # goes to a file: it inherits stdout and would otherwise hold the pipe open.
  wine_session_timeout -k 5 30 wineserver -p >"$WINEPREFIX/wineserver.log" 2>&1 && _wine_session_server=1
  # The first program also starts Wine's own services, which inherit its output; start
  # them here with the output in the log, so that no test runner waits on their pipes.
  wine_session_timeout -k 5 "$_wine_session_wine_seconds" "$_wine_session_wine" cmd.exe /c exit >>"$WINEPREFIX/wineserver.log" 2>&1 </dev/null
  _wine_session_timed_out $? && { _wine_session_fail "Wine's services in $WINEPREFIX did not start within $_wine_session_wine_seconds s"; return 1; }
  _wine_session_new_prefix=
  return 0
}

wine_session_stop() {
  # A step that a signal cut short: timeout passes the TERM on to its command's group.
  if [ -n "$_wine_session_job" ]; then
    wine_session_end "$_wine_session_job"
    _wine_session_job=
  fi
  if [ -n "$_wine_session_server" ]; then
    timeout -k 5 30 wineserver -k >/dev/null 2>&1
    _wine_session_server=
  fi
  # A start that failed or was cut short: its prefix would pass for a made one next time.
  if [ -n "$_wine_session_new_prefix" ]; then
    rm -rf "$_wine_session_new_prefix"
    _wine_session_new_prefix=
  fi
  if [ -n "$_wine_session_xvfb_pid" ]; then
    wine_session_end "$_wine_session_xvfb_pid"
    _wine_session_xvfb_pid=
    # The display is gone with its server: nothing after this may draw on a number that
    # another session can take next.
    unset DISPLAY QUELLAX_WINE_SCREEN
  fi
  return 0
}
