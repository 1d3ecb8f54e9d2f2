#!/usr/bin/env bash
# Installs the built game the two ways a player gets it and starts it the way a desktop does:
#  1. `cmake --install` into a temporary prefix: the launcher and the game are its only programs, the
#     data is the staged tree's, the desktop entry and the metainfo validate, the entry's command and
#     icon are there, every icon is a PNG of its size;
#  2. the installed launcher, started without a terminal from another folder under a virtual X display,
#     reaches the main menu with its trace in $XDG_STATE_HOME/glooptown/trace.txt and nothing on
#     standard output, and quits cleanly on SIGTERM (exit code 0, "Engine Shutdown" in the trace);
#  3. started from a terminal (a pseudo-terminal of `script`), its trace stays on standard output and no
#     trace file is written;
#  4. the Debian package: `cpack -G DEB`, `apt-get install ./glooptown_*.deb`, `glooptown` from the
#     PATH as in 2, `apt-get remove`, and none of its files left. This needs root and is skipped without
#     it, or when a glooptown package is installed already (it is left alone).
#
#   tests/install/InstallCheck.sh [build folder (build)] [output folder (build/install-check)]
#
# Needs xvfb, xdotool, x11-apps (xwd), imagemagick, desktop-file-utils and appstream. Screenshots,
# traces and logs land in the output folder.
set -euo pipefail

build=${1:-build}
out=${2:-build/install-check}
app_id=com.zantstudio.glooptown

fail() {
    echo "FAILED: $*"
    exit 1
}

for tool in Xvfb xwd convert identify desktop-file-validate appstreamcli script; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
done
[ -f "$build/CMakeCache.txt" ] || fail "no build in $build"
build=$(cd "$build" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out"/*-state "$out"/*.png "$out"/*.txt "$out"/*.log "$out"/*.diff
scratch=$(mktemp -d)
prefix=$scratch/prefix
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"

xvfb_pid=""
game_pid=""
package_installed=""
finish() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2> /dev/null; then
        kill -KILL "$game_pid" 2> /dev/null || true
    fi
    if [ -n "$package_installed" ]; then
        apt-get remove -y -qq -o DPkg::Lock::Timeout=120 glooptown > /dev/null 2>&1 || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2> /dev/null || true
        wait "$xvfb_pid" 2> /dev/null || true
    fi
    rm -rf "$scratch"
}
trap finish EXIT

# Waits up to $3 seconds for file $1 to hold the text $2.
wait_for_text() {
    for _ in $(seq $(($3 * 10))); do
        grep -qF "$2" "$1" 2> /dev/null && return 0
        sleep 0.1
    done
    return 1
}

echo "== cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" > "$out/install.log"
programs=$(cd "$prefix" && find . -type f -perm -u+x | sort | tr '\n' ' ')
[ "$programs" = "./games/glooptown ./lib/glooptown/Game/glooptown " ] ||
    fail "the installed programs are: $programs(build tools must not be installed)"
diff -r "$build/stage/Assets" "$prefix/lib/glooptown/Assets/" > "$out/assets.diff" ||
    fail "the installed data differs from the staged tree (see $out/assets.diff)"
