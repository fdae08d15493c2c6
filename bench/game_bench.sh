#!/bin/bash
# The real game beside Debian's tuxmath and gcompris-qt (software renderer), each under its own
# private X server (Xvfb, no window manager), run as a normal user with a home kept from a first,
# unmeasured start (every measured start is a second start, with warm caches), with sound written
# by SDL's disk driver to /dev/null at real speed (gcompris-qt muted). Per screen size and mode it
# prints for each program: the first picture and the window's mapping after exec, the time until a
# click is answered on the screen, the CPU of the program and of the X server and the wakeups a
# second of each thread over the still waiting screen, the pointer moving over it at 120 steps a
# second, play, and the pointer moving during play; the peak memory and the exit after SIGTERM.
# Then each program under openbox: the exit after the window manager's close. The screen is looked at before every measurement, and every figure of the
# game is given as a ratio to the best peer's.
# Usage: bench/game_bench.sh BUILD_DIR   (BUILD_DIR/run/wuppika, BUILD_DIR/xprobe)
# BENCH_SECONDS (10), BENCH_STARTS (5, the starts whose median is taken), BENCH_SIZES
# ("640x480 1920x1080 3840x2160"), BENCH_MODES ("full window"), BENCH_PEERS ("tuxmath gcompris",
# those installed) change what runs.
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
peers=""
for p in ${BENCH_PEERS:-tuxmath gcompris}; do
    [ -x "/usr/games/$p" ] || [ -x "/usr/games/$p-qt" ] && peers="$peers $p"
done
# The game's audio buffer: 1024 frames at 48 kHz last 21 ms, so the disk driver sleeps that long.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=${BENCH_AUDIO_DELAY_MS:-21}

work=$(mktemp -d)
chmod 755 "$work"
xpid=""
wmpid=""
apid=""
cleanup() {
    [ -n "$apid" ] && kill "$apid" 2>/dev/null
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The programs run as a normal user: as root, as the user wuppika-bench (made once).
# setpriv runs the program itself (no process in between), so its figures are its own.
user=""
as_user=""
if [ "$(id -u)" = 0 ]; then
    user=wuppika-bench
    id -u "$user" >/dev/null 2>&1 || useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$user"
    as_user="setpriv --reuid=$user --regid=$user --init-groups --"
fi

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
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "none"; else printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

. "$here/../tests/scripts/xvfb.sh"
start_x() {
    start_xvfb "$1" || exit 1
    export DISPLAY=$screen
    xpid=$xvfb
}

stop_x() {
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
    wmpid=""
    stop_xvfb
    xpid=""
}

# The program's command line: NAME MODE.
command_of() {
    case "$1" in
        wuppika) if [ "$2" = window ]; then echo "env WUPPIKA_WINDOWED=1 $work/run/wuppika"; else echo "env -u WUPPIKA_WINDOWED $work/run/wuppika"; fi ;;
        tuxmath) if [ "$2" = window ]; then echo "/usr/games/tuxmath --windowed"; else echo "/usr/games/tuxmath --fullscreen"; fi ;;
        gcompris) if [ "$2" = window ]; then echo "env QT_QUICK_BACKEND=software /usr/games/gcompris-qt --software-renderer -m -w"; else echo "env QT_QUICK_BACKEND=software /usr/games/gcompris-qt --software-renderer -m -f"; fi ;;
    esac
}

# Where a click is answered on the waiting screen, as shares of the program's window: anywhere on the
# game's introduction; tuxmath's "Play Alone"; gcompris-qt's numbers section in its menu bar.
click_spot() {
    case "$1" in
        wuppika) echo "0.5 0.5" ;;
        tuxmath) echo "0.53 0.29" ;;
        gcompris) echo "0.555 0.08" ;;
    esac
}

# launch NAME MODE: starts the program in its folder as the bench's user, with its own kept home.
launch() {
    local home="$work/home-$1"
    # shellcheck disable=SC2046,SC2086
    (cd "$work/run" && exec $as_user env HOME="$home" XDG_RUNTIME_DIR="$home/run" $(command_of "$1" "$2") >/dev/null 2>"$work/stderr-$1") &
    pid=$!
}

