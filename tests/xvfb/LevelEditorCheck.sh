#!/usr/bin/env bash
# Makes a small level in the game's own editor with real mouse and key input on a virtual X display
# under a window manager, as an author would: F2 opens the level list, N makes a new level and opens the
# editor on it, a floor is dragged out as a rectangle of Floor_Top tiles, Vozer and an exit sign are
# placed from the palette. A CogID with no partner is given to the exit first: the save must be refused
# with the reason on screen and nothing written; taken away again, the save goes through. The saved file
# must hold the objects, the data checker must pass it (given a state of its own in the scratch tree),
# and F3 must leave the editor into the level, where Vozer walks to the exit and the exit leads on.
# Works on a copy of the staged tree, so the staged data is never touched. Screenshots land in the
# output folder with the game's trace.
#
#   tests/xvfb/LevelEditorCheck.sh [stage folder (build/stage)] [data checker] [output folder]
#
# Needs xvfb, openbox, xdotool, x11-apps (xwd) and imagemagick.
set -euo pipefail

source_stage=${1:-build/stage}
datacheck=${2:-build/glooptown_datacheck}
out=${3:-build/xvfb-editor}
mkdir -p "$out"
out=$(cd "$out" && pwd)
datacheck=$(cd "$(dirname "$datacheck")" && pwd)/$(basename "$datacheck")
rm -rf "$out/tree"
cp -r "$source_stage" "$out/tree"
stage="$out/tree"
# shellcheck source=tests/xvfb/GameCheck.sh
source "$(dirname "$0")/GameCheck.sh"
window_manager

level=Lvl00-01_New
saved="$stage/Assets/Levels/$level.json"

key() {
    xdotool key --clearmodifiers "$1"
    sleep 0.5
}

# Picture pixels of a point of the level (the default view is 32 units across, 60 pixels a unit).
at_world() {
    awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", (x + 16) * 60, 540 - y * 60 }'
}

# The palette lists the archetypes by name, 39 to a page after the hand; clicks the cell of one.
pick() {
    local index page cell
    index=$( (find "$stage/Assets/Resources/Archetypes" -name '*.json' -exec basename {} .json \; && echo Light) |
        LC_ALL=C sort -u | grep -n -x -F "$1" | cut -d: -f1)
    [ -n "$index" ] || fail "no archetype $1 to pick"
    index=$((index - 1))
    page=$((index / 39))
    cell=$((index % 39 + 1))
    for _ in $(seq "$page"); do
        key Next
    done
    xdotool mousemove $((1580 + (cell % 4) * 85 + 42)) $((136 + (cell / 4) * 94 + 40)) click 1
    sleep 0.4
    for _ in $(seq "$page"); do
        key Prior
    done
}

# Ctrl held while the key is tapped, as a hand does it.
control() {
    xdotool keydown Control_L
    sleep 0.15
    xdotool key "$1"
    sleep 0.15
    xdotool keyup Control_L
    sleep 0.4
}

click_world() {
    # shellcheck disable=SC2046
    xdotool mousemove $(at_world "$1" "$2") click 1
    sleep 0.6
}

(cd "$game_dir" && exec ./glooptown > "$trace" 2> "$out/stderr.txt") &
game_pid=$!
wait_for "ACTIVATING LEVEL : [SplashScreenZantLogo]" 1 60
sleep 0.5

key F2
sleep 0.5
screenshot 1-level-list
key n
wait_for "LOADING LEVEL : [$level]"
[ -f "$saved" ] || fail "N made no level file $saved"
# The palette's icons reach the renderer in the first frames.
sleep 1.5
screenshot 2-new-level

# The floor: one row of tiles dragged out along the bottom of the view.
pick Floor_Top
# shellcheck disable=SC2046
xdotool mousemove $(at_world -15.8 -7.3) mousedown 1
sleep 0.3
# shellcheck disable=SC2046
xdotool mousemove $(at_world 0 -7.4)
sleep 0.3
# shellcheck disable=SC2046
xdotool mousemove $(at_world 9.8 -7.6)
sleep 0.3
screenshot 3-dragging-the-floor
xdotool mouseup 1
sleep 0.8

pick Vozer
click_world -12 -4.5
pick ExitSign
click_world 7 -5.5
screenshot 4-placed

# The exit is chosen (just placed). It leads to the main menu (the panel's NextLevel steps through the
# states of the state file: the splash screens, then the menu); a CogID of 1 pairs with nothing, so the
# save is refused.
for _ in 1 2 3; do
    xdotool mousemove 522 822 click 1
    sleep 0.4
done
xdotool mousemove 522 866 click 1
sleep 0.6
control s
screenshot 5-save-refused
grep -q "ExitSign" "$saved" && fail "the refused save wrote the level file"
# Taken away again, the level saves.
xdotool mousemove 322 866 click 1
sleep 0.6
control s
screenshot 6-saved

for object in '"Vozer": {"Translation": {"x": -12, "y": -4.5' '"ExitSign": {"Translation": {"x": 7, "y": -5.5' \
    '"NextLevel": "GS_MainMenu"' '"Floor_Top": {"Translation": {"x": -15.5, "y": -7.5' '"Floor_Top": {"Translation": {"x": 9.5, "y": -7.5'; do
    grep -q -F "$object" "$saved" || fail "the saved level has no $object... (see $saved)"
done
grep -q '"CogID"' "$saved" && fail "the saved level kept the CogID taken away"
[ "$(grep -c '"Floor_Top"' "$saved")" -eq 26 ] || fail "the floor is not 26 tiles (see $saved)"

# The data checker passes the saved level once a state names it.
printf '[GS_%s,%s]\n' "$level" "$level" >> "$stage/Assets/Levels/GameStates.txt"
# Problems of other files (data being written elsewhere) are not this check's: only the saved level's
# lines count, and the checker must have run to its end (exit code 0, or 1 for problems found).
status=0
"$datacheck" "$game_dir" > "$out/datacheck.txt" 2>&1 || status=$?
[ "$status" -le 1 ] || fail "the data checker did not run (exit code $status, see $out/datacheck.txt)"
if grep -F "[..\\Assets\\Levels\\$level.json]" "$out/datacheck.txt"; then
    fail "the data checker failed the saved level (see $out/datacheck.txt)"
fi
[ "$status" -eq 0 ] || echo "note: the data checker finds problems in other files (see $out/datacheck.txt)"

# Leaving the editor plays the level as saved; Vozer walks to the exit, which leads to the main menu.
menus=$(seen "Setting state to: GS_MainMenu" || true)
key F3
wait_for "ACTIVATING LEVEL : [$level]"
sleep 0.5
xdotool keydown d
sleep 0.5
screenshot 7-playing
for _ in $(seq 60); do
    [ "$(seen "Setting state to: GS_MainMenu")" -gt "$menus" ] && break
    sleep 0.1
done
xdotool keyup d
wait_for "Setting state to: GS_MainMenu" $((menus + 1)) 2
sleep 0.5
screenshot 8-exit-reached

kill -TERM "$game_pid"
wait_for_exit "SIGTERM"
echo "1 passed, 0 failed: a level made in the editor (a floor by rectangle, Vozer, an exit) was refused while a CogID had no partner, saved, passed the data checker and was played to its exit"
