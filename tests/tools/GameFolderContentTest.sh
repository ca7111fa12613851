#!/usr/bin/env bash
# The game folders made from a build's generated content (tests/game/screens/support/
# game-folder.sh), over a stand-in generated folder whose path holds a space and a letter
# outside ASCII, listed as tools/make-content.sh lists it:
#   - a test's copy, of a generated folder that someone also played in: it holds exactly
#     the listed files, none of the player's files nor anything else left there;
#   - a copy of a folder that was never listed fails, leaving no asset project;
#   - a player's folder brought up to newer content: the player's files stay byte for byte,
#     the content is the new one, a file only the older content had and the mesh caches are
#     gone; brought up again to the same content, nothing changes; content that lists files
#     the game writes overwrites and removes none of the player's;
#   - a refresh cut short is done again by the next one;
#   - a player's files in an older folder (the build folder, played in before) carried over
#     into a new one byte for byte, the caches and the log left behind; a carry-over cut short
#     leaves no new folder, and the next one carries every file;
#   - a copy waits for a generation that holds the folder's lock, up to its bound.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/StandInTree.sh"
. "$root/tests/game/screens/support/game-folder.sh"
scratch=$(mktemp -d) || { echo "FAILED: no scratch folder could be made"; exit 1; }
trap 'rm -rf "$scratch"' EXIT
here="$scratch/a tree é"
mkdir -p "$here"

# What the game writes into its folder while it runs, each with the bytes a player's has:
# settings, the six score tables, a saved game, a mesh cache, a screenshot, the log.
players_files=(
  "data/config.var" "savegames/scoresclassic.dat" "savegames/scoresclassicboosted.dat" "savegames/scores2nd.dat"
  "savegames/scores2ndboosted.dat" "savegames/scoresarena.dat" "savegames/scoresbonushunt.dat"
  "savegames/My first game.Save" "data/dranth01a.t3d" "shot0.tga" "scrivel.log"
)
# write_players_files FOLDER: the player's files, each holding its name and the folder's.
write_players_files() {
  local file
  for file in "${players_files[@]}"; do
    mkdir -p "$1/$(dirname "$file")" && echo "the player's $file in $1" >"$1/$file"
  done
}

# generated FOLDER STAMP FILE...: a stand-in generated folder as make-content.sh leaves it:
# the files given (each holding its name and the stamp), the asset project, empty "data"
# and "savegames" folders, the list and the stamp.
generated() {
  local folder=$1 stamp=$2 file
  shift 2
  mkdir -p "$folder/data" "$folder/savegames"
  for file in "morvane dranth.assetproject" "$@"; do
    mkdir -p "$folder/$(dirname "$file")" && echo "$file of content $stamp" >"$folder/$file"
  done
  game_folder_list_content "$folder" || fail "the list of $folder could not be written"
  echo "$stamp" >"$folder/.content-stamp"
}
content_files=("images/title.tga" "meshes/hulk 1.x" "dranths/dranth01.xml" "sounds/laser.wav")

# The paths a folder holds, one a line as the list names them, the list and stamp left out.
holds() {
  (cd "$1" && find . -mindepth 1 ! -name '.content-*' \
    \( -type d -printf '%P/\n' -o -printf '%P\n' \) | LC_ALL=C sort)
}
# Checksums of the player's files in a folder, for a byte-for-byte comparison.
players_sums() { (cd "$1" && sha256sum "${players_files[@]}" 2>&1); }

# A test's copy of a generated folder played in, with a journey's screenshot left there too.
content="$here/generated content"
generated "$content" one "${content_files[@]}"
write_players_files "$content"
mkdir -p "$content/journey" && echo picture >"$content/journey/menu.png"
game="$here/journey game"
mkdir -p "$game"
if game_folder_content "$content" "$game"; then
  [ "$(holds "$game")" = "$(cat "$content/.content-files")" ] ||
    fail "the copy does not hold exactly the listed files: $(diff <(cat "$content/.content-files") <(holds "$game") | tr '\n' ' ')"
  for file in "morvane dranth.assetproject" "${content_files[@]}"; do
    cmp -s "$content/$file" "$game/$file" || fail "the copy's $file is not the generated one"
  done
