#!/bin/bash
# Plays the real game under Xvfb as a child might (clicks over the meadow until an icon is caught,
# answers, mostly wrongly, and goes on), records its sound through SDL's disk audio driver, and
# checks the recording against the tones the game gave (wuppika_sound_check).
# Usage: tests/scripts/record_game_sound.sh path/to/wuppika path/to/wuppika_sound_check [folder]
# It plays SOUND_RECORDING_SECONDS (default 60). The recording, the trace and the check's report
# stay in the folder (default: sound-recording beside the game's run folder).
set -u
if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
    echo "usage: $0 path/to/wuppika path/to/wuppika_sound_check [folder]" >&2
    exit 2
fi
game=$(realpath "$1")
check=$(realpath "$2")
seconds=${SOUND_RECORDING_SECONDS:-60}
out=$(realpath -m "${3:-$(dirname "$game")/../sound-recording}")
. "$(dirname "$0")/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb 800x600 || exit 1
export DISPLAY=$screen

rm -rf "$out"
mkdir -p "$out/run"
cp -r "$(dirname "$game")"/. "$out/run/"
# Icons stay 40 s, so that the clicks over the meadow find each one; the next comes 2 s later.
printf '2000\r\n40000\r\n+-*:\r\n100\r\n' > "$out/run/wuppika.set"
cd "$out/run" || exit 2
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/sound.f32" WUPPIKA_WINDOWED=1 WUPPIKA_TRACE=1 \
    ./wuppika >/dev/null 2>"$out/trace.log" &
pid=$!
window=$(timeout 20 xdotool search --sync --name "Mathe-WUPPIKA" | head -1)
if [ -z "$window" ]; then
    echo "the game's window did not come" >&2
    kill "$pid"
    exit 1
fi
sleep 1
xdotool mousemove --window "$window" 320 240 click 1  # past the introduction

# Left alone, the game falls quiet once an icon has come: the device rests, and SDL's audio thread
# must then sleep until the next tone (the trace says "audio resting", and nothing after it).
audio_last() { grep '^audio ' "$out/trace.log" | tail -1 | cut -d' ' -f2; }
rested=""
task=$(grep -l '^SDLAudio' /proc/"$pid"/task/*/comm 2>/dev/null | head -1)
task=${task%/comm}
rest_end=$((SECONDS + 20))
while [ -n "$task" ] && [ -z "$rested" ] && [ "$SECONDS" -lt "$rest_end" ]; do
    sleep 0.3
    [ "$(audio_last)" = resting ] || continue
    # The thread may still be finishing the block it was writing (21 ms) before it sleeps on the lock.
    sleep 0.1
    lines=$(wc -l < "$out/trace.log")
    before=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")
    sleep 1
    after=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")
    [ "$(wc -l < "$out/trace.log")" = "$lines" ] || continue  # a tone came meanwhile
    rested="the audio thread woke $((after - before)) times in 1 s of rest"
done
echo "${rested:-the device never rested}"
case "$rested" in
    *" 0 times"*) ;;
    *) kill "$pid"; exit 1 ;;
esac
end=$((SECONDS + seconds))
# A grid that meets every place an icon can take (59x85 pixels, x 6-575, y 76-330), clear of the
# control buttons at the bottom; after each click an answer and a key for whatever waits for one.
while [ "$SECONDS" -lt "$end" ] && kill -0 "$pid" 2>/dev/null; do
    for y in 110 185 260 335; do
        for x in 30 80 130 180 230 280 330 380 430 480 530 580; do
            [ "$SECONDS" -lt "$end" ] || break 2
            xdotool mousemove --window "$window" "$x" "$y" click 1
            sleep 0.05
            xdotool type --delay 20 7
            xdotool key Return space
            sleep 0.05
        done
    done
done
# The sound last given plays out before the end: SIGTERM leaves what the device has not yet taken,
# and once the device rests (two seconds without a tone) it has taken every tone. A game that does
# not fall quiet is ended all the same; the check then leaves the runs the end cuts unjudged.
rest_end=$((SECONDS + 20))
until [ "$(audio_last)" = resting ] || [ "$SECONDS" -ge "$rest_end" ]; do sleep 0.3; done
kill -TERM "$pid"
wait "$pid"
status=$?
echo "game ended with status $status after ${seconds} s of play"
"$check" "$out/sound.f32" "$out/trace.log" | tee "$out/report.txt"
result=${PIPESTATUS[0]}

# The check's own edge, on this recording: cut in the middle of its last run it still passes and
# leaves that run unjudged; with the second half of the play gone it fails.
edge_holds() {
    # "last run judged: at 65.673 s of the recording, 0.002 s long", at 48000 floats a second
    bytes=$(awk '/^last run judged:/ { printf "%d", int(($5 + $(NF - 2) / 2) * 48000) * 4 }' \
        "$out/report.txt")
    head -c "$bytes" "$out/sound.f32" >"$out/cut.f32"
    "$check" "$out/cut.f32" "$out/trace.log" >"$out/cut-report.txt"
    if [ $? -ne 0 ] || ! grep -q "not judged: [1-9]" "$out/cut-report.txt"; then
        cat "$out/cut-report.txt"
        echo "a recording cut in its last run fails, or its cut run is judged"
        return 1
    fi
    head -c $(($(stat -c %s "$out/sound.f32") / 8 * 4)) "$out/sound.f32" >"$out/half.f32"
    if "$check" "$out/half.f32" "$out/trace.log" >"$out/half-report.txt"; then
        cat "$out/half-report.txt"
        echo "a recording without the second half of the play passes"
        return 1
    fi
    echo "the check's edge holds: a recording cut in its last run passes, one half as long fails"
}
[ "$status" -eq 0 ] && [ "$result" -eq 0 ] && edge_holds
