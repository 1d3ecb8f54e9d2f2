# Sourced by the display checks that play the staged game: with `stage` (the staged tree) and `out` (the
# output folder) set, checks that the game and the tools are there, empties the output folder of the last
# run's screenshots and trace, starts the virtual display (VirtualDisplay.sh), and defines
#   fail TEXT                         stop the check with "FAILED: TEXT"
#   screenshot NAME                   the whole screen into $out/NAME.png
#   seen TEXT                         how often the game's trace ($trace) holds TEXT
#   wait_for TEXT [COUNT] [SECONDS]   wait (tenths of seconds allowed) until the trace holds TEXT COUNT times
#   wait_for_exit WHAT                the game must end within 10 s of WHAT (its quit, a signal), exit code 0
#   window_manager                    start openbox and wait until it manages the display
# The check starts the game itself and keeps its process id in `game_pid`.
game_dir="$stage/Game"

fail() {
    echo "FAILED: $*"
    # What the game and the window manager said, so that a failure far away can be read from the log.
    for log in "$out/stderr.txt" "$out/openbox.log"; do
        if [ -s "$log" ]; then
            echo "-- the last lines of $log:"
            tail -n 20 "$log"
        fi
    done
    # A game that is still there but stuck: where it waits.
    if [ -n "${game_pid:-}" ] && kill -0 "$game_pid" 2> /dev/null && command -v gdb > /dev/null; then
        echo "-- where the game's main thread is:"
        timeout 30 gdb -p "$game_pid" -batch -ex "thread apply 1 bt 15" 2>&1 | grep -E "^#" | head -n 15
    fi
    exit 1
}

[ -x "$game_dir/glooptown" ] || fail "no staged game at $game_dir/glooptown"
for tool in Xvfb xdotool xwd convert; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/*.png "$out"/trace.txt "$out"/stderr.txt
trace="$out/trace.txt"

game_pid=""
# shellcheck source=tests/xvfb/VirtualDisplay.sh
source "$(dirname "${BASH_SOURCE[0]}")/VirtualDisplay.sh"

screenshot() {
    xwd -root -silent | convert xwd:- "$out/$1.png"
    echo "screenshot: $out/$1.png"
}

# The trace has few line breaks, so matches are counted, not lines.
seen() {
    grep -o -F -- "$1" "$trace" 2> /dev/null | wc -l
}

wait_for() {
    local text=$1 count=${2:-1} seconds=${3:-10}
    local tenths
    tenths=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 10 }')
    for _ in $(seq "$tenths"); do
        [ "$(seen "$text")" -ge "$count" ] && return 0
        kill -0 "$game_pid" 2> /dev/null || fail "the game ended while waiting for \"$text\""
        sleep 0.1
    done
    fail "no \"$text\" (x$count) in the trace within $seconds s"
}

wait_for_exit() {
    local status=0
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2> /dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2> /dev/null && fail "the game did not end within 10 s of $1"
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with exit code $status (see $out/stderr.txt)"
}

# A game started before the window manager has taken the display can be caught in its start-up (on a
# fresh machine openbox first builds its font cache): the game starts only once openbox answers.
window_manager() {
    command -v openbox > /dev/null || fail "openbox is not installed"
    openbox > "$out/openbox.log" 2>&1 &
    openbox_pid=$!
    trap 'kill "$openbox_pid" 2> /dev/null || true; cleanup' EXIT
    for _ in $(seq 600); do
        xdotool get_num_desktops > /dev/null 2>&1 && return 0
        kill -0 "$openbox_pid" 2> /dev/null || fail "openbox ended at start"
        sleep 0.1
    done
    fail "openbox did not manage the display within 60 s"
}
