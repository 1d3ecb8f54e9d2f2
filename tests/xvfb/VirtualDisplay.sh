# Sourced by the display checks: starts Xvfb (1920 x 1080, or `screen_size` when the check sets it, as
# "1280x1024") on the first free display number, exports DISPLAY and the dummy audio driver for the
# game, and on exit ends the game (game_pid, if set) and Xvfb. Needs `out` (the output folder, for
# xvfb.log) and a `fail` function.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
# No reset when the last client leaves: a game started right after another would find the server
# regenerating and take it for no display at all.
Xvfb ":$display" -screen 0 "${screen_size:-1920x1080}x24" -nolisten tcp -noreset > "$out/xvfb.log" 2>&1 &
xvfb_pid=$!

cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2> /dev/null; then
        kill -KILL "$game_pid" 2> /dev/null || true
    fi
    kill "$xvfb_pid" 2> /dev/null || true
    wait "$xvfb_pid" 2> /dev/null || true
}
trap cleanup EXIT

export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
[ -e "/tmp/.X11-unix/X$display" ] || fail "Xvfb did not start (see $out/xvfb.log)"
