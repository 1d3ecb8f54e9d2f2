#!/usr/bin/env bash
# Plays the staged game on a 1280 x 1024 virtual screen under a window manager (openbox): fullscreen at
# that 5:4 shape shows the 16:9 picture whole with black bars above and below; "F" leaves fullscreen, the
# window is dragged tall and then wide with `xdotool windowsize` and maximised by a double click on its
# title bar, and each time the picture is whole, unstretched and centred between black bars; a click in
# a bar does nothing and a click on the Credits button through the letterbox opens the credits. Ends the
# game with SIGTERM (exit code 0 expected). Screenshots land in the output folder with the game's trace.
#
#   tests/xvfb/ResizeLetterboxCheck.sh [stage folder (build/stage)] [output folder (build/xvfb-resize)]
#
# Needs xvfb, openbox, xdotool, x11-apps (xwd, xwininfo, xprop) and imagemagick.
set -euo pipefail

stage=${1:-build/stage}
out=${2:-build/xvfb-resize}
title="Mayhem at Glooptown"
screen_size=1280x1024
# shellcheck source=tests/xvfb/GameCheck.sh
source "$(dirname "$0")/GameCheck.sh"
window_manager

# The game window's client area on the screen: "X Y WIDTH HEIGHT".
client_area() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}

# Waits until the client area is WIDTH x HEIGHT (the window manager answers a moment later).
wait_for_size() {
    local area=""
    for _ in $(seq 50); do
        area=$(client_area)
        [ "$(echo "$area" | awk '{ print $3 "x" $4 }')" = "$1x$2" ] && sleep 0.6 && return 0
        sleep 0.1
    done
    fail "the window is $area, expected $1 x $2"
}

# Screenshot NAME, then checks that within the client area the picture (all that is not black) has the
# game's 16:9 shape, fills the window's width or height, and lies centred between black bars.
expect_letterbox() {
    local name=$1 x y w h
    screenshot "$name"
    read -r x y w h < <(client_area)
    # A black frame of one pixel, so that the bounding box of what is not black is found whatever lies
    # at the corners; its offsets then count from 1.
    local box
    box=$(convert "$out/$name.png" -crop "${w}x${h}+${x}+${y}" +repage -bordercolor black -border 1 \
        -fuzz 3% -format "%@" info:)
    local pw ph px py
    read -r pw ph px py < <(echo "$box" | sed 's/[x+]/ /g')
    px=$((px - 1))
    py=$((py - 1))
    echo "$name: window ${w}x${h}, picture ${pw}x${ph} at ($px, $py)"
    awk -v w="$pw" -v h="$ph" 'BEGIN { r = w / h / (16 / 9); exit !(r > 0.99 && r < 1.01) }' ||
        fail "$name: the picture is ${pw}x${ph}, not 16:9"
    { [ "$pw" -ge $((w - 2)) ] || [ "$ph" -ge $((h - 2)) ]; } ||
        fail "$name: the ${pw}x${ph} picture fills neither side of the ${w}x${h} window"
    local right=$((w - px - pw)) below=$((h - py - ph))
    { [ $((px - right)) -ge -2 ] && [ $((px - right)) -le 2 ] && [ $((py - below)) -ge -2 ] &&
        [ $((py - below)) -le 2 ]; } ||
        fail "$name: bars of $px and $right pixels at the sides, $py and $below above and below"
    picture="$px $py $pw $ph"
}

(cd "$game_dir" && exec ./glooptown > "$trace" 2> "$out/stderr.txt") &
game_pid=$!
wait_for "Setting state to: GS_MainMenu" 1 20
window=$(xdotool search --name "$title" | tail -n 1)
[ -n "$window" ] || fail "no window named \"$title\""
sleep 1

# Fullscreen on the 5:4 screen: bars above and below.
wait_for_size 1280 1024
expect_letterbox 1-fullscreen-5-4
[ "$picture" = "0 152 1280 720" ] || fail "fullscreen shows the picture at $picture, expected 0 152 1280 720"

# Windowed, then dragged tall and wide by the player.
xdotool key --clearmodifiers f
sleep 1.5
xprop -id "$window" WM_NORMAL_HINTS | grep -q "maximum size: 2147483647" ||
    fail "the windowed window still has a maximum size: $(xprop -id "$window" WM_NORMAL_HINTS | tr '\n' ' ')"
xdotool windowsize "$window" 700 900
wait_for_size 700 900
expect_letterbox 2-tall
xdotool windowsize "$window" 1200 500
wait_for_size 1200 500
expect_letterbox 3-wide
read -r px py pw ph <<< "$picture"

# A click in the bar left of the Credits button does nothing; on the button (world (0, -4), picture pixel
# (960, 780) of 1920 x 1080) it opens the credits.
credits_y=$((py + 780 * ph / 1080))
xdotool mousemove --window "$window" $((px / 2)) "$credits_y"
sleep 0.4
xdotool click 1
sleep 0.6
[ "$(seen "Setting state to: GS_Credits")" -eq 0 ] || fail "a click in the bar opened the credits"
xdotool mousemove --window "$window" $((px + pw / 2)) "$credits_y"
sleep 0.5
screenshot 4-credits-hovered
xdotool click 1
wait_for "Setting state to: GS_Credits" 1 5

# Maximised by the window manager (a double click on the title bar).
read -r x y w _ < <(client_area)
top=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//' | cut -d, -f3 | tr -d ' ')
xdotool mousemove $((x + w / 2)) $((y - ${top:-20} / 2))
sleep 0.3
xdotool click --repeat 2 --delay 80 1
for _ in $(seq 30); do
    xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && break
    sleep 0.1
done
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ || fail "the window manager did not maximise the window"
sleep 1
expect_letterbox 5-maximised
read -r _ _ w h < <(client_area)
[ "$w" -ge 1270 ] || fail "the maximised window is only $w pixels wide"

kill -TERM "$game_pid"
wait_for_exit "SIGTERM"
echo "1 passed, 0 failed: the picture kept its shape, letterboxed, fullscreen at 5:4, tall, wide and maximised; the mouse clicked through the letterbox"
