#!/bin/sh
# The real game loses its X server (full screen and in a window, at the introduction and in the
# game, and in the settings dialog): it ends within a second with status 1 and says why, instead
# of spinning on the dead connection; the dialog's change is written first, as a quit writes it.
set -u
game=$(realpath "$1")
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
xvfb=
trap 'stop_xvfb; rm -rf "$work"' EXIT
failures=0
delivered='2000\r\n3000\r\n+-*:\r\n100\r\n'
raised='2000\r\n3000\r\n+-*:\r\n1100\r\n'

# A click at a point of the 640x480 game surface (the 1280x960 window shows it twice as large).
click() {
    DISPLAY=$screen xdotool mousemove --window "$w" $(($1 * 2 + 1)) $(($2 * 2 + 1)) click 1
    sleep 0.4
}

# lose MODE STATE: one game on its own Xvfb, which is killed in the given state.
lose() {
    start_xvfb 1920x1080 || exit 1
    printf "$delivered" >"$work/w.set"
    (cd "$work" && exec env DISPLAY="$screen" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
        "$game" "--$1" --settings "$work/w.set") >"$work/out" 2>&1 &
    pid=$!
    w=$(DISPLAY=$screen timeout 20 xdotool search --sync --onlyvisible --name '^Mathe-WUPPIKA$' | head -n 1)
    sleep 0.5
    expected=$delivered
    # Any key leaves the introduction for the game; in the dialog the number range goes up 1000.
    [ "$2" = game ] && DISPLAY=$screen xdotool key space && sleep 0.5
    if [ "$2" = dialog ]; then
        click 320 240
        click 180 463
        click 360 125
        expected=$raised
    fi
    before=$(date +%s%N)
    kill -KILL "$xvfb"
    wait "$xvfb" 2>/dev/null
    await_end "$pid"
    if [ "$status" -eq 1 ] && [ "$ms" -lt 1000 ] && grep -q 'Verbindung zum Bildschirm verloren' "$work/out" &&
        [ "$(od -c <"$work/w.set")" = "$(printf "$expected" | od -c)" ]; then
        echo "ok: $1 $2 -> status $status in $ms ms"
    else
        echo "FAILED: $1 $2 -> status $status in $ms ms (expected 1 within 1000 ms, the message and the settings):" >&2
        cat "$work/out" >&2
        od -c "$work/w.set" >&2
        failures=$((failures + 1))
    fi
}

for mode in fullscreen windowed; do
    for state in introduction game; do
        lose "$mode" "$state"
    done
done
# The clicks need the window's known scale.
lose windowed dialog
echo "$((5 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
