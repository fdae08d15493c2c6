#!/bin/sh
# Starts the game on a 1920x1080 Xvfb with each way of choosing full screen or a window, and reads the
# size of the window it opens: the whole screen, or the 1280x960 window. The option wins over
# WUPPIKA_WINDOWED, the later option over the earlier one.
set -u
game=$(realpath "$1")
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1920x1080 || exit 1

failures=0
# check ENVIRONMENT WORDS EXPECTED-SIZE
check() {
    (cd "$work" && exec env DISPLAY="$screen" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy $1 "$game" $2) \
        >"$work/out" 2>&1 &
    pid=$!
    window=$(DISPLAY=$screen timeout 20 xdotool search --sync --onlyvisible --name '^Mathe-WUPPIKA$' | head -n 1)
    size=none
    if [ -n "$window" ]; then
        # Full screen may settle a moment after the window shows.
        sleep 0.5
        eval "$(DISPLAY=$screen xdotool getwindowgeometry --shell "$window")"
        size="${WIDTH}x${HEIGHT}"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    if [ "$size" = "$3" ] && [ "$status" -eq 0 ]; then
        echo "ok: '$1' '$2' -> $size"
    else
        echo "FAILED: '$1' '$2' -> $size (status $status), expected $3" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    fi
}

check "" "" 1920x1080
check "" "--windowed" 1280x960
check "WUPPIKA_WINDOWED=1" "" 1280x960
check "WUPPIKA_WINDOWED=1" "--fullscreen" 1920x1080
check "WUPPIKA_WINDOWED=0" "--windowed" 1280x960
check "" "--windowed --fullscreen" 1920x1080
[ "$failures" -eq 0 ]
