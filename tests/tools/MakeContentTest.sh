#!/usr/bin/env bash
# tools/make-content.sh in a tree of the test's own, over a stand-in content tool (and a
# stand-in cmake, so that nothing is built), in folders whose paths hold a space and a
# letter outside ASCII:
#   - a folder that holds anything the tool did not write (a player's game folder, a build
#     folder, a file), and two folders one inside the other, are refused with a message
#     naming the folder, and every file around them stays byte for byte, no lock or part
#     folder made;
#   - a new or empty folder, and one of the tool's own, are generated into; the same sources
#     again leave both folders as they are, without running the tool;
#   - a folder of the tool's own that lost a listed file, or whose sources changed, is
#     generated again whole;
#   - a fixtures folder written before the tool listed its fixtures is taken as its own.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/StandInTree.sh"
scratch=$(mktemp -d) || { echo "FAILED: no scratch folder could be made"; exit 1; }
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/a tree"
stubs="$scratch/stubs"
mkdir -p "$tree/tools" "$tree/tests/game/screens/support" "$tree/content" "$tree/build/content/content" "$stubs"
cp "$root/tools/make-content.sh" "$tree/tools/" &&
  cp "$root/tests/game/screens/support/game-folder.sh" "$tree/tests/game/screens/support/" || exit 1
