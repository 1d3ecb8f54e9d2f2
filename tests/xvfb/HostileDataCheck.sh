#!/usr/bin/env bash
# Plays the staged game on data someone has tampered with, on the X display of its caller or, without
# DISPLAY, on a virtual display of its own. Each tree is a copy of the staged one, spoiled by this
# script (nothing hostile ships):
#   - links to "." inside the archetype and audio folders, a pipe for an archetype and for a sound, a
#     sound linked to /dev/zero, and the main menu's background replaced by a 16383 x 16383 BC1 file
#     that is a few KiB on disk: the menu must show within seconds, the picture tells which file the
#     error Gloop stands in for, the game's memory stays small, and SIGTERM ends it with 0;
#   - a pipe for the state file: the game must stop at once with exit code 1 and the reason;
#   - the Assets folder moved away while the menu shows: the next screen stops the game with exit code
#     1 and the start-up's message instead of a black screen the player cannot leave.
#
#   tests/xvfb/HostileDataCheck.sh [stage folder (build/stage)] [output folder]
#
# Needs xvfb (without DISPLAY), xdotool, x11-apps (xwd) and imagemagick. Traces, standard errors and
# screenshots land in the output folder (build/xvfb-hostile by default).
set -euo pipefail

stage=${1:-build/stage}
out=${2:-build/xvfb-hostile}
# shellcheck source=tests/xvfb/CheckSupport.sh
source "$(dirname "$0")/CheckSupport.sh"
for tool in xdotool xwd convert python3; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
done

screenshot() {
    xwd -root -silent | convert xwd:- "$out/$1.png"
}

# Presses the development key "4" (the main menu) until the trace $2 shows it, for up to $3 seconds.
reach_menu() {
    local name=$1 trace=$2 limit=$3
    for _ in $(seq "$limit"); do
        xdotool key --clearmodifiers 4 2> /dev/null || true
        sleep 1
        kill -0 "$game_pid" 2> /dev/null || fail "$name: the game ended on the way to the menu"
        grep -q "Setting state to: GS_MainMenu" "$trace" && return 0
    done
    fail "$name: no main menu within $limit s"
}

# A copy of the staged tree; the Game folder is hard-linked (the game finds its data beside the folder
# it really lies in), the Assets copied whole, so spoiling them never touches the stage.
make_tree() {
    local tree="$out/$1"
    mkdir -p "$tree"
    cp -al "$stage/Game" "$tree/Game" 2> /dev/null || cp -a "$stage/Game" "$tree/Game"
    cp -a "$stage/Assets" "$tree/Assets"
}

# A BC1 header announcing 16383 x 16383 texels over a sparse file of the length it claims.
texture_bomb() {
    python3 - "$1" << 'EOF'
import struct, sys
side = 16383
header = bytearray(128)
header[0:4] = b"DDS "
struct.pack_into("<7I", header, 4, 124, 0x1007, side, side, 0, 0, 1)
struct.pack_into("<2I4s", header, 76, 32, 0x4, b"DXT1")
struct.pack_into("<I", header, 108, 0x1000)
with open(sys.argv[1], "wb") as f:
    f.write(header)
    f.truncate(128 + ((side + 3) // 4) ** 2 * 8)
EOF
}

# --- Tampered data: the game reaches its menu, names the bomb, stays small, and ends on SIGTERM. ---
make_tree tampered
assets="$out/tampered/Assets"
ln -s . "$assets/Resources/Archetypes/LoopA"
ln -s .. "$assets/Resources/Archetypes/LoopB"
ln -s . "$assets/Resources/Audio/Loop"
mkfifo "$assets/Resources/Archetypes/Pipe.json"
mkfifo "$assets/Resources/Audio/SFX/Pipe.wav"
ln -s /dev/zero "$assets/Resources/Audio/SFX/Zero.wav"
background="$assets/Resources/Art/UI/MainMenu/UI_MainMenuBG_V2.DDS"
rm "$background"
texture_bomb "$background"

started=$(date +%s)
(cd "$out/tampered/Game" && exec ./glooptown > "$out/tampered.txt" 2> "$out/tampered.err") &
game_pid=$!
reach_menu tampered "$out/tampered.txt" 20
sleep 1
screenshot tampered-menu
took=$(($(date +%s) - started))
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$game_pid/status")
[ "$peak" -lt 716800 ] || fail "tampered: the game's memory peaked at $peak KiB"
grep -q "glooptown: the texture $background is a DDS file larger than the game ever shows" "$out/tampered.err" ||
    fail "tampered: standard error does not name the texture bomb (see $out/tampered.err)"
kill -TERM "$game_pid"
ends_within 5 "SIGTERM, tampered data"
[ "$status" -eq 0 ] || fail "tampered: exit code $status after SIGTERM (see $out/tampered.err)"
pass "tampered data: menu in ${took} s, memory peak $((peak / 1024)) MiB, the bomb named, SIGTERM ends it with 0"

# --- A pipe for the state file: a stop at once, not a game frozen in open(). ---
make_tree pipe-states
rm "$out/pipe-states/Assets/Levels/GameStates.txt"
mkfifo "$out/pipe-states/Assets/Levels/GameStates.txt"
(cd "$out/pipe-states/Game" && exec ./glooptown > "$out/pipe-states.txt" 2> "$out/pipe-states.err") &
game_pid=$!
ends_within 10 "a pipe for the state file"
[ "$status" -eq 1 ] || fail "pipe-states: exit code $status, expected 1"
told="Glooptown cannot go on: the game state file $out/pipe-states/Assets/Levels/GameStates.txt is not a regular file (a pipe, device or socket)"
[ "$(tail -n 1 "$out/pipe-states.err")" = "$told" ] ||
    fail "pipe-states: standard error ends with \"$(tail -n 1 "$out/pipe-states.err")\""
pass "a pipe for the state file: exit code 1 at once, the reason told"

# --- The data taken away mid-game: the next screen stops the game as at start-up. ---
make_tree moved
(cd "$out/moved/Game" && exec ./glooptown > "$out/moved.txt" 2> "$out/moved.err") &
game_pid=$!
reach_menu moved "$out/moved.txt" 20
mv "$out/moved/Assets" "$out/moved/Assets-elsewhere"
# Enter on Play opens the level select, the first level read after the data went.
xdotool key --clearmodifiers Return
ends_within 10 "Assets moved mid-game"
[ "$status" -eq 1 ] || fail "moved: exit code $status, expected 1 (see $out/moved.err)"
told="Glooptown cannot go on: the Assets folder $out/moved/Assets is missing"
[ "$(tail -n 1 "$out/moved.err")" = "$told" ] || fail "moved: standard error ends with \"$(tail -n 1 "$out/moved.err")\""
pass "Assets moved mid-game: the next screen stops the game with exit code 1 and the start-up's message"

echo "$passed passed, 0 failed: tampered data neither hangs nor bloats the game, and data gone mid-game stops it loudly"
