# Sourced by the checks that show the game on a virtual X display.
#
# start_virtual_display LOG_FOLDER: starts Xvfb (1920x1080, 24-bit) on the first free display number,
# exports DISPLAY and waits until the server takes connections. Sets xvfb_pid, which the caller stops;
# the server's own messages go to LOG_FOLDER/xvfb.log. Returns non-zero if the server did not start.
start_virtual_display() {
    local display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp > "$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$display" ] && return 0
        sleep 0.1
    done
    return 1
}
