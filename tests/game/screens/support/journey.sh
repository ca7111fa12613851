# The journeys' shared runner, sourced by each journey script: Morvane.exe in a copy of
# the generated game folder under Wine on Xvfb with the debug monitor logging, driven by
# xdotool, with screenshots checked at chosen pixels and the log checked at the end.
#
#   . "$here/support/journey.sh"
#   journey_begin BUILD_DIR ARCH MONITOR_EXE NAME     # game folder, session, monitor, program
#   journey_to_menu ; journey_new_classic_game         # splash to menu, a new game's cockpit
#   (or journey_prepare ...; journey_settings KEY VALUE ...; journey_fixture FILE; journey_start)
#   journey_key space ; journey_wait_log "GSInitProgress" 30
#   journey_click 570 455                             # client coordinates
#   journey_type "A Name" ; journey_pointer 320 474    # typed text, the pointer moved
#   journey_xdotool ARGS...                           # any other xdotool call, bounded
#   journey_wait_screen menu 10                       # a screen by its mark, the live window
#   journey_shot_screen name game-over 10             # grabs until shot name shows the screen
#   journey_shot name ; journey_expect_pixel name X Y RRGGBB [TOLERANCE]
#   journey_shot_until name 10 journey_pixel_is name X Y RRGGBB   # grabs until it holds
#   journey_wait_pixel X Y RRGGBB SECONDS [TOLERANCE]  # the live window, polled
#   journey_wait_still 240x170+200+120 10              # until an animation has ended
#   journey_changed_pixels shot-a shot-b 640x80+0+395 ; journey_setting Volume
#   journey_end_exit 0                                # waits for the exit, checks code and log
#   (or journey_quit_through_pause_menu from a running game)
#   journey_game_over_with_name "A Name" 3            # game over, name entry, main menu
#   journey_enter_name "A Name" 60                    # the name entry's field filled in
#
# Every wait has a bound and fails naming what did not come; calls to the X server (xdotool,
# grabs) are given seconds to answer, so that a hung server fails the journey, not its ctest
# time limit.
#
# Screenshots are PNG files in the game folder's "journey" folder, kept for a look; each
# shot's screen is noted in journey/shots.txt. Every screen the program enters is also
# grabbed once by itself into the "screens" folder (screens/GSNAME.png), so that the
# contact sheet (tools/journey-contact-sheet.sh) has a picture of every screen reached.
set -uo pipefail
journey_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/game-folder.sh"
. "$journey_root/tools/wine-session.sh"

# The game logs in its ANSI code page, so a path with a letter outside ASCII (a tree under
# "/tmp/été") is no UTF-8 in the log: grep in a UTF-8 locale takes the whole log for a
# binary file from there on, prints none of its lines and matches no '.' over that letter.
# The logs are searched as bytes.
journey_grep() { LC_ALL=C grep -a "$@"; }
journey_monitor_pid= journey_game_pid= journey_session= journey_window= journey_watcher_pid=
# Set by journey_prepare; empty until then, so that a journey failing before it (no Wine
# session) ends with its own message.
journey_game= journey_log= journey_build=

# Stops what the journey started. Each of its waits ends once its process has gone, whoever
# reaped it (wine_session_wait): one that outlived its process would hold the journey, and
# the prefix's lock with it, for good.
journey_cleanup() {
  wine_session_finish_cleanup_on_signals
  # A step that a signal cut short (the arena's gunner), in the test command's session too,
  # which goes on after this journey.
  wine_session_end_job
  journey_stop_watcher
  [ -n "$journey_game_pid" ] && kill "$journey_game_pid" 2>/dev/null
  [ -n "$journey_monitor_pid" ] && kill "$journey_monitor_pid" 2>/dev/null
  [ -n "$journey_session" ] && wine_session_stop
}
trap journey_cleanup EXIT
# A Ctrl+C or a TERM fails the journey saying so, not with the message of the step it cut.
wine_session_exit_on_signals journey_fail

