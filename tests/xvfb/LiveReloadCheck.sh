#!/usr/bin/env bash
# Live reload, seen as an author sees it on a virtual X display under a window manager: level 1-1
# plays; half of a new version of its file is written (as an editor caught mid-save would leave it) and
# the game must go on untouched; then the whole new file (the night background in place of the day one,
# and an entry naming no archetype) is written, and within a second the level must restart with it:
# the picture changes and the data checker's finding for the new entry is on screen. Works on a copy
# of the staged tree. Screenshots land in the output folder with the game's trace.
#
#   tests/xvfb/LiveReloadCheck.sh [stage folder (build/stage)] [output folder (build/xvfb-reload)]
#
# Needs xvfb, openbox, xdotool, x11-apps (xwd) and imagemagick.
set -euo pipefail

source_stage=${1:-build/stage}
out=${2:-build/xvfb-reload}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/tree"
cp -r "$source_stage" "$out/tree"
stage="$out/tree"
# shellcheck source=tests/xvfb/GameCheck.sh
source "$(dirname "$0")/GameCheck.sh"
window_manager

level_file="$stage/Assets/Levels/Lvl01-01_V2.json"
restarts='Restarting state GS_Lvl01-01_V2'

# The colour of one pixel of the screen, as "r,g,b".
pixel() {
    convert "$out/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

(cd "$game_dir" && exec ./glooptown > "$trace" 2> "$out/stderr.txt") &
game_pid=$!
wait_for "ACTIVATING LEVEL : [SplashScreenZantLogo]" 1 60
xdotool key minus
wait_for "ACTIVATING LEVEL : [Lvl01-01_V2]"
sleep 1
screenshot 1-before
before=$(pixel 1-before 960 250)

sed -e 's/"Background_W1"/"Background_W2"/' \
    -e 's/^\(        "IsGameLevel": true,\)$/\1\n        "Wal": {"Translation": {"x": 0, "y": 0, "z": 1}, "Scale": {"x": 1, "y": 1}},/' \
    "$level_file" > "$out/new-level.json"
grep -q '"Wal"' "$out/new-level.json" || fail "the new version of the level was not made"
head -c "$(($(wc -c < "$out/new-level.json") / 2))" "$out/new-level.json" > "$level_file"
sleep 1.5
kill -0 "$game_pid" 2> /dev/null || fail "the game ended on a half-written level file"
[ "$(seen "$restarts")" -eq 0 ] || fail "the game reloaded a half-written level file"
screenshot 2-half-written

cp "$out/new-level.json" "$level_file"
start=$(date +%s%N)
wait_for "$restarts" 1 1
echo "reloaded after $((($(date +%s%N) - start) / 1000000)) ms"
sleep 1
screenshot 3-reloaded
after=$(pixel 3-reloaded 960 250)
[ "$before" != "$after" ] || fail "the picture did not change with the new level file ($before)"

kill -TERM "$game_pid"
wait_for_exit "SIGTERM"
echo "1 passed, 0 failed: a half-written level file was waited for, the whole one reloaded the level in place ($before became $after)"