for file in "$build"/stage/Game/*.glsl "$build"/stage/Game/*.DDS; do
    cmp -s "$file" "$prefix/lib/glooptown/Game/$(basename "$file")" || fail "$(basename "$file") is not installed"
done
entry=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate --no-net "$metainfo" > "$out/appstream.log" 2>&1 ||
    fail "appstreamcli rejects $metainfo: $(cat "$out/appstream.log")"
exec_path=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_path" = "$prefix/games/glooptown" ] || fail "the desktop entry starts \"$exec_path\""
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 32 48 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x$size icon named $icon"
done
for png in "$prefix"/share/icons/hicolor/*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    [ "$(identify -format '%m %wx%h' "$png")" = "PNG $size" ] || fail "$png is not a $size PNG"
done

source "$(dirname "$0")/../xvfb/VirtualDisplay.sh"
# The display's own clean-up knows nothing of the package and the scratch folder: this one does both.
trap finish EXIT

# Starts launcher $2 as the desktop does (no terminal, from another folder, its own state folder),
# waits for the main menu, takes a screenshot, ends it with SIGTERM and checks how it ended.
play_from_desktop() {
    local name=$1 launcher=$2
    local state=$out/$name-state
    local trace=$state/glooptown/trace.txt
    (cd "$elsewhere" && exec env XDG_STATE_HOME="$state" "$launcher" < /dev/null \
        > "$out/$name-stdout.txt" 2> "$out/$name-stderr.txt") &
    game_pid=$!
    wait_for_text "$trace" "Setting state to: GS_MainMenu" 60 ||
        fail "$name: no main menu in $trace (see $out/$name-stderr.txt)"
    sleep 1
    xwd -root -silent | convert xwd:- "$out/$name-main-menu.png"
    kill -TERM "$game_pid"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "$name: the game ended with exit code $status on SIGTERM"
    grep -q "Engine Shutdown" "$trace" || fail "$name: no \"Engine Shutdown\" at the end of $trace"
    [ ! -s "$out/$name-stdout.txt" ] || fail "$name: the launcher wrote the trace to standard output"
    echo "-- $name: main menu reached from $elsewhere, trace in the state folder, clean quit"
}

echo "== the installed launcher, from the desktop"
play_from_desktop prefix "$prefix/games/glooptown"

echo "== the installed launcher, from a terminal"
(cd "$elsewhere" && exec env XDG_STATE_HOME="$out/terminal-state" \
    script -qfec "exec '$prefix/games/glooptown'" /dev/null < /dev/null > "$out/terminal.txt" 2>&1) &
terminal_pid=$!
wait_for_text "$out/terminal.txt" "Engine Init" 30 || fail "no trace on the terminal (see $out/terminal.txt)"
game_pid=$(pgrep -P "$terminal_pid" | head -n 1)
kill -TERM "$game_pid"
wait "$terminal_pid" || fail "the game in the terminal did not quit cleanly"
game_pid=""
[ ! -e "$out/terminal-state/glooptown/trace.txt" ] || fail "a trace file was written from a terminal"
echo "-- terminal: the trace stayed on standard output"

echo "== the Debian package"
if [ "$(id -u)" -ne 0 ]; then
    echo "-- skipped: installing a package needs root"
    echo "1 passed, 0 failed: the installed game started from the desktop and from a terminal"
    exit 0
fi
# Checks running at the same time on this machine take turns with the system's one package.
exec 9> /var/lock/glooptown-package-check.lock
flock 9
if dpkg-query -W -f='${Status}' glooptown 2> /dev/null | grep -q "install ok installed"; then
    echo "-- skipped: a glooptown package is installed on this machine and is left alone"
    echo "1 passed, 0 failed: the installed game started from the desktop and from a terminal"
    exit 0
fi
rm -f "$build"/packages/glooptown_*.deb
(cd "$build" && cpack -G DEB > "$out/cpack.log" 2>&1) || fail "cpack failed (see $out/cpack.log)"
deb=$(ls "$build"/packages/glooptown_*.deb)
package_installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$deb" \
    > "$out/apt-install.log" 2>&1 || fail "apt-get cannot install $deb (see $out/apt-install.log)"
# A player's PATH holds the games folder (the super-user's does not).
export PATH=$PATH:/usr/games
[ "$(command -v glooptown)" = /usr/games/glooptown ] || fail "glooptown is not on the PATH"
play_from_desktop package glooptown
dpkg-query -L glooptown > "$out/package-files.txt"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=120 glooptown \
    > "$out/apt-remove.log" 2>&1 || fail "apt-get cannot remove glooptown (see $out/apt-remove.log)"
package_installed=""
while read -r path; do
    if [ -L "$path" ] || [ -f "$path" ]; then
        fail "$path is left after removing the package"
    fi
done < "$out/package-files.txt"
for folder in /usr/lib/glooptown /usr/share/glooptown; do
    [ ! -e "$folder" ] || fail "$folder is left after removing the package"
done
echo "-- package: $(basename "$deb") installed, started from the PATH, removed without a trace"
echo "2 passed, 0 failed: the installed game and its Debian package started from the desktop and quit cleanly"
