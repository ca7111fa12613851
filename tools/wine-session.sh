# Sourced by the scripts that run Windows programs: starts what they need and stops
# only what it started.
#   wine_session_start win32|win64 [WIDTHxHEIGHTxDEPTH] [use-existing-display] [PREFIX-NAME] [wineboot]
#   wine_session_display_start WIDTHxHEIGHTxDEPTH   (only the virtual display)
#   wine_session_stop
#   wine_session_wait PID [SECONDS]   (a process the caller started, waited for five
#                                     seconds or SECONDS; its exit status in
#                                     wine_session_status)
#   wine_session_end PID [SECONDS]   (a process the caller started, given five seconds or
#                                     SECONDS to end)
#   wine_session_end_job             (the command a signal cut wine_session_timeout short on)
#   wine_session_timeout TIMEOUT-ARGS...   (timeout's arguments; see below)
#   wine_session_finish_cleanup_on_signals (first in an exit trap; see below)
#   wine_session_exit_on_signals [COMMAND...]   (a Ctrl+C, a TERM or a hang-up ends the
#                                    script at once, saying so; see below)
#   wine_session_window_named PATTERN SECONDS   (a window's id, asked until it shows)
#   wine_session_record_write FILE / wine_session_record_read FILE NAME
#                                    (the session's display, prefix and screen in a file)
# Exports DISPLAY, WINEPREFIX, WINEARCH, WINEDEBUG and QUELLAX_WINE_SCREEN (the screen of
# the display it started, empty on an existing one). The prefix is build/PREFIX-NAME,
# build/wineprefix-ARCH by default; a new named prefix starts as a copy of the default one,
# or, with "wineboot", is made by wineboot as a new player's is. Either way it is made under
# a name of its own (PREFIX.part) and put in place only when whole. Every prefix but a
# player's (wineboot's) has Wine's crash dialog turned off.
#
# A prefix is one session's at a time: two sessions in one prefix share one wineserver and
# one window list, so one's stop ("wineserver -k") ends the other's programs and each one's
# programs log to the other's "Scrivel V2" window. A session holds the lock PREFIX.lock
# from its start to its stop; a second one waits for it, at most QUELLAX_WINE_PREFIX_WAIT
# seconds (600 unless given), then fails naming the holder. A start whose lock's holder
# cannot say it holds the lock (its ready file in a full TMPDIR) fails at once, saying why.
#
# Every step is given a time: a start that fails or does not come in time says which step
# it was on stderr, stops what it had started and returns 1.

_wine_session_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
_wine_session_xvfb_pid=
_wine_session_server=
_wine_session_new_prefix=
_wine_session_job=
_wine_session_lock_job=
_wine_session_lock_holder=

# A virtual display answers within seconds even on a loaded machine; a display number that
# another session took between the look for a free one and the server's start is given up
# for the next one this many times.
_wine_session_display_seconds=10
_wine_session_display_tries=5
# A new prefix takes 10-20 s to make; Wine's services take a few seconds to start.
_wine_session_wineboot_seconds=180
_wine_session_wine_seconds=60
# A prefix of a few hundred megabytes copies in seconds.
_wine_session_copy_seconds=300
# Another session's whole run, a game played or a test program's, is what a prefix's lock
# may be held for; the ctest entries' own limits are shorter.
_wine_session_lock_seconds=${QUELLAX_WINE_PREFIX_WAIT:-600}

_wine_session_fail() {
  echo "wine-session: $*" >&2
  wine_session_stop
  return 1
}

# Waits up to five seconds (or $2) for the process $1, which this shell started, to end;
# 1 when it still runs then. Its exit status is left in wine_session_status, empty where
# bash lost it. Every wait for a process that may already have ended goes through here:
# where a signal cuts a wait of this shell's short just as a child ends (a Ctrl+C or a TERM
# to the whole process group ends both), bash may reap the child without noting so, and
# goes on counting it as running. The wait builtin would then wait for any other child to
# end, for the prefix lock's holder never, since that waits for this shell to end. So the
# process is watched until it has gone, and then only one whose end bash noted is waited
# for, which returns at once.
wine_session_wait() {
  local pid=$1 tries=0 limit=$((${2:-5} * 10))
  wine_session_status=
  while kill -0 "$pid" 2>/dev/null; do
    [ $tries -lt $limit ] || return 1
    sleep 0.1
    tries=$((tries + 1))
  done
  case " $(jobs -rp | tr '\n' ' ') " in
  *" $pid "*) ;; # gone, and lost
  *)
    wait "$pid" 2>/dev/null
    wine_session_status=$?
    ;;
  esac
  return 0
}

