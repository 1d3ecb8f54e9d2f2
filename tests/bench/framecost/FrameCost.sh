#!/usr/bin/env bash
# What a frame of the game costs in processor time against the floor: the least a 2D game must do each
# frame (glooptown_floor: one opaque full-screen RGBA8 layer, nearest filtering, 60 frames a second). The
# game's main menu and then level 1-1 are measured side by side with the floor in one run, each program
# on its own Xvfb server (1920 x 1080, with openbox when installed) and its own cores, the server pinned
# with it. A preloaded library (glooptown_swapclock) reads each process's processor time, all its threads
# together, at every buffer swap. Prints the milliseconds of processor time a frame for both and the
# game's cost as a multiple of the floor's. A benchmark, not a test: it passes or fails nothing.
#
#   tests/bench/framecost/FrameCost.sh [build folder (build)] [seconds a scene (10)]
#       [game cores (11-14)] [floor cores (7-10)] [game display (104)] [floor display (114)]
#       [output folder (BUILD/framecost)]
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
game_cores=${3:-11-14}
floor_cores=${4:-7-10}
game_display=${5:-104}
floor_display=${6:-114}
out=${7:-$build/framecost}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

game_dir="$build/stage/Game"
floor="$build/tests/bench/glooptown_floor"
shim="$build/tests/bench/libglooptown_swapclock.so"
[ -x "$game_dir/glooptown" ] || fail "no staged game at $game_dir/glooptown"
[ -x "$floor" ] || fail "no floor program at $floor"
[ -f "$shim" ] || fail "no swap clock at $shim"
for tool in Xvfb xdotool taskset awk; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
done
for display in "$game_display" "$floor_display"; do
    [ ! -e "/tmp/.X11-unix/X$display" ] || fail "display :$display is in use"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
shim=$(cd "$(dirname "$shim")" && pwd)/$(basename "$shim")
rm -f "$out"/*.log "$out"/*.png "$out"/trace.txt

# llvmpipe sizes its thread pool from the processor count: give each program the cores it is pinned to.
cores_in() {
    local count=0 part
    for part in ${1//,/ }; do
        if [[ $part == *-* ]]; then
            count=$((count + ${part#*-} - ${part%-*} + 1))
        else
            count=$((count + 1))
        fi
    done
    echo "$count"
}

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2> /dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2> /dev/null || true
    done
}
trap cleanup EXIT

start_display() {
    local display=$1 cores=$2
    taskset -c "$cores" Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp -noreset \
        > "$out/xvfb-$display.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.1
    done
    [ -e "/tmp/.X11-unix/X$display" ] || fail "Xvfb :$display did not start"
    if command -v openbox > /dev/null; then
        DISPLAY=":$display" taskset -c "$cores" openbox > "$out/openbox-$display.log" 2>&1 &
        pids+=($!)
        sleep 0.5
    fi
}

start_display "$game_display" "$game_cores"
start_display "$floor_display" "$floor_cores"

DISPLAY=":$floor_display" GLOOPTOWN_SWAP_LOG="$out/floor.log" LD_PRELOAD="$shim" \
    LP_NUM_THREADS=$(cores_in "$floor_cores") taskset -c "$floor_cores" "$floor" 2> "$out/floor-stderr.log" &
pids+=($!)
(cd "$game_dir" && DISPLAY=":$game_display" SDL_AUDIODRIVER=dummy GLOOPTOWN_SWAP_LOG="$out/game.log" \
    LD_PRELOAD="$shim" LP_NUM_THREADS=$(cores_in "$game_cores") exec taskset -c "$game_cores" ./glooptown \
    > "$out/trace.txt" 2> "$out/game-stderr.log") &
game_pid=$!
pids+=("$game_pid")

export DISPLAY=":$game_display"
wait_for_state() {
    for _ in $(seq 150); do
        grep -q "Setting state to: $1" "$out/trace.txt" && return 0
        kill -0 "$game_pid" 2> /dev/null || fail "the game ended (see $out/game-stderr.log)"
        sleep 0.1
    done
    fail "the game did not reach $1"
}
# The splash screens move on with Enter; the main menu is left alone.
for _ in $(seq 40); do
    grep -q "Setting state to: GS_MainMenu" "$out/trace.txt" && break
    xdotool key Return 2> /dev/null || true
    sleep 0.5
done
wait_for_state GS_MainMenu

lines() {
    if [ -f "$1" ]; then wc -l < "$1"; else echo 0; fi
}
# Measures the frames swapped by both programs over the next `seconds`, after `settle` seconds.
measure() {
    local name=$1 settle=$2
    sleep "$settle"
    local game_from floor_from
    game_from=$(lines "$out/game.log")
    floor_from=$(lines "$out/floor.log")
    sleep "$seconds"
    echo "$name $game_from $(lines "$out/game.log") $floor_from $(lines "$out/floor.log")" >> "$out/windows.txt"
    # What was measured, to look at.
    if command -v xwd > /dev/null && command -v convert > /dev/null; then
        xwd -root -silent | convert xwd:- "$out/$name.png" || true
    fi
}
rm -f "$out/windows.txt"
measure "main-menu" 2
xdotool key --clearmodifiers minus
wait_for_state GS_Lvl01-01_V2
measure "level-1-1" 2

# Processor milliseconds a frame and frames a second between two lines of a swap log.
cost() {
    awk -v from="$2" -v to="$3" 'NR == from + 1 { w0 = $1; c0 = $2 } NR == to { w1 = $1; c1 = $2 }
        END { frames = to - from - 1; if (frames < 1) { print "0 0"; exit }
              printf "%.2f %.1f\n", (c1 - c0) / frames / 1e6, frames / ((w1 - w0) / 1e9) }' "$1"
}
echo "scene game_ms_per_frame game_fps floor_ms_per_frame floor_fps ratio"
while read -r name game_from game_to floor_from floor_to; do
    read -r game_ms game_fps < <(cost "$out/game.log" "$game_from" "$game_to")
    read -r floor_ms floor_fps < <(cost "$out/floor.log" "$floor_from" "$floor_to")
    ratio=$(awk -v g="$game_ms" -v f="$floor_ms" 'BEGIN { printf "%.2f", (f > 0 ? g / f : 0) }')
    echo "$name $game_ms $game_fps $floor_ms $floor_fps $ratio"
done < "$out/windows.txt"
grep -h "GL renderer" "$out/game-stderr.log" "$out/floor-stderr.log" || true
