#!/bin/bash
# The real game idling on its introduction screen under Xvfb: CPU share of one core and wakeups a
# second (voluntary context switches of all its threads) over a stretch of seconds, the time from
# start to the first frame, and a clean end on SIGTERM. Builds nothing.
# Usage: bench/measure_idle.sh path/to/wuppika [seconds, default 10]
set -u
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 path/to/wuppika [seconds]" >&2
    exit 2
fi
game=$(realpath "$1")
seconds=${2:-10}

if [ -z "${WUPPIKA_IDLE_UNDER_XVFB:-}" ]; then
    exec env WUPPIKA_IDLE_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$game" "$seconds"
fi

cd "$(dirname "$game")" || exit 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
SDL_AUDIODRIVER=dummy WUPPIKA_WINDOWED=1 WUPPIKA_TRACE=1 "$game" >/dev/null 2>"$log" &
pid=$!
sleep 2  # the window opens and the introduction screen is drawn

# CPU clock ticks (user + system, all threads) and voluntary context switches (all threads).
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
switches() { cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended before the measurement:" >&2
    cat "$log" >&2
    exit 1
fi
ticks0=$(cpu_ticks); switches0=$(switches); t0=$(date +%s.%N)
sleep "$seconds"
ticks1=$(cpu_ticks); switches1=$(switches); t1=$(date +%s.%N)

kill -TERM "$pid"
wait "$pid"
status=$?

hz=$(getconf CLK_TCK)
awk -v t0="$t0" -v t1="$t1" -v dt=$((ticks1 - ticks0)) -v ds=$((switches1 - switches0)) -v hz="$hz" \
    'BEGIN { t = t1 - t0; printf "idle over %.1f s: cpu %.2f %% of one core, %.1f wakeups/s\n", t, 100 * dt / hz / t, ds / t }'
grep -h "first frame" "$log" || echo "no first-frame line (WUPPIKA_TRACE)"
echo "exit status after SIGTERM: $status"
[ "$status" -eq 0 ]
