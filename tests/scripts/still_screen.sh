#!/bin/sh
# The real game on an Xvfb screen: while the introduction waits for a key, no thread of the game
# wakes at all; a moving pointer wakes it about once a refresh (not once for each of its events);
# a key then ends the introduction at once.
# Usage: tests/scripts/still_screen.sh path/to/wuppika path/to/xprobe
set -u
game=$(realpath "$1")
xprobe=$(realpath "$2")
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1920x1080 || exit 1
export DISPLAY=$screen
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Voluntary context switches of every thread of the game: each one a sleep that ended.
wakeups() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

(cd "$work" && exec env HOME="$work" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$game" --fullscreen) >"$work/out" 2>&1 &
pid=$!
"$xprobe" wait-picture "$(date +%s%N)" 20 >/dev/null || fail "no picture"
sleep 1
before=$(wakeups)
sleep 3
still=$(($(wakeups) - before))
[ "$still" -le 1 ] || fail "the still introduction woke the game $still times in 3 s"

# 240 steps at 120 a second: at 60 Hz that is 120 refreshes.
path="mousemove 900 500"
i=0
while [ $i -lt 240 ]; do
    path="$path sleep 0.00833 mousemove $((900 + i % 80 * 3)) $((500 + i % 40 * 2))"
    i=$((i + 1))
done
before=$(wakeups)
start=$(date +%s%N)
# shellcheck disable=SC2086
xdotool $path
moving=$(($(wakeups) - before))
refreshes=$((($(date +%s%N) - start) * 60 / 1000000000))
[ "$moving" -le $((refreshes + refreshes / 4 + 5)) ] || fail "the moving pointer woke the game $moving times in $refreshes refreshes"

"$xprobe" shot "$work/intro.ppm"
xdotool key space
sleep 0.3
"$xprobe" shot "$work/after.ppm"
cmp -s "$work/intro.ppm" "$work/after.ppm" && fail "a key did not end the resting introduction"

kill -TERM "$pid"
wait "$pid"
[ "$failures" -eq 0 ] && echo "ok: still $still wakeups in 3 s, moving $moving in $refreshes refreshes"
[ "$failures" -eq 0 ]
