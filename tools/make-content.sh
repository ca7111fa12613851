#!/usr/bin/env bash
# Builds the content tool (the content preset, this machine's compiler) and generates the
# game's content into CONTENT, with the test fixtures into FIXTURES when given.
#
# CONTENT is the tool's output alone, a folder nobody plays in (BUILD_DIR/generated-content;
# the game folders are made from it, tests/game/screens/support/game-folder.sh). It is made
# afresh as CONTENT.part, with the list of the files the tool wrote (.content-files) and a
# stamp holding a hash of the content sources and the tool (.content-stamp), and put in
# place whole; FIXTURES likewise, as FIXTURES.part with a list of its own. Generation runs
# again when that hash changed or a listed file is missing. It holds the lock CONTENT.lock
# meanwhile, so that no reader of either folder meets one being replaced.
#
# Only a folder that holds nothing but what the tool wrote there (its list names it all) is
# ever replaced, or a new or empty one: replacing it loses nothing. Any other folder (a
# player's game folder, a build folder), and two folders one inside the other, are refused
# before anything is built or written, with a message naming the folder and what it holds.
#
#   make-content.sh CONTENT [FIXTURES]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/tests/game/screens/support/game-folder.sh"

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: make-content.sh CONTENT [FIXTURES]" >&2
  exit 2
fi
content=$(realpath -m "$1")
fixtures=${2:+$(realpath -m "$2")}

refuse() {
  echo "make-content: $*; nothing was changed" >&2
  exit 1
}
# Whether the path $1 is the folder $2 or lies inside it.
within() { case ${1%/}/ in "${2%/}"/*) return 0 ;; esac; return 1; }
if [ -n "$fixtures" ]; then
  within "$fixtures" "$content" && refuse "the fixtures folder $fixtures lies inside the content folder $content, which is replaced whole"
  within "$content" "$fixtures" && refuse "the content folder $content lies inside the fixtures folder $fixtures, which is replaced whole"
fi

# A fixtures folder written before the tool listed it holds these alone (content/TestFixtures.cpp,
# content/dranths/CampaignRoute.cpp); it is listed on its next generation.
unlisted_fixtures=$'data/\ndata/campaign-route.txt\ndata/config.var\nsavegames/\nsavegames/scoresclassic.dat'

# Refuses the folder $1 (named $2) unless it is new, empty, or holds nothing but what the tool
# wrote there: what its list names, or, given $3 and no list, what $3 names.
own_folder_or_refuse() {
  local folder=$1 what=$2 holds listed foreign
  [ -e "$folder" ] || return 0
  [ -d "$folder" ] || refuse "the $what $folder is not a folder"
  holds=$(game_folder_holds "$folder") || refuse "what the $what $folder holds cannot be read"
  if [ -f "$folder/.content-files" ]; then
    listed=$(cat "$folder/.content-files") || refuse "the list of the $what $folder cannot be read"
  else
    listed=${3:-}
  fi
  foreign=$(LC_ALL=C comm -23 <(printf '%s\n' "$holds") <(printf '%s\n' "$listed" | LC_ALL=C sort))
  foreign=$(grep -v '^$' <<<"$foreign")
  [ -z "$foreign" ] && return 0
  # The files name it best; a folder holding only folders of its own names those.
  local files kind=files count named
  files=$(grep -v '/$' <<<"$foreign") && foreign=$files || kind=folders
  count=$(wc -l <<<"$foreign")
  [ "$count" -eq 1 ] && kind=${kind%s}
  named=$(head -3 <<<"$foreign" | sed 's/.*/"&"/' | paste -sd, - | sed 's/,/, /g')
  [ "$count" -gt 3 ] && named+=", ..."
  refuse "the $what $folder is not one the content tool made: it holds $count $kind the tool did not write ($named), which replacing it would lose; give a new or empty folder (such as BUILD_DIR/generated-content)"
}
own_folders_or_refuse() {
  own_folder_or_refuse "$content" "content folder"
  [ -z "$fixtures" ] || own_folder_or_refuse "$fixtures" "fixtures folder" "$unlisted_fixtures"
}
own_folders_or_refuse

cd "$root"
cmake --preset content >/dev/null && cmake --build --preset content --target morvane_content >/dev/null || {
  echo "make-content: the content tool does not build" >&2
  exit 1
}
tool="$root/build/content/content/morvane_content"

# The sources in name order, each with its hash, then the tool itself and where the
# fixtures go: any change to any of them regenerates.
hash=$( {
  (cd "$root" && find content -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  sha256sum "$tool" | cut -d' ' -f1
  echo "fixtures: $fixtures"
} | sha256sum | cut -d' ' -f1)

# Whether the folder $1 holds every file and folder its list names: one that lost a file
# is generated again, or every copy from it would fail.
whole() {
  local entry
  [ -f "$1/.content-files" ] || return 1
  while IFS= read -r entry; do
    case $entry in
    "") ;;
    */) [ -d "$1/$entry" ] || return 1 ;;
    *) [ -f "$1/$entry" ] || return 1 ;;
    esac
  done <"$1/.content-files"
}

# Puts the folder $1.part in place as $1, the folder of the tool's own that stood there
# removed first.
put_in_place() {
  rm -rf "$1" && mv "$1.part" "$1" || { echo "make-content: $1.part could not be put in place as $1" >&2; exit 1; }
}

mkdir -p "$(dirname "$content")" || exit 1
generate() {
  game_folder_lock -x "$content.lock" || exit 1
  if [ -f "$content/.content-stamp" ] && [ "$(cat "$content/.content-stamp")" = "$hash" ] && whole "$content" &&
    { [ -z "$fixtures" ] || whole "$fixtures"; }; then
    exit 0
  fi
  # Looked at again now that no other generation can write them: the build and the wait for
  # the lock may have taken minutes.
  own_folders_or_refuse
  local part="$content.part" fixtures_part=${fixtures:+$fixtures.part} start=$SECONDS
  rm -rf "$part" ${fixtures_part:+"$fixtures_part"} && mkdir "$part" || exit 1
  "$tool" "$part" ${fixtures_part:+"$fixtures_part"} || { echo "make-content: generating the content failed" >&2; exit 1; }
  game_folder_list_content "$part" && echo "$hash" >"$part/.content-stamp" &&
    { [ -z "$fixtures" ] || game_folder_list_content "$fixtures_part"; } ||
    { echo "make-content: the list of the generated files could not be written into $part${fixtures_part:+ or $fixtures_part}" >&2; exit 1; }
  [ -z "$fixtures" ] || put_in_place "$fixtures"
  put_in_place "$content"
  echo "make-content: content generated into $content in $((SECONDS - start)) s"
}
generate 9>"$content.lock"
