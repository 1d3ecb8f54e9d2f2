#!/usr/bin/env bash
# Plays the staged game with the mouse and keys on a virtual X display: the game's own pointer is drawn
# where the mouse is on the main menu and follows it; Escape on the credits is back on the main menu
# within a second; in level 1-1 the pause menu's Restart starts the level again and play goes on
# unpaused. Ends the game with SIGTERM (exit code 0 expected). Screenshots land in the output folder with
# the game's trace.
#
#   tests/xvfb/PointerCreditsRestartCheck.sh [stage folder (build/stage)] [output folder (build/xvfb-pointer)]
#
# Needs xvfb, xdotool, x11-apps (xwd) and imagemagick.
set -euo pipefail

stage=${1:-build/stage}
out=${2:-build/xvfb-pointer}
# shellcheck source=tests/xvfb/GameCheck.sh
source "$(dirname "$0")/GameCheck.sh"

# Keys held long enough for a frame to see them down.
tap() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}

click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.4
    xdotool click 1
}

# The colour of screenshot `1`'s pixel (x, y) as "r g b".
pixel() {
    convert "$out/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# The pointer art's body, 7 pixels right and 17 down from the tip, is a light Gloop green there.
pointer_at() {
    local shot=$1 x=$(($2 + 7)) y=$(($3 + 17)) r g b
    read -r r g b < <(pixel "$shot" "$x" "$y")
    [ "$g" -ge 190 ] && [ "$r" -ge 140 ] && [ "$r" -le 225 ] && [ "$b" -ge 80 ] && [ "$b" -le 170 ] &&
        [ "$g" -ge $((r + 25)) ] && [ "$g" -ge $((b + 60)) ]
}

(cd "$game_dir" && exec ./glooptown > "$trace" 2> "$out/stderr.txt") &
game_pid=$!

# The two logo splashes run out by themselves.
wait_for "Setting state to: GS_MainMenu" 1 20
sleep 1

# The pointer is drawn at the mouse and follows it.
xdotool mousemove 1400 560
sleep 0.6
screenshot 1-pointer-right
xdotool mousemove 520 560
sleep 0.6
screenshot 2-pointer-left
pointer_at 1-pointer-right 1400 560 || fail "no pointer at (1400, 560) (pixel $(pixel 1-pointer-right 1407 577))"
pointer_at 2-pointer-left 520 560 || fail "no pointer at (520, 560) (pixel $(pixel 2-pointer-left 527 577))"
pointer_at 2-pointer-left 1400 560 && fail "the pointer stayed behind at (1400, 560)"

# Credits, from its button (world (0, -4): pixel (960, 780)), and Escape back within a second.
click_at 960 780
wait_for "Setting state to: GS_Credits"
sleep 1
screenshot 3-credits
tap Escape
wait_for "Setting state to: GS_MainMenu" 2 1
sleep 0.5
screenshot 4-back-on-the-menu

# Level 1-1 by its development key; Vozer walks a little, then the pause menu's Restart (world (0, 1):
# pixel (960, 480)).
tap minus
wait_for "ACTIVATING LEVEL : [Lvl01-01_V2]"
sleep 0.5
xdotool keydown d
sleep 0.5
xdotool keyup d
tap Escape
wait_for "ACTIVATING LEVEL : [Pause]"
sleep 0.3
click_at 960 480
sleep 0.2
screenshot 5-restart-pressed
wait_for "Restarting state GS_Lvl01-01_V2"
wait_for "UNLOADING LEVEL : [Pause]"
wait_for "ACTIVATING LEVEL : [Lvl01-01_V2]" 3
walked=$(seen "Key Registered :  [RIGHT]")
xdotool keydown d
sleep 0.5
xdotool keyup d
sleep 0.3
screenshot 6-playing-on
[ "$(seen "Key Registered :  [RIGHT]")" -gt "$walked" ] || fail "Vozer did not walk after the restart"
[ "$(seen "ACTIVATING LEVEL : [Pause]")" -eq 1 ] || fail "the pause menu came back"

kill -TERM "$game_pid"
wait_for_exit "SIGTERM"
echo "1 passed, 0 failed: the pointer followed the mouse, Escape left the credits at once, Restart replayed 1-1"