else
  fail "game_folder_content failed on a listed generated folder"
fi

# A generated folder without its list is no generated content: nothing marks a copy whole.
unlisted="$here/unlisted"
generated "$unlisted" one "${content_files[@]}"
rm -f "$unlisted/.content-files"
game="$here/unlisted game"
mkdir -p "$game"
game_folder_content "$unlisted" "$game" 2>/dev/null && fail "game_folder_content succeeded on a folder without a list"
[ -e "$game/morvane dranth.assetproject" ] && fail "a copy of a folder without a list left an asset project"

# A player's folder: the older content, then a game played (settings, scores, a save, the
# caches built), then a refresh to the newer content, which no longer has "old only.tga".
older="$here/older"
generated "$older" one "${content_files[@]}" "images/old only.tga"
newer="$here/newer"
generated "$newer" two "${content_files[@]}" "images/new only.tga"
player="$here/player's game"
mkdir -p "$player"
game_folder_refresh "$older" "$player" || fail "game_folder_refresh into a new folder failed"
write_players_files "$player"
echo cache >"$player/data/dranth02b.t3d"
before=$(players_sums "$player" | grep -v dranth)
if game_folder_refresh "$newer" "$player"; then
  [ "$(players_sums "$player" | grep -v dranth)" = "$before" ] || fail "the refresh changed the player's files"
  for file in "morvane dranth.assetproject" "${content_files[@]}" "images/new only.tga"; do
    cmp -s "$newer/$file" "$player/$file" || fail "after the refresh, $file is not the newer content's"
  done
  [ -e "$player/images/old only.tga" ] && fail "the refresh left a file only the older content had"
  ls "$player"/data/*.t3d >/dev/null 2>&1 && fail "the refresh left the mesh caches of the older content"
  cmp -s "$newer/.content-stamp" "$player/.content-stamp" || fail "the refresh did not note the newer content's stamp"
else
  fail "game_folder_refresh to newer content failed"
fi
# The same content again: the caches the next start built stay, as does everything else.
echo cache >"$player/data/dranth01a.t3d"
sums=$(cd "$player" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
game_folder_refresh "$newer" "$player" || fail "game_folder_refresh to the same content failed"
[ "$(cd "$player" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)" = "$sums" ] ||
  fail "a refresh to the content the folder already has changed it"

# A generated folder that lists files the game writes (someone played in it, then listed it):
# a copy takes none of them, a refresh overwrites none of a player's, and a refresh to content
# that no longer lists them removes none. The mesh caches are left out: every refresh to new
# content removes those.
listing="$here/listing the game's files"
generated "$listing" four "${content_files[@]}" "${players_files[@]}"
game="$here/copy of a listing"
mkdir -p "$game"
game_folder_content "$listing" "$game" 2>/dev/null || fail "game_folder_content failed on a folder listing the game's files"
for file in "${players_files[@]}"; do
  [ -e "$game/$file" ] && fail "a copy took $file, a file the game writes"
done
other="$here/another player's game"
mkdir -p "$other"
write_players_files "$other"
others=$(players_sums "$other" | grep -v dranth)
game_folder_refresh "$listing" "$other" 2>/dev/null || fail "game_folder_refresh failed on a folder listing the game's files"
[ "$(players_sums "$other" | grep -v dranth)" = "$others" ] || fail "a refresh overwrote the player's files with listed ones"
game_folder_refresh "$newer" "$other" || fail "game_folder_refresh from a listing folder to newer content failed"
[ "$(players_sums "$other" | grep -v dranth)" = "$others" ] ||
  fail "a refresh to content that no longer lists the game's files removed the player's"

# A refresh cut short (a listed file that cannot be copied) leaves the older stamp off, so
# that the next one does it again.
newest="$here/newest"
generated "$newest" three "${content_files[@]}"
mv "$newest/sounds/laser.wav" "$here/laser.wav"
game_folder_refresh "$newest" "$player" 2>/dev/null && fail "a refresh whose copy failed succeeded"
[ -e "$player/.content-stamp" ] && fail "a refresh whose copy failed left a stamp"
mv "$here/laser.wav" "$newest/sounds/laser.wav"
game_folder_refresh "$newest" "$player" || fail "the refresh after one cut short failed"
cmp -s "$newest/sounds/laser.wav" "$player/sounds/laser.wav" || fail "the refresh after one cut short did not copy the content"
[ "$(players_sums "$player" | grep -v dranth)" = "$before" ] || fail "the refreshes changed the player's files"

# The player's files of the build folder, where the play command played before, carried
# over into the new player's folder; the caches and the log stay behind. The first time the
# copy fails at the first file into the new folder's savegames (as on a full disk): no new
# folder is left, and the next carry-over takes every file.
old_folder="$here/build folder"
generated "$old_folder" one "${content_files[@]}"
write_players_files "$old_folder"
new_folder="$here/new player's folder"
mkdir -p "$here/cp-fails-once"
cat >"$here/cp-fails-once/cp" <<EOF
#!/usr/bin/env bash
case \${!#} in
*/savegames/*) [ -e "$here/cp-failed" ] || { touch "$here/cp-failed"; echo "cp: no space left on device" >&2; exit 1; } ;;
esac
exec /bin/cp "\$@"
EOF
chmod +x "$here/cp-fails-once/cp"
(PATH="$here/cp-fails-once:$PATH" game_folder_carry_over "$old_folder" "$new_folder" >/dev/null 2>&1) &&
  fail "a carry-over whose copy failed succeeded"
[ -e "$here/cp-failed" ] || fail "the stand-in copy was never asked to copy into savegames"
[ -e "$new_folder" ] && fail "a carry-over cut short left the new folder, where the next one would carry nothing"
if (PATH="$here/cp-fails-once:$PATH" game_folder_carry_over "$old_folder" "$new_folder" >/dev/null); then
  for file in "${players_files[@]}"; do
    case $file in
    *.t3d | scrivel.log) [ -e "$new_folder/$file" ] && fail "the carry-over took $file, which is not the player's" ;;
    *) cmp -s "$old_folder/$file" "$new_folder/$file" || fail "the carry-over did not take the player's $file whole" ;;
    esac
  done
  [ -e "$new_folder/morvane dranth.assetproject" ] && fail "the carry-over took content"
  [ -e "$new_folder.part" ] && fail "the carry-over left its part folder"
else
  fail "game_folder_carry_over after one cut short failed"
fi

# A copy while a generation holds the folder's lock: it waits for the generation, up to
# its bound, and fails naming the lock when the bound runs out first.
# held LOCK: whether a holder has taken LOCK within 5 s.
held() {
  local deadline=$((SECONDS + 5))
  while flock -n -s "$1" true; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}
game="$here/copy after a generation"
mkdir -p "$game"
flock -x "$newer.lock" sleep 2 &
holder=$!
held "$newer.lock" || fail "the stand-in generation did not take the lock within 5 s"
game_folder_content "$newer" "$game" 2>/dev/null || fail "a copy that waited for a generation failed"
kill -0 "$holder" 2>/dev/null && fail "a copy did not wait for the generation that held the lock"
[ -f "$game/morvane dranth.assetproject" ] || fail "a copy that waited for a generation left no asset project"
wait "$holder"
game="$here/copy given up"
mkdir -p "$game"
flock -x "$newer.lock" sleep 10 &
holder=$!
held "$newer.lock" || fail "the stand-in generation did not take the lock within 5 s"
said=$(game_folder_lock_seconds=1 game_folder_content "$newer" "$game" 2>&1) &&
  fail "a copy succeeded while a generation held the lock beyond its bound"
grep -qF "the lock $newer.lock was still held after 1 s" <<<"$said" ||
  fail "a copy given up did not name the lock: $said"
[ -e "$game/morvane dranth.assetproject" ] && fail "a copy given up left an asset project"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null

[ $failures -eq 0 ] || exit 1
echo "passed: the game folders' copies and refreshes"