# Ends a process this shell started, given five seconds (or $2) before it is killed: a wait
# on one that ignores the request would hold the caller forever. 1 when it had to be killed;
# its exit status is in wine_session_status (wine_session_wait).
wine_session_end() {
  kill "$1" 2>/dev/null
  wine_session_wait "$1" "${2:-5}" && return 0
  kill -KILL "$1" 2>/dev/null
  # Seconds, not forever: a process in the middle of a system call that does not return
  # (a hung file system) ends only once it returns.
  wine_session_wait "$1" 5
  return 1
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

# Ends the command that wine_session_timeout was running when a signal cut the wait on it
# short: timeout passes the TERM on to its command's group. A script that uses another's
# session (the test command's) calls it in its cleanup; wine_session_stop calls it too.
wine_session_end_job() {
  [ -n "$_wine_session_job" ] || return 0
  wine_session_end "$_wine_session_job"
  _wine_session_job=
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
  err=$(mktemp) || { echo "wine-session: no file for the virtual display's messages could be made in ${TMPDIR:-/tmp}" >&2; return 1; }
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
    wine_session_wait "$pid"
    lock=$(_wine_session_lock_pid "$n")
    # Another session's server took this number meanwhile: its lock's holder is alive, or
    # was when this server found the lock ("Server is already active"), though it may
    # have ended since and taken its lock with it.
    if grep -q "Server is already active" "$err" ||
      { [ -n "$lock" ] && [ "$lock" != "$pid" ] && kill -0 "$lock" 2>/dev/null; }; then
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

# Prints the first window titled as the pattern $1 on $DISPLAY, asked again until one
# shows, for $2 seconds at most; 1 when none did. One search is not enough: a window that
# goes while xdotool looks at it ends the search with Xlib's error and no answer.
wine_session_window_named() {
  local deadline=$((SECONDS + $2)) window
  until window=$(timeout -k 1 5 xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$window" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
  echo "$window"
}

# A Ctrl+C, a TERM or a hang-up ends the script at whatever step, saying that it was
# interrupted: COMMAND... runs with the words "interrupted by SIGINT" (or SIGTERM, SIGHUP)
# added, a script's own failure report, and the script then exits with the signal's status
# (130, 143, 129) unless COMMAND exited first. Either way the script's exit trap stops what
# it started. Without it, a script whose step runs under timeout, in a process group of its
# own that a terminal's interrupt does not reach, goes on once the step ends, and fails
# with that step's message instead: the game and the display went with the interrupt, so
# the step failed. A step run by wine_session_timeout (or any job the script waits on) is
# cut short at once, the others when they end.
_wine_session_signal_command=()
wine_session_exit_on_signals() {
  _wine_session_signal_command=("$@")
  trap '_wine_session_exit_on_signal INT 130' INT
  trap '_wine_session_exit_on_signal TERM 143' TERM
  trap '_wine_session_exit_on_signal HUP 129' HUP
}
_wine_session_exit_on_signal() {
  [ ${#_wine_session_signal_command[@]} -gt 0 ] && "${_wine_session_signal_command[@]}" "interrupted by SIG$1"
  exit "$2"
}

# For the first line of a script's exit trap: a signal that comes during the cleanup (a
# second Ctrl+C, a TERM, the terminal closing) is noted and the cleanup goes on, so that
# it never leaves a display, a server or a monitor running. A handler, not an ignore: an
# ignored signal stays ignored in every program the cleanup starts.
wine_session_finish_cleanup_on_signals() {
  trap 'echo "stopping what was started first; this takes up to a minute" >&2' INT TERM HUP
}

# Takes the lock of the prefix $1 for this session, waiting for another session that holds
# it. The lock is held by a process of its own, flock(1) over a command that only watches
# this shell: a descriptor of the shell's would pass to every program the session starts,
# and a server or a display left running would keep the prefix locked for nobody. The
# holder has a session of its own, so that a Ctrl+C reaches this shell's cleanup first and
# the lock goes only once the stop is done; a shell killed outright frees it within a second.
# A holder that cannot write its ready file (a full disk) ends at once, freeing the lock,
# and the wait has a bound of its own besides flock's, so that nothing makes it endless.
_wine_session_lock() {
  local lock=$1.lock ready owner=$BASHPID polls=0 holder status deadline said
  ready=$(mktemp) || { echo "wine-session: no file for the lock of the prefix $1 could be made in ${TMPDIR:-/tmp}" >&2; return 1; }
  setsid -w flock -o -w "$_wine_session_lock_seconds" "$lock" bash -c '
    trap "" INT HUP
    printf "%s\n" "$3" >"$4"
    echo "$$" >"$1" || exit 3
    while kill -0 "$2" 2>/dev/null; do sleep 1; done' \
    _ "$ready" "$owner" "process $owner ($(tr '\0' ' ' <"/proc/$owner/cmdline" 2>/dev/null))" "$lock" \
    </dev/null >/dev/null 2>&1 &
  _wine_session_lock_job=$!
  deadline=$((SECONDS + _wine_session_lock_seconds + 10))
  until [ -s "$ready" ]; do
    if ! kill -0 "$_wine_session_lock_job" 2>/dev/null; then
      wine_session_wait "$_wine_session_lock_job"
      status=$wine_session_status
      _wine_session_lock_job=
      holder=$(head -c 300 "$lock" 2>/dev/null)
      case $status in
      1) echo "wine-session: the prefix $1 is still in use after $_wine_session_lock_seconds s, by ${holder:-another session}" >&2 ;;
      3)
        # The system's own words for why, from the same write.
        said=$({ echo "$owner" >"$ready"; } 2>&1)
        echo "wine-session: the lock of the prefix $1 was let go: its holder could not write its ready file $ready${said:+ (${said##*: })}" >&2
        ;;
      *) echo "wine-session: the lock $lock of the prefix $1 could not be taken: flock ended${status:+ with status $status}" >&2 ;;
      esac
      rm -f "$ready"
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      # The holder leads a process group of its own: its command goes with it.
      kill -- "-$_wine_session_lock_job" 2>/dev/null
      wine_session_end "$_wine_session_lock_job"
      _wine_session_lock_job=
      rm -f "$ready"
      echo "wine-session: the holder of the lock $lock took neither the lock nor its end within $((_wine_session_lock_seconds + 10)) s; it was ended" >&2
      return 1
    fi
    # Said once the holder has had a second to take a free lock.
    if [ $((polls += 1)) -eq 10 ]; then
      holder=$(head -c 300 "$lock" 2>/dev/null)
      echo "wine-session: waiting up to $_wine_session_lock_seconds s for the prefix $1, in use by ${holder:-another session}" >&2
    fi
    sleep 0.1
  done
  _wine_session_lock_holder=$(cat "$ready")
  rm -f "$ready"
}

_wine_session_unlock() {
  [ -n "$_wine_session_lock_job" ] || return 0
  # The watcher first: flock frees the lock as its command ends.
  [ -n "$_wine_session_lock_holder" ] && kill "$_wine_session_lock_holder" 2>/dev/null
  wine_session_end "$_wine_session_lock_job"
  _wine_session_lock_job= _wine_session_lock_holder=
}

# Turns Wine's crash dialog off in the prefix $WINEPREFIX where its registry does not have it
# so yet (a prefix made without it): a program that crashes in a test prefix prints its
# backtrace and ends, instead of waiting on the dialog until its time limit. A player's
# prefix keeps the dialog. The registry on disk is the server's last save, which it writes
# whole and renames into place, so a copy made from the prefix meanwhile reads either save;
# one without the value gets it at its own first session.
_wine_session_crash_dialog_off() {
  grep -qsx '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" && return 0
  wine_session_timeout -k 5 "$_wine_session_wine_seconds" "$_wine_session_wine" reg add 'HKCU\Software\Wine\WineDbg' \
    /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null ||
    { _wine_session_fail "Wine's crash dialog could not be turned off in $WINEPREFIX"; return 1; }
}

# Makes the prefix $WINEPREFIX, a copy of $1 or, without $1, by wineboot, under the name
# $WINEPREFIX.part, which is put in place only once whole: a copy or a wineboot cut short
# by a signal or a full disk leaves nothing that a later session takes for a prefix. $2 is
# wine_session_start's "wineboot" for a prefix made as a new player's is.
_wine_session_make_prefix() {
  local from=${1:-} made_by=${2:-} prefix=$WINEPREFIX part=$WINEPREFIX.part said status
  # What a session cut short before this one left; no other session can be making it, as
  # this one holds the prefix's lock.
  rm -rf "$prefix" "$part"
  _wine_session_new_prefix=$part
  if [ -n "$from" ]; then
    said=$(mktemp) || { _wine_session_fail "no temporary file for the copy of $from"; return 1; }
    wine_session_timeout -k 5 "$_wine_session_copy_seconds" cp -a "$from" "$part" 2>"$said"
    status=$?
    if [ $status -ne 0 ]; then
      _wine_session_timed_out $status && echo "cp did not end within $_wine_session_copy_seconds s" >>"$said"
      _wine_session_fail "the prefix $from could not be copied to $prefix: $(tail -c 300 "$said")"
      rm -f "$said"
      return 1
    fi
    rm -f "$said"
  else
    echo "wine: initialising the prefix $prefix"
    mkdir -p "$part" || { _wine_session_fail "the folder $part cannot be made"; return 1; }
    export WINEPREFIX=$part
    # The server wineboot starts is this session's until it has saved the new registry.
    _wine_session_server=1
    wine_session_timeout -k 5 "$_wine_session_wineboot_seconds" "$_wine_session_wine" wineboot -i >/dev/null 2>&1
    _wine_session_timed_out $? && { _wine_session_fail "wineboot did not initialise the prefix $prefix within $_wine_session_wineboot_seconds s"; return 1; }
    # Set before the server has saved the registry, which a copy reads from disk: the
    # prefixes copied from this one have it too.
    if [ "$made_by" != wineboot ]; then _wine_session_crash_dialog_off || return 1; fi
    wine_session_timeout -k 5 "$_wine_session_wine_seconds" wineserver -w 2>/dev/null
    _wine_session_timed_out $? && { _wine_session_fail "the programs wineboot started in $prefix did not end within $_wine_session_wine_seconds s"; return 1; }
    _wine_session_server=
    [ -f "$part/system.reg" ] || { _wine_session_fail "wineboot made no registry in $prefix"; return 1; }
    export WINEPREFIX=$prefix
  fi
  mv -T "$part" "$prefix" || { _wine_session_fail "the new prefix $part could not be renamed to $prefix"; return 1; }
  _wine_session_new_prefix=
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
  mkdir -p "$_wine_session_root/build"
  _wine_session_lock "$WINEPREFIX" || { _wine_session_fail "no session in the prefix $WINEPREFIX"; return 1; }
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    local default_prefix=$_wine_session_root/build/wineprefix-$arch from=
    # The default prefix is read, never written, by a copy: its own session may be running.
    [ "$made_by" != wineboot ] && [ "$WINEPREFIX" != "$default_prefix" ] && [ -f "$default_prefix/system.reg" ] && from=$default_prefix
    _wine_session_make_prefix "$from" "$made_by" || return 1
  fi
  # A persistent server makes each test executable start in milliseconds. Its output
  # goes to a file: it inherits stdout and would otherwise hold the pipe open.
  wine_session_timeout -k 5 30 wineserver -p >"$WINEPREFIX/wineserver.log" 2>&1 && _wine_session_server=1
  # The first program also starts Wine's own services, which inherit its output; start
  # them here with the output in the log, so that no test runner waits on their pipes.
  wine_session_timeout -k 5 "$_wine_session_wine_seconds" "$_wine_session_wine" cmd.exe /c exit >>"$WINEPREFIX/wineserver.log" 2>&1 </dev/null
  _wine_session_timed_out $? && { _wine_session_fail "Wine's services in $WINEPREFIX did not start within $_wine_session_wine_seconds s"; return 1; }
  if [ "$made_by" != wineboot ]; then _wine_session_crash_dialog_off || return 1; fi
  return 0
}

wine_session_stop() {
  # A step that a signal cut short.
  wine_session_end_job
  if [ -n "$_wine_session_server" ]; then
    timeout -k 5 30 wineserver -k >/dev/null 2>&1
    _wine_session_server=
  fi
  # A prefix whose making was cut short.
  if [ -n "$_wine_session_new_prefix" ]; then
    rm -rf "$_wine_session_new_prefix"
    _wine_session_new_prefix=
  fi
  # The prefix is free once nothing of this session runs in it.
  _wine_session_unlock
  if [ -n "$_wine_session_xvfb_pid" ]; then
    wine_session_end "$_wine_session_xvfb_pid"
    _wine_session_xvfb_pid=
    # The display is gone with its server: nothing after this may draw on a number that
    # another session can take next.
    unset DISPLAY QUELLAX_WINE_SCREEN
  fi
  return 0
}

# The session's display, prefix and screen in FILE, for another script to take up: each
# field ends with a zero byte, the one character no path holds, and the file is in place
# only once whole.
wine_session_record_write() {
  printf '%s\0' "$DISPLAY" "$WINEPREFIX" "${QUELLAX_WINE_SCREEN:-}" >"$1.part" && mv "$1.part" "$1"
}

# Reads FILE as wine_session_record_write wrote it into the variables NAME_DISPLAY,
# NAME_PREFIX and NAME_SCREEN; 1 when it holds no whole record.
#   wine_session_record_read FILE NAME
wine_session_record_read() {
  local display prefix screen
  { IFS= read -r -d '' display && IFS= read -r -d '' prefix && IFS= read -r -d '' screen; } <"$1" 2>/dev/null || return 1
  printf -v "$2_DISPLAY" '%s' "$display"
  printf -v "$2_PREFIX" '%s' "$prefix"
  printf -v "$2_SCREEN" '%s' "$screen"
}
