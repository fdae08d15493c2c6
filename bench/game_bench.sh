#!/bin/bash
# The real game under a private X server (Xvfb, no window manager), with sound written by SDL's
# disk driver to /dev/null at real speed. Per screen size and mode it prints the time to the first
# picture, the CPU of the game and of the X server over stretches of the waiting screen, of play
# with icons and of play with the pointer moving at 120 steps a second, the wakeups a second of
# each thread, the peak memory and the time to exit after SIGTERM. Where Debian's tuxmath is
# installed, the same figures for it follow, and the game's as ratios of them.
# Usage: bench/game_bench.sh BUILD_DIR   (BUILD_DIR/run/wuppika, BUILD_DIR/xprobe)
# BENCH_SECONDS (10), BENCH_STARTS (5, the starts whose median is the first picture's time),
# BENCH_SIZES ("640x480 1920x1080 3840x2160"), BENCH_MODES ("full window"),
# BENCH_TUXMATH (auto, or 0 to leave it out) change what runs.
set -u
if [ $# -lt 1 ] || [ ! -x "$1/run/wuppika" ] || [ ! -x "$1/xprobe" ]; then
    echo "usage: $0 BUILD_DIR (with run/wuppika and xprobe built)" >&2
    exit 2
fi
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
xprobe="$build/xprobe"
seconds=${BENCH_SECONDS:-10}
starts=${BENCH_STARTS:-5}
sizes=${BENCH_SIZES:-"640x480 1920x1080 3840x2160"}
modes=${BENCH_MODES:-"full window"}
tuxmath=""
if [ "${BENCH_TUXMATH:-auto}" != 0 ]; then
    tuxmath=$(command -v tuxmath || { [ -x /usr/games/tuxmath ] && echo /usr/games/tuxmath; } || true)
fi
# The game's audio buffer: 1024 frames at 48 kHz last 21 ms, so the disk driver sleeps that long.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=${BENCH_AUDIO_DELAY_MS:-21}

work=$(mktemp -d)
xpid=""
apid=""
cleanup() {
    [ -n "$apid" ] && kill "$apid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

now_ns() { date +%s%N; }
# CPU nanoseconds of every thread of a process, from the scheduler's own accounting.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
# One line per thread: id, name, voluntary switches (each one a wakeup after a sleep).
switches() {
    for t in /proc/"$1"/task/*; do
        [ -r "$t/status" ] || continue
        printf '%s %s %s\n' "${t##*/}" "$(tr ' ' '_' < "$t/comm")" \
            "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status")"
    done 2>/dev/null
}

. "$here/../tests/scripts/xvfb.sh"
start_x() {
    start_xvfb "$1" || exit 1
    export DISPLAY=$screen
    xpid=$xvfb
}

stop_x() {
    stop_xvfb
    xpid=""
}

# measure PID LABEL: CPU of the program and the X server over the stretch, wakeups per thread.
measure() {
    local pid=$1 label=$2
    local c0 x0 s0 t0 c1 x1 s1 t1
    c0=$(cpu_ns "$pid"); x0=$(cpu_ns "$xpid"); s0=$(switches "$pid"); t0=$(now_ns)
    sleep "$seconds"
    c1=$(cpu_ns "$pid"); x1=$(cpu_ns "$xpid"); s1=$(switches "$pid"); t1=$(now_ns)
    {
        echo "$s0" | sed 's/^/a /'
        echo "$s1" | sed 's/^/b /'
    } | awk -v label="$label" -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v t=$((t1 - t0)) '
        $1 == "a" { before[$2] = $4; name[$2] = $3 }
        $1 == "b" { after[$2] = $4; name[$2] = $3 }
        END {
            s = t / 1e9; total = 0; list = ""
            for (id in after) {
                if (!(id in before)) before[id] = 0
                w = (after[id] - before[id]) / s; total += w; per[name[id]] += w
            }
            for (n in per) list = list sprintf(" %s %.1f", n, per[n])
            printf "%-16s cpu %6.2f %% + X server %6.2f %% = %6.2f %%   wakeups/s %6.1f (%s )\n",
                label, 100 * c / t, 100 * x / t, 100 * (c + x) / t, total, substr(list, 2)
            printf "%s %.4f %.4f %.2f\n", label, 100 * c / t, 100 * x / t, total > "/dev/stderr"
        }' 2>>"$work/figures"
}

# The pointer on a circle around the screen's centre at 120 steps a second, for the stretch.
move_pointer() {
    local w=$1 h=$2
    awk -v w="$w" -v h="$h" -v n=$((seconds * 120)) 'BEGIN {
        r = (w < h ? w : h) / 5; printf "mousemove %d %d", w / 2 + r, h / 2
        for (i = 1; i <= n; i++) printf " sleep 0.00833 mousemove %d %d", w / 2 + r * cos(i / 40), h / 2 + r * sin(i / 40)
        printf "\n" }' > "$work/path"
    # shellcheck disable=SC2046
    xdotool $(cat "$work/path") &
    apid=$!
}

