#!/usr/bin/env bash
# Plays level 1-1 on a slow machine: the staged game pinned to one processor core, drawing with the
# software renderer on a single thread at 1920 x 1080, left to stand until its time bar runs out (a copy
# of the staged tree whose 1-1 bar holds 5 s instead of 30, so the check is short). The
# bar must count the game time the frames played (17 ms a frame at most), not the
# wall clock, so on a machine too slow for 60 frames the bar takes longer than its time in real seconds
# and Vozer keeps his full speed against it. Ends the game with SIGTERM (exit code 0 expected).
#
#   tests/xvfb/SlowMachineClockCheck.sh [stage folder (build/stage)] [output folder (build/xvfb-clock)]
#
# Needs xvfb, xdotool, x11-apps (xwd), imagemagick and taskset (util-linux).
set -euo pipefail

stage=${1:-build/stage}
out=${2:-build/xvfb-clock}
bar_seconds=5
mkdir -p "$out"
rm -rf "$out/tree"
cp -rs "$(cd "$stage" && pwd)" "$out/tree"
# The game finds its data beside its own file, so the copy holds the program itself.
rm "$out/tree/Game/glooptown"
cp "$stage/Game/glooptown" "$out/tree/Game/glooptown"
bar="$out/tree/Assets/Resources/Archetypes/Props/TimeBar_30.json"
sed -E "s/\"Interval\": *30/\"Interval\": $bar_seconds/" "$(readlink -f "$bar")" > "$bar.new"
mv "$bar.new" "$bar"
grep -q "\"Interval\": $bar_seconds" "$bar" || { echo "FAILED: no 30 s bar to shorten in $bar"; exit 1; }
stage="$out/tree"
# shellcheck source=tests/xvfb/GameCheck.sh
source "$(dirname "$0")/GameCheck.sh"
command -v taskset > /dev/null || fail "taskset is not installed"

# The last core this process may run on: a busy machine's other cores keep the rest of the work.
core=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -n 1 | sed 's/.*-//')
(cd "$game_dir" && LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 exec taskset -c "$core" ./glooptown \
    > "$trace" 2> "$out/stderr.txt") &
game_pid=$!

wait_for "Setting state to: GS_MainMenu" 1 30
xdotool key minus
wait_for "Setting state to: GS_Lvl01-01_V2" 1 10
started=$(date +%s.%N)
sleep 1
screenshot 1-level-running
# A machine at a fifth of the frame rate takes 25 s.
wait_for "LEVEL TIMER: out of time after" 1 60
ended=$(date +%s.%N)
screenshot 2-out-of-time

told=$(grep -o -E "LEVEL TIMER: out of time after [0-9.]+ s of game time in [0-9]+ frames" "$trace" | head -n 1)
counted=$(echo "$told" | awk '{ print $7 }')
frames=$(echo "$told" | awk '{ print $13 }')
awk -v b="$bar_seconds" -v c="$counted" -v f="$frames" -v s="$started" -v e="$ended" 'BEGIN {
    wall = e - s
    printf "bar ran out after %.2f s of game time in %d frames and %.1f s of wall time (%.1f frames a second)\n",
        c, f, wall, f / wall
    # Each frame counted at most one step (17 ms): the counted time is what the frames played.
    if (c > f * 0.017 + 0.02) { print "FAILED: the bar counted more time than the frames played"; exit 1 }
    if (c < b - 0.1) { print "FAILED: the bar ran out before its time"; exit 1 }
    # The bar never runs ahead of the wall clock either (less the half second of the level start).
    if (wall < c - 0.5) { print "FAILED: the bar ran out before its time had passed"; exit 1 }
}' || fail "the level timer did not follow game time ($told)"

kill -TERM "$game_pid"
wait_for_exit SIGTERM
echo "PASSED: the time bar follows game time on one core of the software renderer"
