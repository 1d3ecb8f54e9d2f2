#!/usr/bin/env bash
# Starts and ends the staged game the ways the system around it may, on the X display of its caller
# (GameWindowCheck.sh runs it on its virtual display) or, without DISPLAY, on a virtual display of its
# own: with standard output or standard error closed it
# still reaches the menu and ends on SIGTERM with exit code 0; a trace reader that goes away leaves it
# playing; SIGHUP ends it like SIGTERM; without a display, or without its data (no Assets folder, no or
# an empty state file, no archetype folder), it stops within seconds with exit code 1 and one line on
# standard error naming what it looked for and where.
#
#   tests/xvfb/StartAndExitCheck.sh [stage folder (build/stage)] [output folder]
#
# Needs xvfb (without DISPLAY), xdotool, x11-apps (xwd) and imagemagick. Traces, standard errors and screenshots land in the
# output folder (build/xvfb-check/start-exit by default).
set -euo pipefail

stage=${1:-build/stage}
out=${2:-build/xvfb-check/start-exit}
title="Mayhem at Glooptown"
# shellcheck source=tests/xvfb/CheckSupport.sh
source "$(dirname "$0")/CheckSupport.sh"
for tool in xdotool xwd convert compare; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
done

wait_for_window() {
    for _ in $(seq 100); do
        xdotool search --name "$title" > /dev/null 2>&1 && return 0
        if ! kill -0 "$game_pid" 2> /dev/null; then
            status=0
            wait "$game_pid" || status=$?
            fail "the game ended with exit code $status before its window showed ($1)"
        fi
        sleep 0.1
    done
    fail "no game window within 10 s ($1)"
}

# Presses the development key "4" (the main menu) until the check $2 sees the menu, for up to 10 s: a key
# pressed while the game still loads its first screen is lost.
open_menu() {
    local name=$1 check=$2
    for _ in $(seq 10); do
        xdotool key --clearmodifiers 4
        sleep 1
        kill -0 "$game_pid" 2> /dev/null || fail "the game ended on the way to the menu ($name)"
        "$check" && return 0
    done
    fail "$name: no main menu within 10 s"
}

menu_in_trace() {
    grep -q "Setting state to: GS_MainMenu" "$out/closed-stderr.txt"
}

# The menu's overlay pulses: two pictures of it differ by under 0.1, the splash screen by about 0.5.
menu_on_screen() {
    local difference
    screenshot menu-seen
    difference=$({ compare -metric RMSE "$out/menu-reference.png" "$out/menu-seen.png" null: 2>&1 || true; } |
        sed -n 's/.*(\(.*\)).*/\1/p')
    awk -v d="$difference" 'BEGIN { exit !(d < 0.2) }'
}

screenshot() {
    xwd -root -silent | convert xwd:- "$out/$1.png"
}

shutdown_traced() {
    tr -d '\r' < "$1" | tail -c 200 | grep -q "Engine Shutdown" || fail "no \"Engine Shutdown\" at the end of $1"
}

# Standard error closed: the trace still shows the menu, and its picture is the reference for the case
# below, which has no trace.
(cd "$stage/Game" && exec ./glooptown > "$out/closed-stderr.txt" 2>&-) &
game_pid=$!
wait_for_window "standard error closed"
open_menu "standard error closed" menu_in_trace
screenshot menu-reference
kill -TERM "$game_pid"
ends_within 5 "SIGTERM, standard error closed"
[ "$status" -eq 0 ] || fail "standard error closed: exit code $status after SIGTERM"
shutdown_traced "$out/closed-stderr.txt"
pass "standard error closed: menu reached, SIGTERM ends it with 0"

# Standard output closed: the trace goes nowhere, never into the X connection.
(cd "$stage/Game" && exec ./glooptown >&- 2> "$out/closed-stdout.err") &
game_pid=$!
wait_for_window "standard output closed"
[ "$(readlink "/proc/$game_pid/fd/1")" = /dev/null ] || fail "standard output closed: it is not /dev/null"
open_menu "standard output closed" menu_on_screen
kill -TERM "$game_pid"
ends_within 5 "SIGTERM, standard output closed"
[ "$status" -eq 0 ] || fail "standard output closed: exit code $status after SIGTERM (see $out/closed-stdout.err)"
pass "standard output closed: menu reached, SIGTERM ends it with 0"

# The trace's reader reads a hundred bytes and goes: the game plays on to the menu.
mkfifo "$out/trace.fifo"
head -c 100 < "$out/trace.fifo" > "$out/reader.txt" &
reader_pid=$!
(cd "$stage/Game" && exec ./glooptown > "$out/trace.fifo" 2> "$out/reader-gone.err") &
game_pid=$!
wait "$reader_pid"
wait_for_window "reader gone"
open_menu "reader gone" menu_on_screen
kill -TERM "$game_pid"
ends_within 5 "SIGTERM, reader gone"
[ "$status" -eq 0 ] || fail "reader gone: exit code $status (141 is SIGPIPE; see $out/reader-gone.err)"
pass "a trace reader that goes away leaves the game playing: menu reached, SIGTERM ends it with 0"

