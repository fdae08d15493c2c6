#!/bin/sh
# The real game loses its X server (full screen and in a window, at the introduction and in the
# game): it ends within a second with status 1 and says why, instead of spinning on the dead
# connection.
set -u
game=$(realpath "$1")
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
xvfb=
trap 'stop_xvfb; rm -rf "$work"' EXIT
failures=0

# lose MODE STATE: one game on its own Xvfb, which is killed in the given state.
lose() {
    start_xvfb 1920x1080 || exit 1
    printf '2000\r\n3000\r\n+-*:\r\n100\r\n' >"$work/w.set"
    (cd "$work" && exec env DISPLAY="$screen" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
        "$game" "--$1" --settings "$work/w.set") >"$work/out" 2>&1 &
    pid=$!
    DISPLAY=$screen timeout 20 xdotool search --sync --onlyvisible --name '^Mathe-WUPPIKA$' >/dev/null
    sleep 0.5
    # Any key leaves the introduction for the game.
    [ "$2" = game ] && DISPLAY=$screen xdotool key space && sleep 0.5
    before=$(date +%s%N)
    kill -KILL "$xvfb"
    wait "$xvfb" 2>/dev/null
    await_end "$pid"
    if [ "$status" -eq 1 ] && [ "$ms" -lt 1000 ] && grep -q 'Verbindung zum Bildschirm verloren' "$work/out"; then
        echo "ok: $1 $2 -> status $status in $ms ms"
    else
        echo "FAILED: $1 $2 -> status $status in $ms ms (expected 1 within 1000 ms and the message):" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    fi
}

for mode in fullscreen windowed; do
    for state in introduction game; do
        lose "$mode" "$state"
    done
done
echo "$((4 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
