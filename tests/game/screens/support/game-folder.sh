# The programs of a game folder made for one test: Morvane.exe, its plug-ins and the debug
# monitor. They are hard links to the build's own where the file system allows (a copy where
# it does not): nothing writes to them, the linker replaces rather than rewrites them, and a
# copy for every journey took more than a gigabyte.
#
#   game_folder_programs BUILD_DIR MONITOR_EXE GAME_DIR
# Returns 1 when the program or a plug-in is missing, 2 when the monitor is.
game_folder_link() { ln -f "$1" "$2" 2>/dev/null || cp "$1" "$2"; }
game_folder_programs() {
  local build=$1 monitor=$2 game=$3 file
  for file in "$build/Morvane.exe" "$build"/{Lumavex,Tactor,Keymire,Sonavel,Melodrin}.dll; do
    game_folder_link "$file" "$game/${file##*/}" || return 1
  done
  game_folder_link "$monitor" "$game/ScrivelMonitor.exe" || return 2
}

# The generated content of BUILD_DIR copied into GAME_DIR: the asset project and the folders
# beside it. Copied, not linked: the game writes into them. The asset project, which marks a
# folder that has the content (tools/play.sh), goes in last and whole: a copy cut short by a
# signal or a full disk leaves a folder without it, which the next copy fills again. With
# "new-player", the build's settings and saves (the tests') go before the asset project
# comes, so that a folder marked whole never carries them.
#
#   game_folder_content BUILD_DIR GAME_DIR [new-player]
# Returns 1 when BUILD_DIR holds no generated content (tools/make-content.sh).
game_folder_content() {
  local build=$1 game=$2 new_player=${3:-} folder project="morvane dranth.assetproject"
  [ -f "$build/$project" ] || return 1
  for folder in data images sounds fonts meshes savegames; do
    if [ -d "$build/$folder" ]; then cp -r "$build/$folder" "$game/" || return 1; fi
  done
  if [ "$new_player" = new-player ]; then rm -f "$game/data/config.var" "$game"/savegames/* || return 1; fi
  cp "$build/$project" "$game/$project.part" && mv -f "$game/$project.part" "$game/$project" || {
    rm -f "$game/$project.part"
    return 1
  }
}
