# Sourced by the real-window tests: a private X server, and waiting for a game to end.

# start_xvfb SIZE (e.g. 1920x1080): an Xvfb on a display number it picks itself and writes once it
# is ready for clients; sets xvfb (its pid) and screen (":N"). Uses the folder $work.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    screen=:$(cat "$work/display")
}

# await_end PID [TENTHS]: a game that has not ended two seconds (or TENTHS tenths) on is killed (and
# so fails its check); sets status to its exit status and ms to the milliseconds since $before
# (date +%s%N).
await_end() {
    for _ in $(seq "${2:-20}"); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1"
    status=$?
    ms=$((($(date +%s%N) - before) / 1000000))
}
