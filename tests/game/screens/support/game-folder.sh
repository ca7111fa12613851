# The game folders made from a build: a test's, made afresh for one run, and a player's,
# kept from game to game. Sourced by the journeys, the start tests and tools/play.sh.
#
# The generated content lives in a folder of its own that nobody plays in
# (BUILD_DIR/generated-content, tools/make-content.sh): the content tool's output alone,
# with the list of what it wrote in .content-files and the hash of its sources in
# .content-stamp. Every game folder is given exactly the files of that list, never what
# else lies in the folder, so that nothing a game, a benchmark or a test left there (when
# someone ran one from it) reaches another game folder.

# The programs of a game folder: Morvane.exe, its plug-ins and the debug monitor. They are
# hard links to the build's own where the file system allows (a copy where it does not):
# nothing writes to them, the linker replaces rather than rewrites them, and a copy for
# every journey took more than a gigabyte. A game folder that is the build folder itself
# already has them.
#
#   game_folder_programs BUILD_DIR MONITOR_EXE GAME_DIR
# Returns 1 when the program or a plug-in is missing, 2 when the monitor is.
game_folder_link() { [ "$1" -ef "$2" ] || ln -f "$1" "$2" 2>/dev/null || cp "$1" "$2"; }
game_folder_programs() {
  local build=$1 monitor=$2 game=$3 file
  for file in "$build/Morvane.exe" "$build"/{Lumavex,Tactor,Keymire,Sonavel,Melodrin}.dll; do
    game_folder_link "$file" "$game/${file##*/}" || return 1
  done
  game_folder_link "$monitor" "$game/ScrivelMonitor.exe" || return 2
}

game_folder_project="morvane dranth.assetproject"
# A generation (tools/make-content.sh) holds the lock CONTENT.lock alone while it replaces
# the folder, a copy holds it shared while it reads: a play command and a test command, or
# two test runs, may use one build at once. Either waits this long for the other.
game_folder_lock_seconds=600

# Takes the lock open on descriptor 9, "-s" shared or "-x" alone, waiting at most
# game_folder_lock_seconds. A wait is a job of its own that the shell waits for, so that a
# signal ends the script at once; the lock belongs to the open file, which the shell
# keeps until it closes descriptor 9.
#   { game_folder_lock -s LOCK_FILE || return 1; ...; } 9>LOCK_FILE
game_folder_lock() {
  flock "$1" -n 9 && return 0
  echo "game-folder: waiting up to $game_folder_lock_seconds s for the lock $2" >&2
  flock "$1" -w "$game_folder_lock_seconds" 9 &
  wait $! && return 0
  echo "game-folder: the lock $2 was still held after $game_folder_lock_seconds s" >&2
  return 1
}

# Runs COMMAND CONTENT ARGS... holding CONTENT's lock shared: a generation does not replace
# the folder while the command reads it.
game_folder_reading() {
  local content=$2
  {
    game_folder_lock -s "$content.lock" || return 1
    "$@"
  } 9>"$content.lock"
}
# Runs COMMAND ARGS... holding CONTENT's lock shared, for any other reader of CONTENT or of
# the fixtures the tool writes beside it (BUILD_DIR/content-fixtures) under the same lock.
# The command does not get the lock's descriptor: a server it leaves running would keep the
# lock held for nobody.
#
#   game_folder_while_reading CONTENT COMMAND [ARGS...]
game_folder_while_reading() { game_folder_reading _game_folder_run "$@"; }
_game_folder_run() {
  shift
  "$@" 9>&-
}

# The settings a test's game folder GAME_DIR starts with, as data/config.var: the content
# tool's fixture in BUILD_DIR/content-fixtures when it wrote one, else the tests' own
# windowed settings; read holding the generated folder's lock, under which the tool
# replaces the fixtures.
#
#   game_folder_settings_fixture BUILD_DIR GAME_DIR
game_folder_settings_fixture() { game_folder_while_reading "$1/generated-content" _game_folder_copy_settings "$@"; }
_game_folder_copy_settings() {
  local fixture="$1/content-fixtures/data/config.var"
  [ -f "$fixture" ] || fixture="$(dirname "${BASH_SOURCE[0]}")/../../../data/game/windowed-config.var"
  cp "$fixture" "$2/data/config.var"
}

