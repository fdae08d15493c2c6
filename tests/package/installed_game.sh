#!/bin/sh
# The installed game as a user starts it: from another folder, with a home of its own, in a window
# on an X server with a window manager (DISPLAY), played with xdotool. The administrator has edited
# the default in the installation's etc with a Linux editor (line feeds alone). The first start
# makes the user's settings from it in the game's own form, in a window that fits the screen with
# its frame and carries the menu entry's class; the second reads them, changes the number range in
# the settings dialog and saves it there; the third, whose configuration folder the user may not
# write, plays with the default and says why on the game's screen. Nothing is written anywhere else.
# Usage: tests/package/installed_game.sh PREFIX XPROBE
set -eu
[ $# -eq 2 ] && [ -x "$1/games/wuppika" ] && [ -x "$2" ] || { echo "usage: $0 PREFIX (with games/wuppika) XPROBE" >&2; exit 2; }
prefix=$(realpath "$1")
xprobe=$(realpath "$2")
fail() { echo "installed_game: $*" >&2; [ -f "$scratch/stderr" ] && cat "$scratch/stderr" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
pid=
mkdir -p "$scratch/home" "$scratch/config" "$scratch/elsewhere" "$scratch/locked"
settings=$scratch/config/wuppika/wuppika.set
default=$prefix/share/games/wuppika/wuppika.set
admin=$(find "$prefix" -path '*etc*/wuppika.set')
[ -f "$admin" ] || fail "no default settings below an etc folder of $prefix"
cp "$default" "$scratch/default.set"
# A pause no icon reaches in this test, so that every click is served at once.
printf '32000\n3000\n+-*:\n100\n' > "$admin"
desktop_id=$(basename "$prefix"/share/applications/*.desktop .desktop)

# Starts the game (with the command before it, if any) and waits for its window; sets wid and the
# window's place X, Y, WIDTH, HEIGHT on the screen.
start() {
    (cd "$scratch/elsewhere" && exec "$@" env HOME="$scratch/home" XDG_CONFIG_HOME="$config" \
        SDL_AUDIODRIVER=dummy "$prefix/games/wuppika" --windowed 2> "$scratch/stderr") &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --name '^Mathe-WUPPIKA$' | head -1) || fail "no window came up"
    sleep 1  # the window manager has framed it, the introduction screen is drawn
    X=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
    Y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
    WIDTH=$(xwininfo -id "$wid" | sed -n 's/^ *Width: *//p')
    HEIGHT=$(xwininfo -id "$wid" | sed -n 's/^ *Height: *//p')
}
# The screen point of the game's surface point (x, y) of its 640x480.
at() { echo $((X + ($1 * 2 + 1) * WIDTH / 1280)) $((Y + ($2 * 2 + 1) * HEIGHT / 960)); }
# A left click on the game's surface point (x, y).
click() {
    xdotool mousemove $(at "$1" "$2") click 1
    sleep "${3:-0.5}"
}
# The colour the screen shows at the surface point (x, y).
colour() { "$xprobe" pixel $(at "$1" "$2"); }
# Waits until the game has ended (an icon still on screen finishes its time first) with status 0.
ended() {
    status=0
    timeout 15 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.2; done" || fail "the game did not end"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
quiet() { [ ! -s "$scratch/stderr" ] || fail "the game wrote to standard error"; }

# First start: the settings are made from the default before the window opens.
config=$scratch/config
start
printf '32000\r\n3000\r\n+-*:\r\n100\r\n' | cmp -s - "$settings" ||
    fail "$settings is no copy of the edited default in CR LF form: $(od -c "$settings" 2>&1 | head -3)"
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no 64 pixel icon"
class=$(xprop -id "$wid" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$desktop_id\", \"$desktop_id\"" ] || fail "the window's class is not the desktop ID: $class"
# The window and its frame on the screen, which no panel takes a part of.
geometry=$(xdotool getdisplaygeometry)
screen_w=${geometry% *}
screen_h=${geometry#* }
set -- $(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ $# -eq 4 ] && [ $(($1 + $2 + $3 + $4)) -gt 0 ] || fail "the window manager put no frame around the window"
[ $((X - $1)) -ge 0 ] && [ $((Y - $3)) -ge 0 ] && [ $((X + WIDTH + $2)) -le "$screen_w" ] &&
    [ $((Y + HEIGHT + $4)) -le "$screen_h" ] ||
    fail "the window at $X,$Y of ${WIDTH}x$HEIGHT with its frame ($*) runs past the ${screen_w}x$screen_h screen"
click 320 240      # leaves the introduction screen
click 67 463 0     # BEENDEN
ended
quiet

# Second start: the settings are the user's own.
start
click 320 240      # leaves the introduction screen
click 187 463 1    # EINSTELLEN opens the dialog
click 359 125 1.5  # range + 1000 (the step waits half a second or more)
click 369 304 1    # OK writes the settings
click 67 463 0     # BEENDEN
ended
quiet
printf '32000\r\n3000\r\n+-*:\r\n1100\r\n' | cmp -s - "$settings" ||
    fail "the changed settings are not in $settings: $(od -c "$settings")"

# Third start: a configuration folder the user may not write (root, who may write anywhere, gives
# up that right for the game).
config=$scratch/locked
chmod 555 "$config"
unprivileged=
[ "$(id -u)" -ne 0 ] || unprivileged="setpriv --inh-caps=-dac_override,-dac_read_search,-fowner --bounding-set=-dac_override,-dac_read_search,-fowner"
start $unprivileged
click 320 240      # leaves the introduction screen: the message comes over the game screen
[ "$(colour 320 158)" = aaaaaa ] && [ "$(colour 320 152)" = ff5555 ] || fail "no message on the game screen"
message="wuppika: Zugriff verweigert: $config/wuppika/wuppika.set"
[ "$(cat "$scratch/stderr")" = "$message" ] || fail "the start did not say why the settings cannot be kept"
click 320 240      # takes the message away
[ "$(colour 320 158)" != aaaaaa ] || fail "the message stayed"
click 187 463 1    # EINSTELLEN opens the dialog: the default's values
click 359 125 1.5  # range + 1000
click 369 304 1    # OK: the save fails, and says so
[ "$(colour 320 158)" = aaaaaa ] || fail "no message after the failed save"
click 320 240      # takes the message away
click 67 463 0     # BEENDEN
ended
[ "$(cat "$scratch/stderr")" = "$(printf '%s\n%s' "$message" "$message")" ] || fail "the save did not say why it failed"
[ -z "$(ls -A "$config")" ] || fail "the game wrote into the folder the user may not write"

cmp -s "$scratch/default.set" "$default" || fail "the installed default was changed"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the game wrote into the folder it was started from"
[ -z "$(ls -A "$scratch/home")" ] || fail "the game wrote into the home folder beside XDG_CONFIG_HOME"
echo "installed_game: made the user's settings from the edited default in $settings and changed them, and played without a place for them"