end_program() {
    kill -TERM "$1" 2>/dev/null
    for _ in $(seq 20); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# The screen before a measurement: it shows something, and (given one) not what it showed before.
# Prints the screen's signature; the measurement is left out when the check fails.
check_screen() {
    local label=$1 before=${2:-}
    local now
    now=$("$xprobe" look)
    if [ "${now%% *}" -eq 0 ]; then
        echo "  (screen check before \"$label\" failed: the screen is black)" >&2
        return 1
    fi
    if [ -n "$before" ] && [ "${now#* }" = "${before#* }" ]; then
        echo "  (screen check before \"$label\" failed: the screen did not change)" >&2
        return 1
    fi
    echo "$now"
}

# The program's window as "X Y W H": the largest shown top-level window (the program is the only
# client), or the screen while none is shown yet.
window_box() {
    local root best="" area=0 id WINDOW X Y WIDTH HEIGHT SCREEN
    root=$(printf '%d' "$(xwininfo -root | awk '/Window id:/ { print $4 }')")
    for id in $(xdotool search --maxdepth 1 --onlyvisible --name '' 2>/dev/null); do
        [ "$id" = "$root" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ $((WIDTH * HEIGHT)) -gt "$area" ]; then
            area=$((WIDTH * HEIGHT))
            best="$X $Y $WIDTH $HEIGHT"
        fi
    done
    [ -n "$best" ] || best="0 0 $(xdotool getdisplaygeometry)"
    echo "$best"
}

# usable START_NS SPOT...: clicks the spot of the program's window once the screen has been still
# for 100 ms and prints the ms from START_NS until a click changed the screen within 400 ms;
# "none" after 30 s. The 100 ms of stillness (which keep a title animation from counting) and the
# pointer's move to the spot are part of every program's figure.
usable() {
    local t0=$1 fx=$2 fy=$3 still answered
    # shellcheck disable=SC2046
    xdotool mousemove $(window_box | awk -v fx="$fx" -v fy="$fy" '{ printf "%d %d", $1 + fx * $3, $2 + fy * $4 }')
    while [ $(( $(now_ns) - t0 )) -lt 30000000000 ]; do
        still=$("$xprobe" wait-still 100 5) || continue
        xdotool click 1
        answered=$("$xprobe" wait-change "$still" "$t0" 0.4)
        if [ "$answered" != none ]; then
            printf '%.0f\n' "$answered"
            return 0
        fi
    done
    echo none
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
            printf "  %-22s cpu %6.3f %% + X server %6.3f %% = %6.3f %%   wakeups/s %6.1f (%s )\n",
                label, 100 * c / t, 100 * x / t, 100 * (c + x) / t, total, substr(list, 2)
            printf "%s, cpu with X|%%|%.4f\n%s, wakeups|/s|%.2f\n", label, 100 * (c + x) / t, label, total > "/dev/stderr"
        }' 2>>"$work/figures"
}

# The pointer on a circle around the centre of the program's window at 120 steps a second, for the
# stretch: over every program's own window alike.
move_pointer() {
    local x y w h
    read -r x y w h < <(window_box)
    awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v n=$((seconds * 120 + 240)) 'BEGIN {
        r = (w < h ? w : h) / 5; cx = x + w / 2; cy = y + h / 2; printf "mousemove %d %d", cx + r, cy
        for (i = 1; i <= n; i++) printf " sleep 0.00833 mousemove %d %d", cx + r * cos(i / 40), cy + r * sin(i / 40)
        printf "\n" }' > "$work/path"
    # shellcheck disable=SC2046
    xdotool $(cat "$work/path") &
    apid=$!
    sleep 0.5
}

stop_pointer() {
    kill "$apid" 2>/dev/null
    wait "$apid" 2>/dev/null
    apid=""
}

figure() { echo "$1|$2|$3" >> "$work/figures"; }