# A hang-up ends the game like SIGTERM.
(cd "$stage/Game" && exec ./glooptown > "$out/hangup.txt" 2> "$out/hangup.err") &
game_pid=$!
wait_for_window "SIGHUP"
kill -HUP "$game_pid"
ends_within 5 "SIGHUP"
[ "$status" -eq 0 ] || fail "SIGHUP: exit code $status"
shutdown_traced "$out/hangup.txt"
pass "SIGHUP ends the game with its shutdown and 0"

# Case $1: runs the game of folder $2 with the environment after it; it must stop within seconds with
# exit code 1 and end its standard error with the line $3.
expect_stop() {
    local name=$1 game_dir=$2 told=$3 last
    shift 3
    (cd "$game_dir" && exec env "$@" ./glooptown > "$out/$name.txt" 2> "$out/$name.err") &
    game_pid=$!
    ends_within 10 "$name"
    [ "$status" -eq 1 ] || fail "$name: exit code $status, expected 1 (see $out/$name.err)"
    last=$(tail -n 1 "$out/$name.err")
    [ "$last" = "Glooptown cannot go on: $told" ] || fail "$name: standard error ends with \"$last\""
    pass "$name: exit code 1, \"$told\""
}

free_display=950
while [ -e "/tmp/.X11-unix/X$free_display" ]; do
    free_display=$((free_display + 1))
done
expect_stop no-display "$stage/Game" "no display to show the game on: DISPLAY is not set (SDL fell back to its \"offscreen\" video driver, which has no windows)" \
    -u DISPLAY -u WAYLAND_DISPLAY
expect_stop wrong-display "$stage/Game" "no display to show the game on: the X display \":$free_display\" cannot be opened (SDL fell back to its \"offscreen\" video driver, which has no windows)" \
    -u WAYLAND_DISPLAY DISPLAY=":$free_display"

# A tree $1 whose Game folder is the staged one (the executable linked, since the game finds its data
# beside the folder it really lies in) and whose Assets hold only the staged parts named after it.
make_tree() {
    local tree="$out/$1" part
    shift
    mkdir -p "$tree/Assets/Resources"
    cp -al "$stage/Game" "$tree/Game" 2> /dev/null || cp -a "$stage/Game" "$tree/Game"
    for part in "$@"; do
        ln -s "$stage/Assets/$part" "$tree/Assets/$part"
    done
}

make_tree no-assets
rm -r "$out/no-assets/Assets"
expect_stop no-assets "$out/no-assets/Game" "the Assets folder $out/no-assets/Assets is missing"
shutdown_traced "$out/no-assets.txt"

make_tree no-state-file Resources/Archetypes Resources/Art Resources/Audio
mkdir "$out/no-state-file/Assets/Levels"
expect_stop no-state-file "$out/no-state-file/Game" "the game state file $out/no-state-file/Assets/Levels/GameStates.txt is missing"
grep -q "GSParser: ERROR: States file failed to open!" "$out/no-state-file.txt" || fail "no-state-file: not on the trace"

make_tree empty-state-file Resources/Archetypes Resources/Art Resources/Audio
mkdir "$out/empty-state-file/Assets/Levels"
: > "$out/empty-state-file/Assets/Levels/GameStates.txt"
expect_stop empty-state-file "$out/empty-state-file/Game" "the game state file $out/empty-state-file/Assets/Levels/GameStates.txt holds no game state"

make_tree no-archetypes Levels Resources/Art Resources/Audio
expect_stop no-archetypes "$out/no-archetypes/Game" "the archetype folder $out/no-archetypes/Assets/Resources/Archetypes is missing"
shutdown_traced "$out/no-archetypes.txt"

make_tree file-for-archetypes Levels Resources/Art Resources/Audio
echo "{}" > "$out/file-for-archetypes/Assets/Resources/Archetypes"
expect_stop file-for-archetypes "$out/file-for-archetypes/Game" "the archetype folder $out/file-for-archetypes/Assets/Resources/Archetypes is not a folder"

# The super-user reads every folder: the permission case needs an ordinary user.
if [ "$(id -u)" -ne 0 ]; then
    make_tree unreadable-archetypes Levels Resources/Art Resources/Audio
    mkdir -m 000 "$out/unreadable-archetypes/Assets/Resources/Archetypes"
    expect_stop unreadable-archetypes "$out/unreadable-archetypes/Game" "the archetype folder $out/unreadable-archetypes/Assets/Resources/Archetypes cannot be read (Permission denied)"
    chmod 755 "$out/unreadable-archetypes/Assets/Resources/Archetypes"
fi

echo "$passed passed, 0 failed: the game starts and ends cleanly with closed streams and signals, and stops loudly without a display or its data"
