#!/bin/sh
# The real game on an Xvfb screen, ended by SIGTERM, SIGINT and SIGHUP in each state: at the
# introduction and in the game it ends at once with status 0 and writes nothing; in the settings
# dialog it writes the change first; while the failure message box is up the signal closes it and
# the game ends with the box's status 1, the box (a process of its own) gone with it. Each within a
# second. Started with its standard streams closed, the game writes a failed save's message to the
# null device instead of into its X connection, and a signal still ends it.
set -u
run=$(dirname "$(realpath "$1")")
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1920x1080 || exit 1
# A data folder without the background tile: the game fails on its first screen, after the window.
mkdir "$work/broken"
cp -r "$run"/. "$work/broken/"
rm "$work/broken/hgb24.bld"

delivered="2000\r\n3000\r\n+-*:\r\n100\r\n"
raised="2000\r\n3000\r\n+-*:\r\n1100\r\n"
failures=0

# start RUN-FOLDER [closed]: the game on the delivered settings, its output in $work/out or, with
# "closed", with standard input, output and error closed.
start() {
    rm -f "$work/w.set"
    printf "$delivered" >"$work/w.set"
    : >"$work/out"
    if [ "${2:-}" = closed ]; then
        (cd "$work" && exec env DISPLAY="$screen" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
            "$1/wuppika" --windowed --settings "$work/w.set" <&- >&- 2>&-) &
    else
        (cd "$work" && exec env DISPLAY="$screen" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
            "$1/wuppika" --windowed --settings "$work/w.set") >"$work/out" 2>&1 &
    fi
    pid=$!
}

# True when a window of that name is mapped and viewable.
shown_window_named() {
    for id in $(DISPLAY=$screen xwininfo -root -tree | grep "\"$1\"" | awk '{ print $1 }'); do
        DISPLAY=$screen xwininfo -id "$id" | grep -q "Map State: IsViewable" && return 0
    done
    return 1
}

window() {
    DISPLAY=$screen timeout 20 xdotool search --sync --onlyvisible --name '^Mathe-WUPPIKA$' | head -n 1
}

# running PID: the process runs (a zombie has ended; no init reaps it in some containers).
running() {
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

# A click at a point of the 640x480 game surface (the 1280x960 window shows it twice as large).
click() {
    DISPLAY=$screen xdotool mousemove --window "$w" $(($1 * 2 + 1)) $(($2 * 2 + 1)) click 1
    sleep 0.4
}

# stop SIGNAL STATE EXPECTED-STATUS EXPECTED-SETTINGS: sends the signal, checks the end.
stop() {
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "FAILED: $1 $2: the game had ended before the signal" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
        return
    fi
    before=$(date +%s%N)
    kill "-$1" "$pid"
    await_end "$pid"
    expected=$(printf "$4" | od -c)
    if [ "$status" -eq "$3" ] && [ "$ms" -lt 1000 ] && [ "$(od -c <"$work/w.set")" = "$expected" ]; then
        echo "ok: $1 $2 -> status $status in $ms ms"
    else
        echo "FAILED: $1 $2 -> status $status in $ms ms (expected $3 within 1000 ms); settings:" >&2
        od -c "$work/w.set" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    fi
}

for sig in TERM INT HUP; do
    start "$run"
    w=$(window)
    sleep 0.5
    stop $sig introduction 0 "$delivered"

    start "$run"
    w=$(window)
    sleep 0.5
    click 320 240
    sleep 0.5
    stop $sig game 0 "$delivered"

    start "$run"
    w=$(window)
    sleep 0.5
    click 320 240  # leaves the introduction
    click 180 463  # EINSTELLEN
    click 360 125  # number range + 1000
    stop $sig "settings dialog" 0 "$raised"

    start "$run" closed
    w=$(window)
    sleep 0.5
    chmod 0444 "$work/w.set"  # read-only, also for root: the save fails and says so
    click 320 240
    click 180 463
    click 360 125
    DISPLAY=$screen xdotool key --window "$w" Return
    sleep 0.5
    for fd in 0 1 2; do
        if [ "$(readlink "/proc/$pid/fd/$fd")" != /dev/null ]; then
            echo "FAILED: $sig: descriptor $fd of a game started without it is $(readlink "/proc/$pid/fd/$fd")" >&2
            failures=$((failures + 1))
        fi
    done
    stop $sig "closed standard streams" 0 "$delivered"

    start "$work/broken"
    for _ in $(seq 100); do
        grep -q "hgb24.bld" "$work/out" && break
        sleep 0.1
    done
    # The box waits for OK: without the signal the game would not end.
    sleep 1
    # The game's window is no longer shown by now: a shown window of its name is the box.
    if ! shown_window_named "Mathe-WUPPIKA"; then
        echo "FAILED: $sig: no message box" >&2
        failures=$((failures + 1))
    fi
    # SDL shows the box from a child process of the game's.
    box=$(pgrep -P "$pid" | head -n 1)
    stop $sig "message box" 1 "$delivered"
    for _ in $(seq 10); do
        DISPLAY=$screen xwininfo -root -tree | grep -q '"Mathe-WUPPIKA"' || break
        sleep 0.1
    done
    if DISPLAY=$screen xwininfo -root -tree | grep -q '"Mathe-WUPPIKA"' || { [ -n "$box" ] && running "$box"; }; then
        echo "FAILED: $sig: the message box outlived the game (process ${box:-?})" >&2
        [ -n "$box" ] && kill "$box" 2>/dev/null
        failures=$((failures + 1))
    else
        echo "ok: $sig: the message box ended with the game"
    fi
done
[ "$failures" -eq 0 ]