# Into play: the game's introduction ends at a key; tuxmath's first lesson of the training
# academy; gcompris-qt has no play here. Without a window manager the keys go where the pointer is:
# it is put on the program's window first.
start_play() {
    # shellcheck disable=SC2046
    xdotool mousemove $(window_box | awk '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }')
    case "$1" in
        wuppika) xdotool key space; sleep 1 ;;
        tuxmath) for _ in 1 2 3; do xdotool key Return; sleep 1.5; done ;;
        *) return 1 ;;
    esac
}

# run_case NAME SIZE MODE: one program through the starts and the stretches.
run_case() {
    local name=$1 size=$2 mode=$3
    start_x "$size"
    echo "== $name $size $mode"
    : > "$work/figures"
    local t0 run out firsts="" maps="" usables="" spot
    spot=$(click_spot "$name")
    # Every start but the last is clicked once it shows, until the click is answered; the last
    # goes on through the stretches.
    for run in $(seq "$starts"); do
        t0=$(now_ns)
        "$xprobe" wait-picture "$t0" 30 > "$work/first" &
        local probe=$!
        launch "$name" "$mode"
        wait "$probe"
        read -r first map < "$work/first"
        firsts="$firsts $first"
        maps="$maps $(awk -v f="$first" -v m="$map" 'BEGIN { if (f == "none" || m == "none") print "none"; else printf "%.1f", f - m }')"
        [ "$run" -lt "$starts" ] || break
        # shellcheck disable=SC2086
        usables="$usables $(usable "$t0" $spot)"
        end_program "$pid"
        sleep 0.3
    done
    local f m u
    f=$(echo "$firsts" | tr ' ' '\n' | grep -v '^$\|none' | median)
    m=$(echo "$maps" | tr ' ' '\n' | grep -v '^$\|none' | median)
    u=$(echo "$usables" | tr ' ' '\n' | grep -v '^$\|none' | median)
    printf "  %-22s %s ms after exec, %s ms after the window mapped (medians of %s starts)\n" "first picture" "$f" "$m" "$starts"
    printf "  %-22s %s ms after exec (median of %s starts:%s)\n" "usable (click answered)" "$u" "$((starts - 1))" "$usables"
    figure "first picture" "ms" "$f"
    figure "first picture after map" "ms" "$m"
    figure "usable" "ms" "$u"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "  $name ended early:" >&2
        cat "$work/stderr-$name" >&2
        stop_x
        return 1
    fi
    # Past what the start still does: tuxmath's menu comes after its title animation.
    sleep 5
    local still
    if still=$(check_screen "waiting screen"); then
        measure "$pid" "waiting screen"
        move_pointer
        measure "$pid" "pointer on waiting screen"
        stop_pointer
    fi
    if start_play "$name" && check_screen "play" "$still" >/dev/null; then
        measure "$pid" "play"
        move_pointer
        measure "$pid" "pointer during play"
        stop_pointer
    fi
    local peak t1 t2
    peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/"$pid"/status)
    printf "  %-22s %s MB\n" "peak memory" "$peak"
    figure "peak memory" "MB" "$peak"
    # tuxmath 2.0.3 crashes on SIGTERM, or now and then hangs: past 5 s it is killed, and its exit
    # counts as none. The shell's note of a crash would only clutter the table.
    (sleep 5; kill -KILL "$pid" 2>/dev/null && echo killed > "$work/killed") &
    local watchdog=$! exit_ms
    rm -f "$work/killed"
    t1=$(now_ns)
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null
    t2=$(now_ns)
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
    exit_ms=$(awk -v d=$((t2 - t1)) 'BEGIN { printf "%.1f", d / 1e6 }')
    [ -e "$work/killed" ] && exit_ms=none
    printf "  %-22s %s ms\n" "exit on SIGTERM" "$exit_ms"
    figure "exit on SIGTERM" "ms" "$exit_ms"
    cp "$work/figures" "$work/figures-$name-$size-$mode"
    stop_x
}