journey_fail() {
  echo "FAILED: $*"
  [ -n "$journey_log" ] && [ -f "$journey_log" ] && { echo "--- log"; tail -50 "$journey_log"; }
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed. The time is the clock's, not
# a count of tries: a try that takes long (an X server slow to answer) uses it up too.
journey_wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  while ! "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# xdotool, given $1 seconds to answer: a hung X server holds every client that asks it, and
# the journey would wait on it until its ctest limit, with no word of what it waited for.
# Fails the journey, naming the call, when the time runs out; else xdotool's own result.
journey_xdotool_within() {
  local seconds=$1
  shift
  timeout "$seconds" xdotool "$@"
  local rc=$?
  [ $rc -eq 124 ] && journey_fail "the X server did not answer 'xdotool $*' within $seconds s"
  return $rc
}
journey_xdotool() { journey_xdotool_within 10 "$@"; }

# The windows titled as the pattern $1, one id a line, asked for five seconds at most: 0 when
# one shows, 1 when none does, 2 when the X server did not answer or a window went while
# xdotool looked at it (Xlib's error then ends xdotool with the 1 of "none found").
journey_windows_titled() {
  local out rc
  out=$(timeout 5 xdotool search --name "$1" 2>&1)
  rc=$?
  grep -q "X Error of failed request" <<<"$out" && return 2
  [ $rc -le 1 ] || return 2
  [ $rc -eq 0 ] && grep -E '^[0-9]+$' <<<"$out"
  return $rc
}
# Whether a window titled as the pattern $1 shows, and whether none does: for
# journey_wait_for; neither when the X server gave no clear answer.
journey_window_shows() { journey_windows_titled "$1" >/dev/null; }
journey_window_gone() {
  journey_windows_titled "$1" >/dev/null
  [ $? -eq 1 ]
}
# Sets journey_window to the first window titled as the pattern $1, when one shows.
journey_take_window() { journey_window=$(journey_windows_titled "$1" | head -1) && [ -n "$journey_window" ]; }

journey_begin() {
  journey_prepare "$@"
  journey_start
}

# The game folder and the session of a journey, without starting anything: a journey
# that starts the program more than once (a first start, then a later one) calls
# journey_start itself.
journey_prepare() {
  local build=$1 arch=$2 monitor_exe=$3 name=$4
  journey_wine=wine
  [ "$arch" = win64 ] && journey_wine=/usr/lib/wine/wine64
  # The test command's session when it runs one (it exports the prefix), else one of the
  # journey's own, on the display given or a virtual one.
  if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    journey_session=1
    wine_session_start "$arch" 1024x768x24 ${DISPLAY:+use-existing-display} ||
      journey_fail "no Wine session (wine-session's line above says which step did not come)"
  else
    export WINEARCH=$arch WINEDEBUG=${WINEDEBUG:--all}
  fi
  journey_game="$build/journey-$name"
  journey_log="$journey_game/scrivel.log"
  rm -rf "$journey_game"
  mkdir -p "$journey_game/journey"
  game_folder_programs "$build" "$monitor_exe" "$journey_game"
  case $? in
  1) journey_fail "the program is not built" ;;
  2) journey_fail "no debug monitor" ;;
  esac
  game_folder_content "$build/generated-content" "$journey_game" ||
    journey_fail "no generated content in $build/generated-content (tools/make-content.sh)"
  mkdir -p "$journey_game/savegames"
  journey_build=$build
  game_folder_settings_fixture "$build" "$journey_game" ||
    journey_fail "the settings could not be copied into $journey_game/data"
}

# Copies the content tool's fixture FILE (a path in BUILD_DIR/content-fixtures, such as
# savegames/scoresclassic.dat) into the journey's game folder as DEST (default FILE), holding
# the generated folder's lock shared: the tool replaces the fixtures while it holds it.
#
#   journey_fixture savegames/scoresclassic.dat
journey_fixture() {
  game_folder_while_reading "$journey_build/generated-content" \
    cp "$journey_build/content-fixtures/$1" "$journey_game/${2:-$1}" ||
    journey_fail "no fixture $1 in $journey_build/content-fixtures (tools/make-content.sh)"
}

