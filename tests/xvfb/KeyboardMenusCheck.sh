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
# shellcheck source=tests/xvfb/GameCheck.sh
source "$(dirname "$0")/GameCheck.sh"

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

# Paused again, Quit is the pause menu's last button but Options; its dialog opens on No.
key Escape
wait_for "ACTIVATING LEVEL : [Pause]" 2
for _ in 1 2 3 4 5 6 7; do
    key Down
done
key Up
key Return
wait_for "ACTIVATING LEVEL : [QuitConform]"
sleep 0.5
screenshot 6-quit-dialog
key Left
key Return
wait_for "Setting state to: GS_QUIT"

wait_for_exit "its quit"

order=$(tr -d '\r' < "$trace" | tail -c 400 | grep -o "SDL Shutdown\|WindowProc\|Engine Shutdown" | tr '\n' ',')
case "$order" in
*"WindowProc,Engine Shutdown,"*) ;;
*) fail "the shutdown trace is \"$order\"" ;;
esac
echo "1 passed, 0 failed: the keys alone led from the main menu into level 1-1, paused, resumed and quit"