# run_case NAME SIZE MODE DIR COMMAND...: one program, started in DIR, through the stretches; NAME
# is wuppika or tuxmath. HOME is a fresh folder, so no settings of the user are read or changed.
run_case() {
    local name=$1 size=$2 mode=$3 dir=$4
    shift 4
    local w=${size%x*} h=${size#*x}
    start_x "$size"
    echo "== $name $size $mode"
    : > "$work/figures"
    local home="$work/home-$name"
    rm -rf "$home" && mkdir -p "$home"
    local t0 pid first probe run
    # The first picture is the median of several starts (one start varies by a fifth); the last
    # start goes on through the stretches.
    : > "$work/firsts"
    for run in $(seq "$starts"); do
        t0=$(now_ns)
        "$xprobe" wait-picture "$t0" 15 > "$work/first" &
        probe=$!
        (cd "$dir" && HOME="$home" exec "$@" >/dev/null 2>"$work/stderr") &
        pid=$!
        wait "$probe"
        cat "$work/first" >> "$work/firsts"
        [ "$run" -lt "$starts" ] || break
        # tuxmath may take no notice of SIGTERM while its title runs.
        kill -TERM "$pid" 2>/dev/null
        for _ in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        rm -rf "$home" && mkdir -p "$home"
        sleep 0.3
    done
    first=$(sort -n "$work/firsts" | awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
    printf "%-16s %s ms (median of %s starts: %s)\n" "first picture" "$first" "$starts" "$(sort -n "$work/firsts" | tr '\n' ' ' | sed 's/ $//')"
    echo "first $first" >> "$work/figures"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$name ended early:" >&2
        cat "$work/stderr" >&2
        stop_x
        return 1
    fi
    # Past what the start still does: tuxmath's menu comes after its title animation.
    if [ "$name" = wuppika ]; then sleep 3; else sleep 5; fi
    measure "$pid" "waiting screen"
    if [ "$name" = wuppika ]; then
        xdotool key space  # the introduction ends at a key; the game screen brings icons
        sleep 1
    else
        # Play alone, the training academy, its first lesson: comets come down.
        for _ in 1 2 3; do
            xdotool key Return
            sleep 1.5
        done
    fi
    measure "$pid" "play with icons"
    move_pointer "$w" "$h"
    measure "$pid" "pointer moving"
    kill "$apid" 2>/dev/null
    wait "$apid" 2>/dev/null
    apid=""
    local peak t1 t2
    peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/"$pid"/status)
    printf "%-16s %s MB\n" "peak memory" "$peak"
    t1=$(now_ns)
    kill -TERM "$pid"
    # tuxmath 2.0.3 crashes on SIGTERM; the shell's note of it would only clutter the table.
    wait "$pid" 2>/dev/null
    t2=$(now_ns)
    awk -v d=$((t2 - t1)) 'BEGIN { printf "%-16s %.1f ms\n", "exit on SIGTERM", d / 1e6 }'
    echo "peak $peak" >> "$work/figures"
    echo "exit $(( (t2 - t1) / 1000 ))" >> "$work/figures"
    cp "$work/figures" "$work/figures-$name-$size-$mode"
    stop_x
}

# The game's figures as ratios of tuxmath's: CPU with the X server, wakeups, memory, times.
ratios() {
    local a=$1 b=$2
    awk '
        FNR == 1 { file++ }
        { key = $1 " " $2; if ($1 == "first" || $1 == "peak" || $1 == "exit") key = $1
          v[file, key] = ($1 == "first" || $1 == "peak" || $1 == "exit") ? $2 : $NF " " $(NF-2) + $(NF-1) }
        END {
            split("first|waiting screen|play with|pointer moving|peak|exit", keys, "|")
            printf "-- wuppika / tuxmath:"
            for (i = 1; i <= 6; i++) {
                k = keys[i]; if (!((1, k) in v) || !((2, k) in v)) continue
                split(v[1, k], g, " "); split(v[2, k], t, " ")
                if (k ~ /screen|with|moving/) {
                    printf " %s cpu+X %.2f, wakeups %.2f;", k, (t[2] > 0 ? g[2] / t[2] : 0), (t[1] > 0 ? g[1] / t[1] : 0)
                } else {
                    printf " %s %.2f;", k, (t[1] > 0 ? g[1] / t[1] : 0)
                }
            }
            printf "\n"
        }' "$a" "$b"
}

mkdir -p "$work/run"
cp -r "$build/run/." "$work/run/"
for size in $sizes; do
    for mode in $modes; do
        if [ "$mode" = window ]; then
            run_case wuppika "$size" "$mode" "$work/run" env WUPPIKA_WINDOWED=1 "$work/run/wuppika"
        else
            run_case wuppika "$size" "$mode" "$work/run" env -u WUPPIKA_WINDOWED "$work/run/wuppika"
        fi
        [ -n "$tuxmath" ] || continue
        if [ "$mode" = window ]; then
            run_case tuxmath "$size" "$mode" "$work" "$tuxmath" --windowed
        else
            run_case tuxmath "$size" "$mode" "$work" "$tuxmath" --fullscreen
        fi
        ratios "$work/figures-wuppika-$size-$mode" "$work/figures-tuxmath-$size-$mode"
    done
done
[ -n "$tuxmath" ] || [ "${BENCH_TUXMATH:-auto}" = 0 ] || echo "(tuxmath is not installed: apt-get install tuxmath to see its figures beside these)"
