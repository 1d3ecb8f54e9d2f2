# Sourced by the display checks that start the staged game themselves: their pass and fail lines, the
# staged game and output folder they work on, and the display they run on (a virtual one of their own
# unless DISPLAY is set), with the game stopped however the check ends.
# Set before sourcing: stage and out. Sets: stage and out as absolute paths, passed, game_pid.
# Defines fail, pass and ends_within (the game must end within a time; its exit code in `status`).
# shellcheck shell=bash

passed=0

fail() {
    echo "FAILED: $*"
    exit 1
}
pass() {
    passed=$((passed + 1))
    echo "ok: $*"
}

[ -x "$stage/Game/glooptown" ] || fail "no staged game at $stage/Game/glooptown"
stage=$(cd "$stage" && pwd -P)
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd -P)

game_pid=""
if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=tests/xvfb/VirtualDisplay.sh
    source "$(dirname "${BASH_SOURCE[0]}")/VirtualDisplay.sh"
else
    export SDL_AUDIODRIVER=dummy
    unset SDL_VIDEODRIVER
    cleanup() {
        if [ -n "$game_pid" ] && kill -0 "$game_pid" 2> /dev/null; then
            kill -KILL "$game_pid" 2> /dev/null || true
        fi
    }
    trap cleanup EXIT
fi

# Waits up to $1 seconds for the game to end; sets `status` to its exit code.
ends_within() {
    local limit=$1
    for _ in $(seq $((limit * 10))); do
        kill -0 "$game_pid" 2> /dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2> /dev/null && fail "the game did not end within $limit s ($2)"
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
}
