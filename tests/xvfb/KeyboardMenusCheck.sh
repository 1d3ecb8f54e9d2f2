#!/usr/bin/env bash
# Plays the staged game with the keyboard alone on a virtual X display, never touching the mouse: from
# the main menu Enter reaches the level select, Enter starts level 1-1, Escape pauses it and resumes it,
# then the pause menu's Quit, its dialog's Yes, and the game must end by itself with exit code 0 and the
# shutdown trace. Screenshots of each screen land in the output folder with the game's trace.
#
#   tests/xvfb/KeyboardMenusCheck.sh [stage folder (build/stage)] [output folder (build/xvfb-keys)]
#
# Needs xvfb, xdotool, x11-apps (xwd) and imagemagick.
set -euo pipefail

stage=${1:-build/stage}
out=${2:-build/xvfb-keys}
game_dir="$stage/Game"

fail() {
    echo "FAILED: $*"
    exit 1
}

[ -x "$game_dir/glooptown" ] || fail "no staged game at $game_dir/glooptown"
for tool in Xvfb xdotool xwd convert; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.png "$out"/trace.txt "$out"/stderr.txt
trace="$out/trace.txt"

game_pid=""
# shellcheck source=tests/xvfb/VirtualDisplay.sh
source "$(dirname "$0")/VirtualDisplay.sh"

screenshot() {
    xwd -root -silent | convert xwd:- "$out/$1.png"
    echo "screenshot: $out/$1.png"
}

# How often the trace holds `text` (the trace has few line breaks, so matches are counted, not lines).
seen() {
    grep -o -F -- "$1" "$trace" 2> /dev/null | wc -l
}

# Waits up to `seconds` until the trace holds `text` at least `count` times.
wait_for() {
    local text=$1 count=${2:-1} seconds=${3:-10}
    for _ in $(seq $((seconds * 10))); do
        [ "$(seen "$text")" -ge "$count" ] && return 0
        kill -0 "$game_pid" 2> /dev/null || fail "the game ended while waiting for \"$text\""
        sleep 0.1
    done
    fail "no \"$text\" (x$count) in the trace within $seconds s"
}

key() {
    xdotool key --clearmodifiers "$1"
    sleep 0.4
}

(cd "$game_dir" && exec ./glooptown > "$trace" 2> "$out/stderr.txt") &
game_pid=$!

# The two logo splashes run out by themselves.
wait_for "Setting state to: GS_MainMenu" 1 20
sleep 1
screenshot 1-main-menu

# Play is the first focus.
key Return
wait_for "Setting state to: GS_LevelSelect"
sleep 1
screenshot 2-level-select

# The first open level is the first focus.
key Return
wait_for "Setting state to: GS_Lvl01-01_V2"
wait_for "ACTIVATING LEVEL : [Lvl01-01_V2]"
sleep 1
screenshot 3-level

key Escape
wait_for "ACTIVATING LEVEL : [Pause]" 1
screenshot 4-paused
key Escape
wait_for "UNLOADING LEVEL : [Pause]" 1
wait_for "ACTIVATING LEVEL : [Lvl01-01_V2]" 2
screenshot 5-resumed

# Paused again, Quit is the pause menu's last button; its dialog opens on No.
key Escape
wait_for "ACTIVATING LEVEL : [Pause]" 2
for _ in 1 2 3 4 5 6; do
    key Down
done
key Return
wait_for "ACTIVATING LEVEL : [QuitConform]"
sleep 0.5
screenshot 6-quit-dialog
key Left
key Return
wait_for "Setting state to: GS_QUIT"

status=0
for _ in $(seq 100); do
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2> /dev/null && fail "the game did not end within 10 s of its quit"
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with exit code $status (see $out/stderr.txt)"

order=$(tr -d '\r' < "$trace" | tail -c 400 | grep -o "SDL Shutdown\|WindowProc\|Engine Shutdown" | tr '\n' ',')
case "$order" in
*"WindowProc,Engine Shutdown,"*) ;;
*) fail "the shutdown trace is \"$order\"" ;;
esac
echo "1 passed, 0 failed: the keys alone led from the main menu into level 1-1, paused, resumed and quit"
