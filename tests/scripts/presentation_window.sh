#!/bin/sh
# The real window on an Xvfb without a window manager, at a whole multiple (1920x1080) and a
# smoothed size (1366x768): after the pointer has been moved about the introduction screen,
# presented rectangle by rectangle, the screen shows the same as after a full repaint (forced by a
# covering window that goes away), and the pointer is drawn where the game puts it, in its shape.
# Usage: tests/scripts/presentation_window.sh path/to/wuppika path/to/xprobe
set -u
game=$(realpath "$1")
xprobe=$(realpath "$2")
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
xvfb=""
trap 'stop_xvfb; rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# At 1920x1080 the surface is doubled at (320, 60): the screen point (973, 547) is surface pixel
# (326, 243), so the pointer's tip is drawn at (972, 546). Outline and fill of the shape, as
# (column, row, colour) in surface pixels from the tip, each a block of 2x2 screen pixels.
pointer_drawn() {
    for sample in 0:0:000000 2:3:ffffff 0:9:000000 5:9:ffffff 10:10:000000 6:16:000000 1:1:000000; do
        c=${sample%%:*}
        rest=${sample#*:}
        r=${rest%%:*}
        colour=${rest#*:}
        for d in 0 1; do
            got=$("$xprobe" pixel $((972 + 2 * c + d)) $((546 + 2 * r + d)))
            [ "$got" = "$colour" ] || { echo "pointer pixel $c,$r is $got, not $colour" >&2; return 1; }
        done
    done
}

# check SIZE: one screen size, on a server of its own.
check() {
    size=$1
    start_xvfb "$size" || { fail "$size: no X server"; return; }
    export DISPLAY=$screen
    (cd "$work" && exec env HOME="$work" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$game" --fullscreen) \
        >"$work/out" 2>&1 &
    pid=$!
    if ! "$xprobe" wait-picture "$(date +%s%N)" 20 >/dev/null; then
        fail "$size: no picture"
        cat "$work/out" >&2
    fi
    sleep 0.5
    w=${size%x*}
    h=${size#*x}
    # Across the surface, into each corner and out over the bars, then to rest at (px, py).
    xdotool mousemove 0 0 sleep 0.05 mousemove "$((w - 1))" 0 sleep 0.05 mousemove "$((w - 1))" "$((h - 1))" \
        sleep 0.05 mousemove 0 "$((h - 1))" sleep 0.05
    i=0
    while [ $i -lt 60 ]; do
        xdotool mousemove "$((w / 4 + i * 7))" "$((h / 4 + i * 3))"
        i=$((i + 1))
    done
    px=$((w / 2 + 13))
    py=$((h / 2 + 7))  # 973, 547 at 1920x1080
    xdotool mousemove "$px" "$py"
    sleep 0.5
    "$xprobe" shot "$work/moved.ppm"
    # While the game is stopped, the covering window leaves its mark: it does damage the window.
    kill -STOP "$pid"
    "$xprobe" expose
    "$xprobe" shot "$work/damaged.ppm"
    kill -CONT "$pid"
    sleep 0.5
    "$xprobe" shot "$work/repainted.ppm"
    cmp -s "$work/moved.ppm" "$work/damaged.ppm" && fail "$size: the covering window damaged nothing"
    cmp -s "$work/moved.ppm" "$work/repainted.ppm" || fail "$size: the pointer's moves left another screen than a full repaint"
    if [ "$size" = 1920x1080 ]; then
        pointer_drawn || fail "$size: the pointer is not drawn in its shape where the game puts it"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "$size: exit status $status after SIGTERM"
    stop_xvfb
    [ "$failures" -eq 0 ] && echo "ok: $size"
}

check 1920x1080
check 1366x768
[ "$failures" -eq 0 ]
