# Sourced by the scripts that run Windows programs: starts what they need and stops
# only what it started.
#   wine_session_start win32|win64 [WIDTHxHEIGHTxDEPTH] [use-existing-display] [PREFIX-NAME]
#   wine_session_stop
# Exports DISPLAY, WINEPREFIX, WINEARCH, WINEDEBUG and QUELLAX_WINE_SCREEN (the screen of
# the display it started, empty on an existing one). The prefix is build/PREFIX-NAME,
# build/wineprefix-ARCH by default; a new named prefix starts as a copy of the default one.

_wine_session_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
_wine_session_xvfb_pid=
_wine_session_server=

wine_session_start() {
  local arch=$1 screen=${2:-1024x768x24} use_existing=${3:-} prefix_name=${4:-wineprefix-$1}
  export WINEARCH=$arch
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEPREFIX=$_wine_session_root/build/$prefix_name
  local default_prefix=$_wine_session_root/build/wineprefix-$arch
  if [ "$WINEPREFIX" != "$default_prefix" ] && [ ! -e "$WINEPREFIX" ] && [ -f "$default_prefix/system.reg" ]; then
    cp -a "$default_prefix" "$WINEPREFIX"
  fi
  _wine_session_wine=wine
  [ "$arch" = win64 ] && _wine_session_wine=/usr/lib/wine/wine64

  if [ -n "$use_existing" ] && [ -n "${DISPLAY:-}" ]; then
    export QUELLAX_WINE_SCREEN=
  else
    local n=91
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
    _wine_session_xvfb_pid=$!
    export DISPLAY=":$n"
    export QUELLAX_WINE_SCREEN=$screen
    local tries=0
    while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $tries -lt 100 ]; do sleep 0.05; tries=$((tries + 1)); done
  fi

  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: initialising the prefix $WINEPREFIX"
    "$_wine_session_wine" wineboot -i >/dev/null 2>&1 || true
    wineserver -w 2>/dev/null || true
  fi
  # A persistent server makes each test executable start in milliseconds. Its output
  # goes to a file: it inherits stdout and would otherwise hold the pipe open.
  wineserver -p >"$WINEPREFIX/wineserver.log" 2>&1 && _wine_session_server=1
  # The first program also starts Wine's own services, which inherit its output; start
  # them here with the output in the log, so that no test runner waits on their pipes.
  "$_wine_session_wine" cmd.exe /c exit >>"$WINEPREFIX/wineserver.log" 2>&1 </dev/null || true
}

wine_session_stop() {
  if [ -n "$_wine_session_server" ]; then
    wineserver -k >/dev/null 2>&1 || true
    _wine_session_server=
  fi
  if [ -n "$_wine_session_xvfb_pid" ]; then
    kill "$_wine_session_xvfb_pid" 2>/dev/null || true
    wait "$_wine_session_xvfb_pid" 2>/dev/null || true
    _wine_session_xvfb_pid=
  fi
}
