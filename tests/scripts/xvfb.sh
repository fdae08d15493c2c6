# The private X server of every real-window test and benchmark. Xvfb picks a free display number
# itself (-displayfd) and names it once it takes clients, so parallel runs never collide and nobody
# polls for it.
#
# Sourced (. tests/scripts/xvfb.sh):
#   start_xvfb SIZE   a server of SIZE (e.g. 1920x1080); sets xvfb (its pid) and screen (":N")
#   stop_xvfb         ends it
#   await_end PID     waits for a game to end (below)
# Run: sh tests/scripts/xvfb.sh SIZE COMMAND...   the command with DISPLAY on a server of its own,
#   which ends with it; the command's status is the status.

start_xvfb() {
    _xvfb_names=$(mktemp)
    _xvfb_log=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1}x24" -br -nolisten tcp -noreset 3>"$_xvfb_names" >"$_xvfb_log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$_xvfb_names" ] || ! kill -0 "$xvfb" 2>/dev/null && break
        sleep 0.1
    done
    screen=:$(cat "$_xvfb_names")
    if [ "$screen" = : ]; then
        echo "xvfb.sh: Xvfb did not start:" >&2
        cat "$_xvfb_log" >&2
    fi
    rm -f "$_xvfb_names" "$_xvfb_log"
    [ "$screen" != : ]
}

stop_xvfb() {
    [ -n "${xvfb:-}" ] || return 0
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=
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

# Run rather than sourced: one command on a server of its own.
if [ "${0##*/}" = xvfb.sh ]; then
    [ $# -ge 2 ] || { echo "usage: sh $0 SIZE COMMAND..." >&2; exit 2; }
    start_xvfb "$1" || exit 1
    shift
    trap stop_xvfb EXIT
    DISPLAY=$screen "$@"
fi
