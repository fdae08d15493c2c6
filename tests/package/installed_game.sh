#!/bin/sh
# The installed game as a user starts it: from another folder, with a home of its own, in a window
# on an X server (run under tests/scripts/xvfb.sh), played with xdotool. The first start makes the user's settings
# from the installed default; the second reads them, changes the number range in the settings
# dialog and saves it there. Nothing is written anywhere else.
# Usage: tests/package/installed_game.sh PREFIX
set -eu
[ $# -eq 1 ] && [ -x "$1/games/wuppika" ] || { echo "usage: $0 PREFIX (with games/wuppika)" >&2; exit 2; }
prefix=$(realpath "$1")
fail() { echo "installed_game: $*" >&2; [ -f "$scratch/stderr" ] && cat "$scratch/stderr" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
pid=
mkdir -p "$scratch/home" "$scratch/config" "$scratch/elsewhere"
settings=$scratch/config/wuppika/wuppika.set
default=$prefix/share/games/wuppika/wuppika.set
cp "$default" "$scratch/default.set"

# Starts the game and waits for its window; sets wid and the window's place X, Y, WIDTH, HEIGHT.
start() {
    (cd "$scratch/elsewhere" && exec env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
        SDL_AUDIODRIVER=dummy "$prefix/games/wuppika" --windowed 2> "$scratch/stderr") &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --name '^Mathe-WUPPIKA$' | head -1) || fail "no window came up"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    sleep 1  # the introduction screen is drawn
}
# A left click on the game's surface point (x, y) of its 640x480.
click() {
    xdotool mousemove $((X + ($1 * 2 + 1) * WIDTH / 1280)) $((Y + ($2 * 2 + 1) * HEIGHT / 960)) click 1
    sleep "${3:-0.5}"
}
# Waits until the game has ended (an icon still on screen finishes its time first) with status 0.
ended() {
    status=0
    timeout 15 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.2; done" || fail "the game did not end"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
    [ ! -s "$scratch/stderr" ] || fail "the game wrote to standard error"
}

# First start: the settings are made from the default before the window opens.
start
[ -f "$settings" ] && cmp -s "$default" "$settings" || fail "no copy of the default in $settings"
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no 64 pixel icon"
click 320 240      # leaves the introduction screen
click 67 463 0     # BEENDEN
ended

# Second start with a pause no icon reaches in this test, so that every click is served at once.
printf '32000\r\n3000\r\n+-*:\r\n100\r\n' > "$settings"
start
click 320 240      # leaves the introduction screen
click 187 463 1    # EINSTELLEN opens the dialog
click 359 125 1.5  # range + 1000 (the step waits half a second or more)
click 369 304 1    # OK writes the settings
click 67 463 0     # BEENDEN
ended
printf '32000\r\n3000\r\n+-*:\r\n1100\r\n' | cmp -s - "$settings" ||
    fail "the changed settings are not in $settings: $(od -c "$settings")"
cmp -s "$scratch/default.set" "$default" || fail "the installed default was changed"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the game wrote into the folder it was started from"
[ -z "$(ls -A "$scratch/home")" ] || fail "the game wrote into the home folder beside XDG_CONFIG_HOME"
echo "installed_game: found its data, made and changed the user's settings in $settings"