# wm_case NAME SIZE MODE: under openbox, the exit after the window manager's close: the close
# message (WM_DELETE_WINDOW) sent to the program's window, which openbox has given the focus, as
# openbox sends it on Alt+F4.
wm_case() {
    local name=$1 size=$2 mode=$3 sent t2 closes=""
    start_x "$size"
    openbox --sm-disable >/dev/null 2>&1 &
    wmpid=$!
    sleep 1
    echo "== $name $size $mode under openbox"
    : > "$work/figures"
    for _ in $(seq "$starts"); do
        launch "$name" "$mode"
        sleep 6
        if check_screen "close" >/dev/null; then
            # A program that does not end within 3 s is killed, and its close counts as none.
            (sleep 3; kill -KILL "$pid" 2>/dev/null && echo killed > "$work/killed") &
            local watchdog=$!
            rm -f "$work/killed"
            sent=$("$xprobe" close "$(xdotool getactivewindow)")
            wait "$pid" 2>/dev/null
            t2=$(now_ns)
            kill "$watchdog" 2>/dev/null
            wait "$watchdog" 2>/dev/null
            if [ -e "$work/killed" ]; then closes="$closes none"; else closes="$closes $(awk -v d=$((t2 - sent)) 'BEGIN { printf "%.1f", d / 1e6 }')"; fi
        fi
        end_program "$pid"
    done
    local c
    c=$(echo "$closes" | tr ' ' '\n' | grep -v '^$\|none' | median)
    printf "  %-22s %s ms (median:%s)\n" "window manager close" "$c" "$closes"
    figure "window manager close" "ms" "$c"
    cp "$work/figures" "$work/wm-$name-$size-$mode"
    stop_x
}

# The game's figures as ratios to the best peer's (the smallest), each beside the peers' own.
ratios() {
    local key=$1
    shift
    awk -F'|' -v peers="$*" '
        FNR == 1 { file++; name[file] = FILENAME }
        { v[file, $1] = $3; unit[$1] = $2; if (file == 1) order[++n] = $1 }
        END {
            printf "-- wuppika against the best peer (%s):\n", peers
            for (i = 1; i <= n; i++) {
                k = order[i]; best = ""
                line = ""
                for (f = 2; f <= file; f++) {
                    if (!((f, k) in v) || v[f, k] == "none" || v[f, k] == "") continue
                    p = name[f]; sub(/.*figures-|.*wm-/, "", p); sub(/-.*/, "", p)
                    line = line sprintf(" %s %s", p, v[f, k])
                    if (best == "" || v[f, k] + 0 < best + 0) best = v[f, k]
                }
                g = v[1, k]
                ratio = (best == "" || best + 0 == 0 || g == "none") ? "-" : sprintf("%.3f", g / best)
                printf "   %-36s wuppika %s %s;%s; ratio %s\n", k, g, unit[k], line, ratio
            }
        }' "$work/$key-wuppika-"* $(for p in $peers; do ls "$work/$key-$p-"* 2>/dev/null; done)
}

mkdir -p "$work/run"
cp -r "$build/run/." "$work/run/"
for name in wuppika $peers; do
    mkdir -p "$work/home-$name/run"
    chmod 700 "$work/home-$name/run"
done
[ -n "$user" ] && chown -R "$user" "$work/run" "$work"/home-*
echo "programs run as ${user:-$(id -un)}, each first started once unmeasured"
# The first start of each program, not measured: what it makes on its first run (tuxmath's and
# gcompris-qt's settings, the game's compose cache) is there for every measured start.
start_x 1920x1080
for name in wuppika $peers; do
    launch "$name" window
    sleep 8
    xdotool mousemove 960 540 click 1
    sleep 2
    end_program "$pid"
done
stop_x

for size in $sizes; do
    for mode in $modes; do
        for name in wuppika $peers; do
            rm -f "$work/figures-$name-"*
            run_case "$name" "$size" "$mode"
        done
        [ -n "$peers" ] && ratios figures $peers
    done
done
for case in "1920x1080 window" "3840x2160 full"; do
    for name in wuppika $peers; do
        rm -f "$work/wm-$name-"*
        # shellcheck disable=SC2086
        wm_case "$name" $case
    done
    [ -n "$peers" ] && ratios wm $peers
done
[ -n "$peers" ] || echo "(neither tuxmath nor gcompris-qt is installed: make bench installs them)"
