#!/usr/bin/env bash
# The level picture tool against the game itself: starts the staged game on a virtual X display, opens
# the first level with its development key ("-"), takes a screenshot of its first moments and compares
# the game window's part of it with glooptown_levelshot's picture of the same level. The two must match
# within a loose tolerance (Vozer's idle animation and the time bar move a little), and the screenshot
# must lie clearly nearer to its own level's picture than to the next level's.
#
#   tests/xvfb/LevelShotCheck.sh [stage folder (build/stage)] [levelshot program (build/glooptown_levelshot)]
#                                [output folder (build/levelshot-check)]
set -euo pipefail

stage=${1:-build/stage}
program=${2:-build/glooptown_levelshot}
out=${3:-build/levelshot-check}
game_dir="$stage/Game"
title="Mayhem at Glooptown"
level=Lvl01-01_V2
other=Lvl01-02_V1
# Root mean square difference of the colours, 0 (equal) to 1.
tolerance=0.08

fail() {
    echo "FAILED: $*"
    exit 1
}

[ -x "$game_dir/glooptown" ] || fail "no staged game at $game_dir/glooptown"
[ -x "$program" ] || fail "no level picture tool at $program"
for tool in Xvfb xdotool xwd convert compare; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.png "$out"/trace.txt "$out"/stderr.txt

"$program" "$game_dir" "$level" "$out/levelshot.png" "$other" "$out/other.png" 2> "$out/levelshot.log" ||
    fail "the level picture tool failed (see $out/levelshot.log)"

game_pid=""
# shellcheck source=tests/xvfb/VirtualDisplay.sh
source "$(dirname "$0")/VirtualDisplay.sh"

(cd "$game_dir" && exec ./glooptown > "$out/trace.txt" 2> "$out/stderr.txt") &
game_pid=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --name "$title" 2> /dev/null | tail -n 1) && break
    sleep 0.1
done
[ -n "$window" ] || fail "the game window did not appear (see $out/stderr.txt)"
sleep 1
xdotool key --clearmodifiers minus
for _ in $(seq 50); do
    grep -q "Setting state to: GS_$level" "$out/trace.txt" && break
    sleep 0.1
done
grep -q "Setting state to: GS_$level" "$out/trace.txt" || fail "the \"-\" key did not open $level"
sleep 0.3
kill -0 "$game_pid" 2> /dev/null || fail "the game ended (see $out/stderr.txt)"
xwd -root -silent | convert xwd:- "$out/screen.png"

# The window may be smaller than the picture (it is fitted to the screen, and the picture scaled into
# it) and placed partly off the screen: compare the part of it that is on the screen with the pictures
# brought to the window's size.
geometry=$(xdotool getwindowgeometry "$window")
read -r x y < <(printf '%s\n' "$geometry" | sed -n 's/.*Position: *\([0-9-]*\),\([0-9-]*\).*/\1 \2/p')
read -r width height < <(printf '%s\n' "$geometry" | sed -n 's/.*Geometry: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
visible_width=$((1920 - x < width ? 1920 - x : width))
visible_height=$((1080 - y < height ? 1080 - y : height))
convert "$out/screen.png" -crop "${visible_width}x${visible_height}+$x+$y" +repage "$out/window.png"
for picture in levelshot other; do
    convert "$out/$picture.png" -resize "${width}x${height}!" -crop "${visible_width}x${visible_height}+0+0" +repage \
        "$out/$picture-visible.png"
done
# compare's exit code only says whether the pictures differ at all; the figure is what counts.
difference() {
    { compare -metric RMSE "$out/window.png" "$out/$1-visible.png" null: 2>&1 || true; } |
        sed -n 's/.*(\(.*\)).*/\1/p'
}
own=$(difference levelshot)
next=$(difference other)
[ -n "$own" ] && [ -n "$next" ] || fail "the pictures could not be compared"
echo "difference from the $level picture: $own, from the $other picture: $next"
awk -v own="$own" -v limit="$tolerance" 'BEGIN { exit !(own <= limit) }' ||
    fail "the game's first frame of $level differs from its level picture by $own (more than $tolerance)"
awk -v own="$own" -v other="$next" 'BEGIN { exit !(own * 2 <= other) }' ||
    fail "the game's first frame of $level is not clearly nearer its own picture than $other's"
echo "1 passed, 0 failed: the level picture of $level matches the game's first frame"
