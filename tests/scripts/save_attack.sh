#!/bin/sh
# The real game, started by root on a settings file in a child's folder. After the game has read
# it, the child (another user) puts a way to one of root's files in its place: a link to it, a link
# to a new file in root's folder, the folder itself swapped for a link. OK in the settings dialog
# then writes nothing: the game says why on standard error, plays on, and ends as asked; root's
# folder is as it was.
set -u
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: only root can start the game as root and swap the file as another user"
    exit 0
fi
game=$(realpath "$1")
work=$(mktemp -d)
chmod 755 "$work"  # the child may pass through to its folder
. "$(dirname "$0")/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1920x1080 || exit 1
kid=42007
delivered="2000\r\n3000\r\n+-*:\r\n100\r\n"
failures=0

# A click at a point of the 640x480 game surface (the 1280x960 window shows it twice as large).
click() {
    DISPLAY=$screen xdotool mousemove --window "$w" $(($1 * 2 + 1)) $(($2 * 2 + 1)) click 1
    sleep 0.4
}

# Everything of root's folder a save could change: names, owners, modes, inodes and bytes.
root_folder() {
    for f in "$work"/root/*; do
        stat -c '%n %u:%g %a %i %s' "$f"
        od -c "$f"
    done
}

# attack NAME SWAP MESSAGE: the child's shell command SWAP runs in its folder's parent after the start.
attack() {
    rm -rf "$work/home" "$work/root"
    mkdir -p "$work/home/class" "$work/root"
    chmod 700 "$work/root"
    printf "$delivered" >"$work/home/class/wuppika.set"
    printf "$delivered" >"$work/root/wuppika.set"
    chown -R "$kid:$kid" "$work/home"
    chmod 666 "$work/home/class/wuppika.set"
    kept=$(root_folder)
    (cd "$work" && exec env DISPLAY="$screen" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
        "$game" --windowed --settings "$work/home/class/wuppika.set") >"$work/out" 2>&1 &
    pid=$!
    w=$(DISPLAY=$screen timeout 20 xdotool search --sync --onlyvisible --name '^Mathe-WUPPIKA$' | head -n 1)
    sleep 0.5
    (cd "$work/home" && setpriv --reuid="$kid" --regid="$kid" --clear-groups sh -c "$2" - "$work")
    click 320 240  # leaves the introduction
    click 180 463  # EINSTELLEN
    click 360 125  # number range + 1000
    DISPLAY=$screen xdotool key --window "$w" Return
    sleep 0.5
    playing=no
    kill -0 "$pid" 2>/dev/null && playing=yes
    before=$(date +%s%N)
    kill -TERM "$pid"
    await_end "$pid"
    if [ "$playing" = yes ] && [ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "wuppika: $3: $work/home/class/wuppika.set" ] &&
        [ "$(root_folder)" = "$kept" ] && [ ! -e "$work/root/neu.set" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1 (playing on: $playing, status $status); standard error and root's folder:" >&2
        cat "$work/out" >&2
        root_folder >&2
        failures=$((failures + 1))
    fi
}

attack "a link to root's file" 'rm class/wuppika.set && ln -s "$1/root/wuppika.set" class/wuppika.set' \
    "Verweis eines anderen Benutzers"
attack "a link to a new file in root's folder" 'rm class/wuppika.set && ln -s "$1/root/neu.set" class/wuppika.set' \
    "Verweis ins Leere"
attack "the folder swapped for a link to root's" 'mv class old && ln -s "$1/root" class' \
    "Verweis eines anderen Benutzers"
echo "$((3 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