# Whether a path of a game folder names a file the game itself writes while it runs: the
# settings, the score tables and saved games, the mesh caches, the screenshots and the log.
# The content tool writes none of them; no copy overwrites one, and of them a refresh
# removes only the mesh caches.
game_folder_written_by_game() {
  case $1 in
  data/config.var | data/*.tmp | data/*.t3d | savegames/?* | shot*.tga | scrivel.log) return 0 ;;
  *) return 1 ;;
  esac
}

# Writes CONTENT/.content-files, the list of what CONTENT holds: one path a line, relative
# to CONTENT, each folder ending in "/" before the files in it. For a folder the content
# tool has just made afresh, that is exactly what the tool wrote.
#
#   game_folder_list_content CONTENT
game_folder_list_content() {
  local content=$1 list
  list=$(game_folder_holds "$content") &&
    printf '%s\n' "$list" >"$content/.content-files.part" && mv -f "$content/.content-files.part" "$content/.content-files"
}
# What FOLDER holds as its list names it, the list and the stamp left out: one path a line,
# relative to FOLDER, each folder ending in "/", in C order.
game_folder_holds() {
  (cd "$1" && find . -mindepth 1 ! -name '.content-*' \( -type d -printf '%P/\n' -o -printf '%P\n' \)) | LC_ALL=C sort
  [ "${PIPESTATUS[0]}" -eq 0 ]
}

# The generated content of CONTENT copied into GAME_DIR: the files of its list and nothing
# else. Copied, not linked: the game writes into its folders. The asset project, which marks
# a folder that has the content, goes in last and whole: a copy cut short by a signal or a
# full disk leaves a folder without it, which the next copy fills again.
#
#   game_folder_content CONTENT GAME_DIR
# Returns 1 when CONTENT holds no generated content (tools/make-content.sh) or the copy
# failed.
game_folder_content() { game_folder_reading game_folder_copy_listed "$@"; }
game_folder_copy_listed() {
  local content=$1 game=$2 entry status=0
  [ -f "$content/.content-files" ] && [ -f "$content/$game_folder_project" ] || {
    echo "game-folder: no generated content in $content (tools/make-content.sh)" >&2
    return 1
  }
  while IFS= read -r entry; do
    if game_folder_written_by_game "$entry"; then
      echo "game-folder: $content lists $entry, a file the game writes; it is not copied" >&2
      continue
    fi
    case $entry in
    "$game_folder_project") ;;
    */) mkdir -p "$game/$entry" || status=1 ;;
    *) cp "$content/$entry" "$game/$entry" || status=1 ;;
    esac
  done <"$content/.content-files"
  [ $status -eq 0 ] || return 1
  cp "$content/$game_folder_project" "$game/$game_folder_project.part" &&
    mv -f "$game/$game_folder_project.part" "$game/$game_folder_project" || {
    rm -f "$game/$game_folder_project.part"
    return 1
  }
}

# The new player's folder NEW made with a player's files of the folder OLD (the settings,
# the score tables and saved games, the screenshots) copied into it: the play command played
# from the build folder itself before, and a player who played there goes on with the same
# games. NEW is made as NEW.part and put in place only once every file is carried, so that a
# carry-over cut short (a signal, a full disk, a copy that failed) leaves no NEW and the next
# one carries everything again, rather than the game starting in a folder without them and
# writing new score tables of its own. Says what it carried over, if anything.
#
#   game_folder_carry_over OLD NEW
# Returns 1 when a file could not be copied or NEW could not be put in place (no NEW then).
game_folder_carry_over() {
  local old=$1 new=$2 part="$2.part" file count=0
  # A part folder left by a carry-over cut short holds copies alone: it is made afresh.
  rm -rf "$part" && mkdir -p "$part/data" "$part/savegames" || return 1
  for file in "$old/data/config.var" "$old"/savegames/* "$old"/shot*.tga; do
    [ -f "$file" ] || continue
    if ! cp -p "$file" "$part/${file#"$old"/}"; then
      rm -rf "$part"
      echo "game-folder: $file could not be carried over; $new was not made, and the next carry-over takes every file again" >&2
      return 1
    fi
    count=$((count + 1))
  done
  mv -T "$part" "$new" || { rm -rf "$part"; return 1; }
  [ $count -eq 0 ] || echo "game-folder: $count of the player's files (settings, scores, saved games, screenshots) carried over from $old into $new"
}

# A player's game folder brought up to the generated content of CONTENT whenever that
# changed since the folder last had it (the stamps differ), never touching what the game
# wrote there: the settings, the score tables and saved games, the screenshots and the log
# stay byte for byte. The content files are copied over the older ones and those the older
# content had and this one lacks are removed; so are the mesh caches, built from the older
# Dranths (the next start builds them again). The stamp goes in last: a refresh cut short
# is done again by the next one.
#
#   game_folder_refresh CONTENT GAME_DIR
# Returns 1 when CONTENT holds no generated content or the refresh failed.
game_folder_refresh() { game_folder_reading game_folder_refresh_locked "$@"; }
game_folder_refresh_locked() {
  local content=$1 game=$2 entry
  [ -f "$content/.content-stamp" ] || {
    echo "game-folder: no generated content in $content (tools/make-content.sh)" >&2
    return 1
  }
  if [ -f "$game/$game_folder_project" ] && cmp -s "$content/.content-stamp" "$game/.content-stamp"; then
    return 0
  fi
  rm -f "$game/.content-stamp" || return 1
  if [ -f "$game/.content-files" ]; then
    while IFS= read -r entry; do
      case $entry in */ | "") continue ;; esac
      game_folder_written_by_game "$entry" && continue
      grep -qxF -- "$entry" "$content/.content-files" || rm -f "$game/$entry"
    done <"$game/.content-files"
  fi
  rm -f "$game"/data/*.t3d || return 1
  game_folder_copy_listed "$content" "$game" || return 1
  cp "$content/.content-files" "$game/.content-files" &&
    cp "$content/.content-stamp" "$game/.content-stamp.part" &&
    mv -f "$game/.content-stamp.part" "$game/.content-stamp"
}