echo "a source" >"$tree/content/source.txt"
printf '#!/bin/sh\nexit 0\n' >"$stubs/cmake"
# The content tool: the content, then the fixtures when given; each run counted.
runs="$scratch/tool-runs"
: >"$runs"
cat >"$tree/build/content/content/morvane_content" <<EOF
#!/usr/bin/env bash
echo run >>"$runs"
mkdir -p "\$1/data" "\$1/savegames" "\$1/images" || exit 1
cat "$tree/content/"* >"\$1/data/dranth12.txt"
echo project >"\$1/morvane dranth.assetproject"
echo picture >"\$1/images/title.tga"
[ \$# -eq 2 ] || exit 0
mkdir -p "\$2/data" "\$2/savegames" || exit 1
echo settings >"\$2/data/config.var"
echo route >"\$2/data/campaign-route.txt"
echo scores >"\$2/savegames/scoresclassic.dat"
EOF
chmod +x "$stubs/cmake" "$tree/build/content/content/morvane_content"

make_content() { PATH="$stubs:$PATH" bash "$tree/tools/make-content.sh" "$@" 2>&1; }
tool_runs() { wc -l <"$runs"; }
# Every path under a folder with its bytes' hash: what must not change.
snapshot() { (cd "$1" && find . -print0 | LC_ALL=C sort -z | xargs -0 -I{} sh -c '[ -f "{}" ] && sha256sum "{}" || echo "{}"'); }

# A player's game folder as the play command leaves it: the generated content with its list
# and stamp, the programs, and what a game wrote.
game_folder() {
  mkdir -p "$1/data" "$1/savegames" "$1/images"
  echo project >"$1/morvane dranth.assetproject"
  echo picture >"$1/images/title.tga"
  echo dranth >"$1/data/dranth12.txt"
  (. "$tree/tests/game/screens/support/game-folder.sh" && game_folder_list_content "$1")
  echo stamp >"$1/.content-stamp"
  echo program >"$1/Morvane.exe"
  echo "a saved game" >"$1/savegames/Orbit 7.Save"
  echo "the player's settings" >"$1/data/config.var"
  echo "the player's scores" >"$1/savegames/scoresclassic.dat"
}

# The folders that are refused: ROW, then the CONTENT and FIXTURES given ("-" for none) and
# the folder the refusal must name, relative to the row's own folder, "?" for a space; each
# row's folders are set up by the function named after it.
row_game_folder() { game_folder "$area/my game"; }
row_build_folder() {
  mkdir -p "$area/build/windows/generated-content" && echo cache >"$area/build/windows/CMakeCache.txt"
  game_folder "$area/build/windows"
}
row_build_folder_and_its_fixtures() { row_build_folder; }
row_fixtures_inside_content() { :; }
row_content_inside_fixtures() { :; }
row_game_folder_as_fixtures() { game_folder "$area/my game"; }
row_a_file() { echo "a letter" >"$area/letter.txt"; }
while read -r row given_content given_fixtures named; do
  area="$scratch/refused é/$row"
  given_content=${given_content//\?/ } given_fixtures=${given_fixtures//\?/ } named=${named//\?/ }
  mkdir -p "$area"
  "row_$row"
  before=$(snapshot "$area")
  runs_before=$(tool_runs)
  args=("$area/$given_content")
  [ "$given_fixtures" = - ] || args+=("$area/$given_fixtures")
  said=$(make_content "${args[@]}") && fail "$row: make-content.sh succeeded: $said"
  grep -qF "$area/$named" <<<"$said" || fail "$row: the refusal does not name $area/$named: $said"
  [ "$(snapshot "$area")" = "$before" ] ||
    fail "$row: the refusal changed the files: $(diff <(echo "$before") <(snapshot "$area") | tr '\n' ' ')"
  [ "$(tool_runs)" -eq "$runs_before" ] || fail "$row: the refusal ran the content tool"
done <<'EOF'
game_folder                    my?game                              -                                  my?game
build_folder                   build/windows                        -                                  build/windows
build_folder_and_its_fixtures  build/windows                        build/windows/content-fixtures     build/windows/content-fixtures
fixtures_inside_content        new?content                          new?content/fixtures               new?content/fixtures
content_inside_fixtures        new?fixtures/content                 new?fixtures                       new?fixtures/content
game_folder_as_fixtures        new?content                          my?game                            my?game
a_file                         letter.txt                           -                                  letter.txt
EOF

# The folders that are generated into.
area="$scratch/generated é"
content="$area/generated content" fixtures="$area/content fixtures"
# generated_whole WHAT: both folders hold what the tool writes, listed, and nothing else.
generated_whole() {
  local folder
  for folder in "$content" "$fixtures"; do
    [ -f "$folder/.content-files" ] || { fail "$1: no list in $folder"; continue; }
    [ "$(cd "$folder" && find . -mindepth 1 ! -name '.content-*' \( -type d -printf '%P/\n' -o -printf '%P\n' \) | LC_ALL=C sort)" = \
      "$(cat "$folder/.content-files")" ] || fail "$1: $folder does not hold exactly its list"
  done
  [ "$(cat "$content/data/dranth12.txt" 2>/dev/null)" = "$(cat "$tree/content/"*)" ] || fail "$1: the content is not the sources'"
  [ -f "$content/.content-stamp" ] || fail "$1: no stamp in $content"
  [ -f "$fixtures/data/campaign-route.txt" ] || fail "$1: no fixtures in $fixtures"
  [ -e "$content.part" ] || [ -e "$fixtures.part" ] && fail "$1: a part folder was left behind"
}
# generates WHAT RUNS: make-content.sh succeeds, running the tool RUNS times, both folders whole.
generates() {
  local before
  before=$(tool_runs)
  said=$(make_content "$content" "$fixtures") || fail "$1: make-content.sh failed: $said"
  [ $(($(tool_runs) - before)) -eq "$2" ] || fail "$1: the tool ran $(($(tool_runs) - before)) times, not $2"
  generated_whole "$1"
}
mkdir -p "$area"
generates "new folders" 1
generates "the same sources again" 0
kept=$(snapshot "$area")
generates "the same sources a third time" 0
[ "$(snapshot "$area")" = "$kept" ] || fail "the same sources again changed the folders"
rm "$content/data/dranth12.txt"
generates "a listed file lost" 1
rm "$fixtures/data/campaign-route.txt"
generates "a listed fixture lost" 1
echo "an older content's file" >"$content/images/old.tga"
(. "$tree/tests/game/screens/support/game-folder.sh" && game_folder_list_content "$content")
echo "another source" >"$tree/content/source.txt"
generates "changed sources" 1
[ -e "$content/images/old.tga" ] && fail "a regeneration kept a file only the older content had"
rm -rf "$content" "$fixtures"
mkdir -p "$content" "$fixtures"
generates "empty folders" 1
# A fixtures folder from before the fixtures were listed: the tool's three files, no list.
rm -f "$fixtures/.content-files"
generates "an unlisted fixtures folder" 1

[ $failures -eq 0 ] || exit 1
echo "passed: make-content.sh replaces only folders of its own and makes them whole"