# Replaces the journey's config.var with the settings given as KEY VALUE pairs (a player
# who has played before has these): the count, then each key and value as a 32-bit
# little-endian length and its characters. Call between journey_prepare and journey_start.
#
#   journey_settings Windowed 1 UnlockedBonus1 1
journey_u32_le() { printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
journey_settings() {
  [ $(($# % 2)) -eq 0 ] || journey_fail "journey_settings takes KEY VALUE pairs"
  local file="$journey_game/data/config.var" text
  {
    printf "$(journey_u32_le $(($# / 2)))"
    for text in "$@"; do
      printf "$(journey_u32_le ${#text})"
      printf '%s' "$text"
    done
  } >"$file"
}

# Starts the debug monitor and the program in the journey's game folder, with a fresh log.
journey_start() {
  rm -f "$journey_log"
  (cd "$journey_game" && exec "$journey_wine" ScrivelMonitor.exe --log scrivel.log) </dev/null >/dev/null 2>&1 &
  journey_monitor_pid=$!
  journey_wait_for 30 journey_window_shows "^Scrivel V2$" || journey_fail "the debug monitor's window did not open within 30 s"
  (cd "$journey_game" && exec "$journey_wine" Morvane.exe) </dev/null >/dev/null 2>&1 &
  journey_game_pid=$!
  journey_wait_for 60 journey_window_shows "^Morvane Dranth$" || journey_fail "no window titled Morvane Dranth within 60 s"
  journey_wait_for 10 journey_take_window "^Morvane Dranth$" ||
    journey_fail "the X server named no window titled Morvane Dranth within 10 s"
  journey_watch_screens &
  journey_watcher_pid=$!
}

# The screen on top of the program's stack, from the last of its log lines "CGameApp:
# entered GSNAME" and "CGameApp: back in GSNAME" (after a screen above it went).
journey_screen() {
  journey_grep -oE "CGameApp: (entered|back in) [A-Za-z0-9_]+" "$journey_log" 2>/dev/null | tail -1 | awk '{print $NF}'
}
# How many times the screen on top has changed so far.
journey_screen_changes() { journey_grep -cE "CGameApp: (entered|back in) " "$journey_log" 2>/dev/null || true; }

# Runs beside the journey while the program runs: each screen the program enters that
# this game folder has no picture of yet is grabbed into screens/GSNAME.png once it has
# stood for 1.5 s (fades and shutters done), and only if no other screen came meanwhile.
journey_watch_screens() {
  local seen=0 changes screen
  mkdir -p "$journey_game/screens"
  while kill -0 "$journey_game_pid" 2>/dev/null; do
    changes=$(journey_screen_changes)
    if [ "$changes" -gt "$seen" ]; then
      seen=$changes
      screen=$(journey_screen)
      if [ -n "$screen" ] && [ ! -f "$journey_game/screens/$screen.png" ]; then
        sleep 1.5
        # A loaded machine can show a screen's first frame late: a black grab is taken
        # again for up to 10 s while the screen stays.
        local grab="$journey_game/screens/.grab.png" tries=20
        while [ "$(journey_screen_changes)" -eq "$seen" ] && journey_import "$grab" &&
          journey_black "$grab" && [ $tries -gt 0 ]; do
          tries=$((tries - 1))
          sleep 0.5
        done
        [ -f "$grab" ] && [ "$(journey_screen_changes)" -eq "$seen" ] && mv "$grab" "$journey_game/screens/$screen.png"
        rm -f "$grab"
        continue
      fi
    fi
    sleep 0.2
  done
}

# The window's client area as the picture file $1. A grab of a window that goes away
# meanwhile (the program ending) can hang, holding the X server for every other client:
# it is given ten seconds.
journey_import() { timeout 10 import -window "$journey_window" "$1" 2>/dev/null; }

# One grab of the window as xwd data in the file $1 (the quicker grab), given ten seconds: a
# grab that does not come ends the journey, naming $2, what it was for.
journey_grab_xwd() {
  timeout 10 xwd -silent -id "$journey_window" >"$1" 2>/dev/null ||
    journey_fail "no grab of the window for $2 within 10 s (xwd)"
}

# Whether the picture file $1 is black all over.
journey_black() { [ "$(convert "$1" -format "%[fx:maxima]" info: 2>/dev/null)" = 0 ]; }

# Ends the screen watcher of a program that has ended or is being stopped.
journey_stop_watcher() {
  [ -n "$journey_watcher_pid" ] || return 0
  wine_session_end "$journey_watcher_pid"
  journey_watcher_pid=
}

# Ends the debug monitor of a journey whose program has ended (journey_end_exit), so that
# the next journey_start opens its own.
journey_stop_monitor() {
  [ -n "$journey_monitor_pid" ] || return 0
  kill "$journey_monitor_pid" 2>/dev/null
  wine_session_wait "$journey_monitor_pid" 10 || journey_fail "the debug monitor did not end within 10 s of being told to"
  journey_monitor_pid=
  journey_wait_for 10 journey_window_gone "^Scrivel V2$" || journey_fail "the debug monitor's window did not close within 10 s"
}

# Waits up to $2 seconds (default 30) for a log line matching $1.
journey_wait_log() {
  journey_wait_for "${2:-30}" journey_grep -q "$1" "$journey_log" || journey_fail "no log line matching '$1'"
}

journey_log_count() { journey_grep -c "$1" "$journey_log" 2>/dev/null || true; }
# Waits up to $3 seconds for at least $2 log lines matching $1.
journey_wait_count() {
  local tries=$(($3 * 10))
  while [ "$(journey_log_count "$1")" -lt "$2" ]; do
    tries=$((tries - 1))
    [ $tries -le 0 ] && journey_fail "fewer than $2 log lines matching '$1'"
    sleep 0.1
  done
}

# The focus to the game's window, waiting until it has it: ten seconds at most. A window
# that refuses --sync's request (an error, not a wait) gets the focus without it.
journey_focus() {
  timeout 10 xdotool windowfocus --sync "$journey_window" 2>/dev/null
  case $? in
  0) ;;
  124) journey_fail "the game's window did not take the focus within 10 s" ;;
  *) journey_xdotool windowfocus "$journey_window" ;;
  esac
}

journey_key() {
  journey_focus
  journey_xdotool key --clearmodifiers "$@"
}

# Types the text $1 into the game's window, a character every 80 ms.
journey_type() {
  journey_focus
  journey_xdotool_within $((${#1} / 10 + 10)) type --delay 80 "$1"
}

# The pointer to client coordinates of the game's window, no click.
journey_pointer() { journey_xdotool mousemove --window "$journey_window" "$1" "$2"; }

# A left click at client coordinates of the game's window.
journey_click() {
  journey_focus
  journey_pointer "$1" "$2"
  sleep 0.3
  journey_xdotool click 1
}

# From the splash screen through the loading to the main menu.
journey_to_menu() {
  journey_wait_log "first state GSSplashScreen" 60
  journey_wait_screen splash 20
  journey_key space
  journey_wait_log "entered GSMENU" 120
  journey_wait_screen menu 10
}

# The hall of fame's column of names.
journey_names_column=240x170+320+160
# From the main menu to the hall of fame, shot as $1 once it shows with its names, and back
# to the menu: the log then holds the hall of fame's entry $2 times and the menu's $3 times.
journey_hall_of_fame_shot() {
  journey_click 370 415 # Hall of Fame
  journey_wait_count "entered GSHighscore" "$2" 10
  journey_shot_screen "$1" hall-of-fame 10
  journey_click 570 455 # Back
  journey_wait_count "entered GSMENU" "$3" 10
  journey_wait_screen menu 10
}

# The menu's Start New Game with the intro skipped: a Classic game, its cockpit entered
# (the shutter still opening, the rover landing).
journey_new_classic_game() {
  journey_click 70 455 # Start New Game
  journey_wait_log "entered GSIntro" 10
  journey_wait_screen intro 20
  journey_click 570 455 # Skip Intro: Classic
  journey_wait_log "entered GSGame" 20
}

# A lost rover's game over (once its log line is there) to the main menu through the name
# entry, with the name $1 typed: shots game-over and enter-name. $2 is the count of main-menu
# entries the log then holds.
journey_game_over_with_name() {
  journey_shot_screen game-over game-over 10
  journey_click 570 455 # Back
  journey_enter_name "$1" 10
  journey_click 570 455 # Back
  journey_wait_count "entered GSMENU" "$2" 10
  journey_wait_screen menu 10
}

# The name entry, which comes within $2 seconds: the name $1 typed into its field, shots
# enter-name-empty and enter-name (the name shows in the field). Leaves it for the caller
# to confirm.
journey_enter_name() {
  journey_wait_log "entered GSEnterName" "$2"
  journey_wait_screen enter-name 10
  journey_shot enter-name-empty
  journey_type "$1"
  journey_shot_until enter-name 10 journey_area_changed enter-name enter-name-empty 470x26+85+222 150
}

# From a screen that Escape pauses: the pause menu's Quit Game back to the main menu, then
# Quit; the program ends with exit code 0 and a clean log.
journey_quit_through_pause_menu() {
  local pauses menus
  pauses=$(journey_log_count "entered GSSubMenu")
  menus=$(journey_log_count "entered GSMENU")
  journey_key Escape
  journey_wait_count "entered GSSubMenu" $((pauses + 1)) 10
  journey_wait_screen pause 10
  journey_click 320 315 # Quit Game
  journey_wait_count "entered GSMENU" $((menus + 1)) 20
  journey_wait_screen menu 10
  journey_click 570 455 # Quit
  journey_end_exit 0
}

# Holds a key down for $2 seconds: the game sees it down for as many frames. One xdotool
# process times both events, so its start-up does not lengthen the hold.
journey_key_hold() {
  journey_focus
  journey_xdotool_within "$(awk -v s="$2" 'BEGIN { printf "%d", s + 10 }')" keydown "$1" sleep "$2" keyup "$1"
}

# The colours RRGGBB of the pixels (X1, Y1) (X2, Y2) ... of one grab of the window, one a
# line: for a journey that polls what the screen shows while the game runs on.
journey_pixels() {
  local format=
  while [ $# -ge 2 ]; do
    format+="%[hex:p{$1,$2}]\n"
    shift 2
  done
  # xwd grabs the window in about half the time import takes; eight bits a channel, or
  # the colours would read RRRRGGGGBBBB.
  timeout 10 xwd -silent -id "$journey_window" 2>/dev/null | convert xwd:- -depth 8 -format "$format" info: 2>/dev/null | cut -c1-6
}

# The window's client area as journey/NAME.png, noted in journey/shots.txt with the
# screen it shows (journey_screen).
journey_shot() {
  journey_grab "$1" || journey_fail "screenshot $1 failed"
  echo "$1 $(journey_screen)" >>"$journey_game/journey/shots.txt"
}
# The window's client area as journey/NAME.png, not noted: for a grab that may be taken again.
journey_grab() { journey_import "$journey_game/journey/$1.png"; }

# The colour RRGGBB of the pixel (X, Y) of shot NAME; empty when it cannot be read.
journey_shot_pixel() {
  convert "$journey_game/journey/$1.png" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6
}

# Whether the colours RRGGBB $1 and $2 differ by at most $3 in every channel.
journey_colour_near() {
  [ ${#1} -eq 6 ] || return 1
  local channel
  for channel in 0 2 4; do
    local a=$((16#${1:$channel:2})) b=$((16#${2:$channel:2}))
    local d=$((a > b ? a - b : b - a))
    [ $d -le "$3" ] || return 1
  done
}

# The pixel (X, Y) of shot NAME is RRGGBB within TOLERANCE (default 24) per channel.
journey_expect_pixel() {
  local name=$1 x=$2 y=$3 want=$4 tolerance=${5:-24}
  local got
  got=$(journey_shot_pixel "$name" "$x" "$y")
  [ ${#got} -eq 6 ] || journey_fail "no pixel ($x, $y) in $name"
  journey_colour_near "$got" "$want" "$tolerance" || journey_fail "$name ($x, $y) is $got, not $want"
}

# Waits up to $4 seconds for the window's pixel (X, Y) to show RRGGBB within TOLERANCE
# ($5, default 24): for what the screen shows once an animation or a slide has ended.
#
#   journey_wait_pixel 540 130 60A771 8        # the info box has appeared
journey_wait_pixel() {
  local x=$1 y=$2 want=$3 seconds=$4 tolerance=${5:-24}
  local deadline=$((SECONDS + seconds)) got=
  while [ $SECONDS -le $deadline ]; do
    got=$(journey_pixels "$x" "$y")
    journey_colour_near "$got" "$want" "$tolerance" && return 0
    sleep 0.1
  done
  journey_fail "the pixel ($x, $y) is $got, not $want after $seconds s"
}

# The screens by their marks (support/screen-marks.txt): what one screen alone draws once
# it is finished, so that a wait for a screen holds on that screen, never on the one before
# it or on a frame of its fade. A screen drawn over another (the pause menu over the
# cockpit) shows both marks: a wait for the one beneath names the one on top as GONE.
journey_screen_marks="$(dirname "${BASH_SOURCE[0]}")/screen-marks.py"
# Whether the picture file $2 (a shot, or "xwd:FILE") shows the screen $1: 0 when it does,
# 1 when its mark misses, 2 when the mark cannot be tested there (no mark of that name, a
# picture that cannot be read), which answers neither way. What missed, or why, on stdout.
journey_picture_shows() { python3 "$journey_screen_marks" holds "$1" "$2"; }
# Whether the picture $1 shows the screen $2 and, given $3, no longer the screen $3; the
# same codes, 2 when either mark cannot be tested.
journey_picture_shows_instead() {
  local said status
  journey_picture_shows "$2" "$1" || return
  [ -n "${3:-}" ] || return 0
  said=$(journey_picture_shows "$3" "$1")
  status=$?
  case $status in
  0) echo "the $3 screen still shows" && return 1 ;;
  1) return 0 ;;
  *) echo "whether the $3 screen has gone cannot be told: $said" && return 2 ;;
  esac
}
# Whether shot NAME shows the screen $2 (and, given $3, no longer the screen $3).
journey_shot_shows() { journey_picture_shows_instead "$journey_game/journey/$1.png" "${@:2}" >/dev/null; }
# Whether shot NAME no longer shows the screen $2: its mark misses there.
journey_shot_gone() {
  journey_picture_shows "$2" "$journey_game/journey/$1.png" >/dev/null
  [ $? -eq 1 ]
}

# Waits up to $2 seconds for the window to show the screen $1 (and, given $3, no longer the
# screen $3). When it does not, fails naming what its mark missed, the last grab kept as
# shot no-NAME.
#
#   journey_wait_screen menu 10
#   journey_wait_screen cockpit 10 pause      # the pause menu closed over it
journey_wait_screen() {
  local name=$1 deadline=$((SECONDS + $2)) grab="$journey_game/screen-grab.xwd" missed
  while :; do
    journey_grab_xwd "$grab" "the $name screen"
    missed=$(journey_picture_shows_instead "xwd:$grab" "$name" "${3:-}") && { rm -f "$grab"; return 0; }
    [ $SECONDS -gt $deadline ] && break
    sleep 0.1
  done
  convert "xwd:$grab" "$journey_game/journey/no-$name.png" 2>/dev/null
  journey_fail "the $name screen did not show within $2 s: $missed"
}
# Waits up to $2 seconds for the screen $1 to go from the window: for its mark to miss. A
# mark that cannot be tested on the grab is no sign of the screen gone; the failure says why.
journey_wait_screen_gone() {
  local name=$1 deadline=$((SECONDS + $2)) grab="$journey_game/screen-grab.xwd" said why
  while :; do
    journey_grab_xwd "$grab" "the $name screen going"
    said=$(journey_picture_shows "$name" "xwd:$grab")
    case $? in
    1) rm -f "$grab" && return 0 ;;
    0) why="still shows" ;;
    *) why="cannot be told gone: $said" ;;
    esac
    [ $SECONDS -gt $deadline ] && break
    sleep 0.1
  done
  convert "xwd:$grab" "$journey_game/journey/still-$name.png" 2>/dev/null
  journey_fail "after $2 s the $name screen $why"
}
# Grabs the window as shot SHOT again and again for up to $3 seconds until it shows the
# screen $2 (and, given $4, no longer the screen $4), then notes the shot. Fails naming what
# the mark missed, keeping the last grab.
#
#   journey_shot_screen game-over game-over 10
journey_shot_screen() {
  local shot=$1 name=$2 seconds=$3 gone=${4:-}
  journey_grab_until "$shot" "$seconds" journey_shot_shows "$shot" "$name" "$gone" && return 0
  journey_shot "$shot"
  journey_fail "shot $shot is not the $name screen after $seconds s: $(journey_picture_shows_instead "$journey_game/journey/$shot.png" "$name" "$gone")"
}

# The pixel (X, Y) of shot NAME is not RRGGBB within TOLERANCE (default 24) per channel:
# something else was drawn there. A pixel that cannot be read fails too.
journey_expect_not_pixel() {
  local name=$1 x=$2 y=$3 unwanted=$4 tolerance=${5:-24}
  local got
  got=$(journey_shot_pixel "$name" "$x" "$y")
  [ ${#got} -eq 6 ] || journey_fail "no pixel ($x, $y) in $name"
  ! journey_colour_near "$got" "$unwanted" "$tolerance" || journey_fail "$name ($x, $y) is $got, too near $unwanted"
}

# How many pixels of the area WxH+X+Y differ between shots $1 and $2 (8% fuzz).
journey_changed_pixels() {
  local changed
  changed=$(compare -metric AE -fuzz 8% -extract "$3" "$journey_game/journey/$1.png" \
    "$journey_game/journey/$2.png" null: 2>&1 | cut -d' ' -f1)
  echo "${changed%.*}"
}

# Grabs the window as shot NAME again and again for up to SECONDS until the command after
# them succeeds on it, then notes the shot: for the result of a click or a key, which a
# loaded machine draws late. Fails, keeping the last grab, when the command never succeeds.
#
#   journey_shot_until help-2 10 journey_area_changed help-2 help-1 480x230+80+140 500
journey_shot_until() {
  journey_grab_until "$@" || { journey_shot "$1"; journey_fail "$1: '${*:3}' did not hold within the wait"; }
}
# The same without failing: false when the command never succeeded (the last grab is kept,
# not noted). For a step that tries again, such as a click the game may ignore.
journey_grab_until() {
  local name=$1 deadline=$((SECONDS + $2))
  shift 2
  while :; do
    journey_grab "$name" && "$@" && break
    [ $SECONDS -gt $deadline ] && return 1
    sleep 0.1
  done
  echo "$name $(journey_screen)" >>"$journey_game/journey/shots.txt"
}

# Tests on a shot, for journey_shot_until and the journey_expect steps: the pixel (X, Y) of
# shot NAME is (or is not) RRGGBB within TOLERANCE (default 24) per channel.
journey_pixel_is() { journey_colour_near "$(journey_shot_pixel "$1" "$2" "$3")" "$4" "${5:-24}"; }
journey_pixel_is_not() {
  local got
  got=$(journey_shot_pixel "$1" "$2" "$3")
  [ ${#got} -eq 6 ] && ! journey_colour_near "$got" "$4" "${5:-24}"
}
# More than LEAST pixels of the area WxH+X+Y differ between shots NAME and REF.
journey_area_changed() {
  local changed
  changed=$(journey_changed_pixels "$2" "$1" "$3")
  [ "${changed:-0}" -gt "$4" ] 2>/dev/null
}
# At most MOST pixels of the area differ between shots NAME and REF.
journey_area_same() {
  local changed
  changed=$(journey_changed_pixels "$2" "$1" "$3")
  [ -n "$changed" ] && [ "$changed" -le "$4" ] 2>/dev/null
}
# How many pixels of the area WxH+X+Y of shot NAME are RRGGBB within FUZZ percent (default 10).
journey_count_colour() {
  convert "$journey_game/journey/$1.png" -crop "$2" +repage -alpha off -fuzz "${4:-10}%" -transparent "#$3" \
    -alpha extract -negate -format "%[fx:round(mean*w*h)]" info: 2>/dev/null
}
# More than LEAST pixels of the area of shot NAME are RRGGBB (FUZZ as above).
journey_has_colour() {
  local count
  count=$(journey_count_colour "$1" "$2" "$3" "${5:-10}")
  [ "${count:-0}" -gt "$4" ] 2>/dev/null
}

# Waits up to $2 seconds until the area WxH+X+Y ($1) of the window stands still: two grabs
# a fifth of a second apart differ in at most 20 pixels. For an animation whose end shows
# nothing else (the frame rate under Wine stretches it).
journey_wait_still() {
  local area=$1 deadline=$((SECONDS + $2)) before="$journey_game/still-before.png" after="$journey_game/still-after.png"
  local changed=
  journey_import "$before"
  while [ $SECONDS -le $deadline ]; do
    sleep 0.2
    journey_import "$after"
    changed=$(compare -metric AE -fuzz 8% -extract "$area" "$before" "$after" null: 2>&1 | cut -d' ' -f1)
    changed=${changed%.*}
    if [ "${changed:-99}" -le 20 ] 2>/dev/null; then
      rm -f "$before" "$after"
      return 0
    fi
    mv "$after" "$before"
  done
  journey_fail "the area $area still moves after $2 s ($changed pixels)"
}

# A settings file (default the game folder's data\config.var) as KEY=VALUE lines, in the
# order stored: a count, then each key and value as a 32-bit little-endian length and its
# bytes, and nothing after the last. A file that is not whole fails, the fault on stderr.
journey_read_settings() {
  python3 - "${1:-$journey_game/data/config.var}" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
def fault(what):
    sys.exit("%s: %s" % (sys.argv[1], what))
def text(at, entry):
    if at + 4 > len(data):
        fault("entry %d of %d ends inside a length" % (entry + 1, count))
    (size,) = struct.unpack_from("<I", data, at)
    if at + 4 + size > len(data):
        fault("entry %d of %d claims %d bytes past the end" % (entry + 1, count, size))
    return data[at + 4:at + 4 + size].decode("latin-1"), at + 4 + size
if len(data) < 4:
    fault("no entry count")
(count,) = struct.unpack_from("<I", data, 0)
at = 4
lines = []
for entry in range(count):
    key, at = text(at, entry)
    value, at = text(at, entry)
    lines.append("%s=%s\n" % (key, value))
if at != len(data):
    fault("%d bytes after the last of its %d entries" % (len(data) - at, count))
sys.stdout.write("".join(lines))
PY
}

# The value of the setting $1 in the game folder's data\config.var as the program last
# wrote it; empty when absent or when the file is not whole.
journey_setting() { journey_read_settings | awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2) }'; }

# A score table's file as "SCORE NAME" lines, best first: six entries, each a 32-bit
# little-endian score, then the name as a length and its bytes, and nothing after the sixth.
# A file that is not whole fails, the fault on stderr.
journey_read_scores() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 0
lines = []
for entry in range(6):
    if at + 8 > len(data):
        sys.exit("%s: entry %d of 6 is cut short" % (sys.argv[1], entry + 1))
    score, size = struct.unpack_from("<iI", data, at)
    if at + 8 + size > len(data):
        sys.exit("%s: entry %d's name claims %d bytes past the end" % (sys.argv[1], entry + 1, size))
    lines.append("%d %s\n" % (score, data[at + 8:at + 8 + size].decode("latin-1")))
    at += 8 + size
if at != len(data):
    sys.exit("%s: %d bytes after the sixth entry" % (sys.argv[1], len(data) - at))
sys.stdout.write("".join(lines))
PY
}

# The rank (1 to 6) and the score of the first entry named $2 in the score table's file $1,
# as "RANK SCORE"; empty when no entry has that name or the file is not whole.
journey_score_entry() {
  journey_read_scores "$1" | awk -v name="$2" '{ score = $1; sub(/^[^ ]* /, "") } $0 == name { print NR " " score; exit }'
}

# Waits for the program to end, then checks its exit code and the log.
journey_end_exit() {
  wine_session_wait "$journey_game_pid" 30 || journey_fail "the program did not end within 30 s"
  local rc=$wine_session_status
  journey_game_pid=
  journey_stop_watcher
  [ -n "$rc" ] || journey_fail "the program's exit code is not known: bash reaped it without noting it"
  [ "$rc" -eq "${1:-0}" ] || journey_fail "exit code $rc"
  sleep 0.5
  journey_grep -q "\[Error\]" "$journey_log" && journey_fail "the log holds an error line"
  journey_grep -q "not found" "$journey_log" && journey_fail "the log names something not found"
  return 0
}
