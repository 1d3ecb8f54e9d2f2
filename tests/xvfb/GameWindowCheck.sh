#!/usr/bin/env bash
# Plays the staged game as a player would, on a virtual X display: starts it on its splash screen, takes
# screenshots, jumps to the first level with its development key ("-"), holds D to make Vozer run,
# presses the development keys with real key events ("F" fullscreen, "9" and "0" restarts at 1280x720
# and 1920x1080), then ends it with SIGTERM and expects exit code 0 and the shutdown trace
# ("SDL Shutdown", "WindowProc", "Engine Shutdown", in that order). Then StartAndExitCheck.sh plays
# the starts and ends the system around the game may bring, on the same display.
#
#   tests/xvfb/GameWindowCheck.sh [stage folder (build/stage)] [output folder (build/xvfb-check)]
#
# Needs xvfb, xdotool, x11-apps (xwd) and imagemagick. The screenshots land in the output folder with the
# game's trace and standard error.
#
# A bare X server grants no fullscreen, so the game's window stays windowed at (1, 30), where a
# 1920 x 1080 picture is fitted to the 1920 x 1080 screen with its aspect: 1866 x 1050.
set -euo pipefail

stage=${1:-build/stage}
out=${2:-build/xvfb-check}
title="Mayhem at Glooptown"

# shellcheck source=tests/xvfb/GameCheck.sh
source "$(dirname "$0")/GameCheck.sh"

# The size of the game's window, "WIDTHxHEIGHT" (its SDL title is set once it is up).
window_size() {
    local id
    id=$(xdotool search --name "$title" 2> /dev/null | tail -n 1) || return 1
    xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: *//p'
}

wait_for_size() {
    local want=$1 size=""
    for _ in $(seq 100); do
        size=$(window_size || true)
        [ "$size" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the window is ${size:-missing}, expected $want"
}

press() {
    xdotool key --clearmodifiers "$1"
    sleep 1
}

(cd "$game_dir" && exec ./glooptown > "$out/trace.txt" 2> "$out/stderr.txt") &
game_pid=$!

wait_for_size 1866x1050
sleep 2
kill -0 "$game_pid" 2> /dev/null || fail "the game ended on its own (see $out/stderr.txt)"
screenshot 1-start

alive() {
    kill -0 "$game_pid" 2> /dev/null || fail "the game ended after $1 (see $out/stderr.txt)"
}

# The development key "-" opens the first level; a player's key held down there makes Vozer run right,
# and he says so in the trace.
press minus
alive "the jump to the first level"
grep -q "Setting state to: GS_Lvl01-01_V2" "$out/trace.txt" || fail "the \"-\" key did not open the first level"
screenshot 1-first-level
xdotool keydown d
sleep 0.6
xdotool keyup d
sleep 0.3
alive "walking"
grep -q "Key Registered :  \[RIGHT\] <PRESSED>" "$out/trace.txt" || fail "Vozer did not hear the D key"
screenshot 1-walked-right

press 9
wait_for_size 1280x720
alive "the restart at 1280x720"
screenshot 2-restart-1280x720
# Fullscreen-desktop mode is the window manager's to grant: a bare X server leaves the size alone, so
# only the game's survival of the switch is checked here.
press f
alive "the fullscreen toggle"
screenshot 3-fullscreen-toggle
press f
press 0
wait_for_size 1866x1050
alive "the restart at 1920x1080"
screenshot 4-restart-1920x1080
grep -q "Texture Skipped DebugSquare" "$out/trace.txt" || fail "no restart in the trace"

kill -TERM "$game_pid"
wait_for_exit "SIGTERM"

tail_text=$(tr -d '\r' < "$out/trace.txt" | tail -c 400)
order=$(printf '%s' "$tail_text" | grep -o "SDL Shutdown\|WindowProc\|Engine Shutdown" | tr '\n' ',')
case "$order" in
*"SDL Shutdown,WindowProc,Engine Shutdown,"*) ;;
*) fail "the shutdown trace is \"$order\"" ;;
esac
echo "1 passed, 0 failed: the game started, answered the development keys and quit cleanly on SIGTERM"

# On the same display: starts with closed streams, signals, no display and missing data.
bash "$(dirname "$0")/StartAndExitCheck.sh" "$stage" "$out/start-exit"
