#!/bin/sh
# The Windows build under wine on a private X server: the machine's files (tests/windows/save_check.cpp)
# in a folder "Klasse 3ä"; the installer installs silently, with the administrator's default in
# %ProgramData%, which an edit with a Linux editor's line ends, a second installation and the
# uninstaller keep; the installed game shows the introduction exactly as the headless host draws
# it, a click reaches the game screen as there too, the settings dialog writes the user's file in
# %APPDATA% made from the administrator's default, a WM_CLOSE ends the game; where no settings
# can be kept the game plays and says why; the uninstaller removes the program and keeps the
# settings; the portable zip plays from a folder with a space and an umlaut in its name, its
# settings beside the program, also when started as the desktop starts it, without standard
# streams; a read-only settings file is named on a save; a font beside the program that cannot be
# read ends with "Lesefehler" in a box; and its sound comes through wine to a pulseaudio null sink:
# every run of tones the game gave, in place, and nothing else.
# Usage: tests/windows/wine_test.sh CROSS_BUILD NATIVE_BUILD
#   CROSS_BUILD holds the installer and the zip (make windows) and the test programs in
#   windows/tests, NATIVE_BUILD the headless host's wuppika_web_expected and the run folder.
set -u
cross=$(realpath "$1")
native=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/../..")
work=$(mktemp -d)
. "$source_dir/tests/scripts/xvfb.sh"
# Room for the doubled window with its frame (at 1280x1024 it would run past the screen).
start_xvfb 1920x1080
export DISPLAY="$screen" WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    XDG_RUNTIME_DIR="$work" PULSE_RUNTIME_PATH="$work/pulse" PULSE_SERVER="unix:$work/pulse/native"
# A private sound server whose only output is a null sink, for wine's pulseaudio driver.
mkdir -p "$work/pulse"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    --load="module-null-sink sink_name=recorder" >"$work/pulse.log" 2>&1 &
pulse=$!
trap 'wineserver -k 2>/dev/null; kill $xvfb $pulse 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

tests="$cross/windows/tests"
installer=$(ls "$cross"/Mathe-WUPPIKA-*-Installation.exe)
zip=$(ls "$cross"/Mathe-WUPPIKA-*-portabel.zip)
version=$(basename "$installer" | sed -e 's/^Mathe-WUPPIKA-//; s/-Installation.exe$//')
delivered="2000\r\n3000\r\n+-*:\r\n100\r\n"
raised="2000\r\n3000\r\n+-*:\r\n1100\r\n"
# An administrator's default written with a Linux editor, its copy in the game's own form, raised.
administrators="2000\n3000\n+-*:\n200\n"
administrators_copy="2000\r\n3000\r\n+-*:\r\n200\r\n"
administrators_raised="2000\r\n3000\r\n+-*:\r\n1200\r\n"
same_bytes() { [ "$(od -c <"$1" 2>/dev/null)" = "$(printf "$2" | od -c)" ]; }

wineboot -i >/dev/null 2>&1
wineserver -w
c_drive="$WINEPREFIX/drive_c"
program_dir="$c_drive/Program Files/Mathe-WUPPIKA"
appdata=$(find "$c_drive/users" -maxdepth 3 -type d -path '*/AppData/Roaming' | grep -v '/Public/' | head -n 1)
user_settings="$appdata/Mathe-WUPPIKA/wuppika.set"
default_settings="$c_drive/ProgramData/Mathe-WUPPIKA/wuppika.set"
start_menu="$c_drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Mathe-WUPPIKA.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mathe-WUPPIKA'

# The headless host's pictures of the same moments: the introduction at 2 s; the game screen 0.6 s
# after a click in its middle; the pointer rests in the bottom right corner, where only its tip shows.
printf '900000 0 639 479 -\n' >"$work/rest.log"
printf '900000 0 320 240 -\n1000000 1 1 0 -\n1050000 1 0 0 -\n1100000 0 639 479 -\n' >"$work/click.log"
printf "$delivered" >"$work/delivered.set"
"$native/wuppika_web_expected" "$native/run" "$work/delivered.set" 0 "$work/rest.log" "$work/intro" 2000000 >/dev/null
"$native/wuppika_web_expected" "$native/run" "$work/delivered.set" 0 "$work/click.log" "$work/game" 1700000 >/dev/null

# start_game FOLDER EXE [ARGS...]: the game started by wine from FOLDER; sets pid and win.
start_game() {
    (cd "$1" && shift && exec wine "$@") >"$work/out" 2>&1 &
    pid=$!
    win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Mathe-WUPPIKA$' | head -n 1)
    [ -n "$win" ] || { fail "no game window"; cat "$work/out" >&2; return 1; }
    eval "$(xdotool getwindowgeometry --shell "$win")"
    left=$X top=$Y
}
# At a point of the 640x480 game surface (the 1280x960 window shows it twice as large).
point() { xdotool mousemove $((left + $1 * 2)) $((top + $2 * 2)); }
click() { point "$1" "$2" && xdotool click 1 && sleep 0.5; }
# picture NAME EXPECTED.raw: the window's picture compared with the headless host's.
picture() {
    point 639 479
    sleep "${3:-1}"
    xwd -silent -id "$win" >"$work/$1.xwd"
    if result=$(/usr/bin/python3 "$here/window_picture.py" "$work/$1.xwd" "$2" --ignore 639,479); then
        ok "$1: $result"
    else
        fail "$1: $result"
    fi
}
# end_game HOW: waits for the game's end (wine takes its time); it must end with status 0.
end_game() {
    before=$(date +%s%N)
    await_end "$pid" 100
    [ "$status" -eq 0 ] && ok "$1 ends the game in $ms ms" || fail "$1: exit status $status"
    wineserver -w
}
# said TEXT: the game's standard error holds the line.
said() { grep -qF -- "$1" "$work/out"; }
# fails_in_a_box NAME FOLDER EXE [ARGS...]: the game started by wine ends with its failure shown in a
# box (status 1 once it is closed).
fails_in_a_box() {
    name=$1
    shift
    (cd "$1" && shift && exec wine "$@") >"$work/out" 2>&1 &
    pid=$!
    box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Mathe-WUPPIKA$' | head -n 1)
    [ -n "$box" ] && ok "$name: a box shows the failure" || fail "$name: no box"
    sleep 0.5
    if [ -n "$box" ]; then
        # Its OK button, in the middle of its bottom edge (no window manager here to give it the keys).
        eval "$(xdotool getwindowgeometry --shell "$box")"
        xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 18)) click 1
    fi
    before=$(date +%s%N)
    await_end "$pid" 100
    [ "$status" -eq 1 ] && ok "$name: the game ends with status 1" || fail "$name: exit status $status"
    wineserver -w
}
# sound_closed_first: in wine's trace of the game's end (WINEDEBUG=+pid,+module,+pulse), a sound
# driver was let go of (winepulse's detach), and no stream of the game was still open to be ended
# there: the driver's own thread for that stream would still be running, into what the detach frees.
sound_closed_first() {
    awk -F: '
        /winepulse.drv",PROCESS_DETACH/ { detaching[$1] = 1; detached++ }
        /,PROCESS_DETACH,[0-9]+\) - RETURN/ { detaching[$1] = 0 }
        /pulse_stream_state Stream state changed to 4/ && detaching[$1] { open++ }
        END { exit !(detached > 0 && open == 0) }' "$work/out"
}
# change_range: EINSTELLEN, number range + 1000, OK.
change_range() {
    click 180 463
    click 360 125
    click 369 304
    sleep 0.5
}

# --- The machine's files below the game ---------------------------------------------------------------
mkdir -p "$work/machine"
if (cd "$work/machine" && wine "$tests/wuppika_save_check.exe") >"$work/save_check.out" 2>&1; then
    ok "the machine's files: $(grep -c '^ok' "$work/save_check.out") checks"
else
    fail "the machine's files: $(grep -v '^ok' "$work/save_check.out")"
fi

# --- The installer, silent -------------------------------------------------------------------------
wine "$installer" /S >"$work/install.out" 2>&1 || fail "the installer: status $?"
wineserver -w
[ -f "$program_dir/wuppika.exe" ] && [ -f "$program_dir/SDL2.dll" ] && [ -f "$program_dir/wuppika.fnt" ] \
    && ok "installed into Program Files" || fail "nothing installed in $program_dir"
[ -f "$start_menu" ] && ok "Start-menu entry" || fail "no Start-menu entry"
listed=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
for value in "DisplayVersion.*$version" "Publisher.*Mathe-WUPPIKA" "QuietUninstallString.*Deinstallieren.exe\" /S"; do
    echo "$listed" | grep -q "$value" && ok "Apps list: $value" || fail "Apps list lacks $value: $listed"
done
same_bytes "$default_settings" "$delivered" && ok "the administrator's default is in ProgramData" \
    || fail "no delivered default in ProgramData: $(od -c "$default_settings" 2>&1)"
# The administrator changes it for the class, with a Linux editor's line ends.
printf "$administrators" >"$default_settings"

# --- The installed game: introduction, game screen, settings per user, WM_CLOSE ---------------------
if start_game "$work" "C:\\Program Files\\Mathe-WUPPIKA\\wuppika.exe" --windowed; then
    picture introduction "$work/intro/2000000.raw" 1.5
    click 320 240
    picture "game screen" "$work/game/1700000.raw" 0.1
    change_range
    same_bytes "$user_settings" "$administrators_raised" \
        && ok "the settings dialog wrote $user_settings, made from the administrator's default" \
        || fail "the user's settings are not the changed ones: $(od -c "$user_settings" 2>&1)"
    same_bytes "$program_dir/wuppika.set" "$delivered" || fail "the installed default settings changed"
    wine taskkill /IM wuppika.exe >/dev/null 2>&1
    end_game "WM_CLOSE"
fi

# --- No place for the settings: a file where the game's folder in %APPDATA% would be -----------------
mv "$user_settings" "$work/kept.set" && rmdir "$appdata/Mathe-WUPPIKA" && printf 'x' >"$appdata/Mathe-WUPPIKA"
# Wine traces its sound driver and the libraries' detach at the process's end here.
if WINEDEBUG=+pid,+module,+pulse start_game "$work" "C:\\Program Files\\Mathe-WUPPIKA\\wuppika.exe" --windowed; then
    picture "introduction without a place for the settings" "$work/intro/2000000.raw" 1.5
    click 320 240
    said 'wuppika: Ordner nicht gefunden: C:\users\' && said '\AppData\Roaming\Mathe-WUPPIKA\wuppika.set' \
        && ok "the game says why the settings cannot be kept" || fail "no reason given: $(grep -v ':trace:' "$work/out")"
    wine taskkill /IM wuppika.exe >/dev/null 2>&1
    end_game "WM_CLOSE over the notice"
    sound_closed_first && ok "the sound stream ends before the process lets go of the sound driver" \
        || fail "the sound driver was let go of with the game's stream open (its thread may run on into it)"
fi
[ "$(cat "$appdata/Mathe-WUPPIKA")" = x ] && ok "nothing was made in its place" || fail "the file in the folder's place changed"
rm "$appdata/Mathe-WUPPIKA" && mkdir "$appdata/Mathe-WUPPIKA" && mv "$work/kept.set" "$user_settings"

# --- A second installation over the first keeps the administrator's default ---------------------------
wine "$installer" /S >"$work/install.out" 2>&1 || fail "the second installation: status $?"
wineserver -w
same_bytes "$default_settings" "$administrators" && ok "a new installation keeps the administrator's default" \
    || fail "the administrator's default changed: $(od -c "$default_settings" 2>&1)"

# --- The uninstaller, silent: the program goes, the users' settings stay -----------------------------
wine "$program_dir/Deinstallieren.exe" /S >"$work/uninstall.out" 2>&1 || fail "the uninstaller: status $?"
wineserver -w
for _ in $(seq 50); do
    [ -e "$program_dir" ] || break
    sleep 0.2
done
[ -e "$program_dir" ] && fail "left behind: $(find "$program_dir")" || ok "the program is removed"
[ -e "$start_menu" ] && fail "the Start-menu entry is left" || ok "the Start-menu entry is removed"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the Apps list still has the game" || ok "the Apps list entry is removed"
same_bytes "$user_settings" "$administrators_raised" && ok "the user's settings are kept" || fail "the user's settings are gone"
same_bytes "$default_settings" "$administrators" && ok "the administrator's default is kept" \
    || fail "the administrator's default is gone"

# --- The portable zip, in a folder with a space and an umlaut ---------------------------------------
stick="$work/USB-Stick/Klasse 3ä"
mkdir -p "$stick"
(cd "$stick" && unzip -q "$zip")
rm -f "$user_settings"
for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
parec -d recorder.monitor --format=float32le --rate=48000 --channels=1 >"$work/sound.f32" &
recorder=$!
if WUPPIKA_TRACE=1 start_game "$work" "$stick/Mathe-WUPPIKA/wuppika.exe" --windowed; then
    picture "portable introduction" "$work/intro/2000000.raw" 1.5
    click 320 240
    change_range
    sleep 5  # the first icon comes with its sound 2 s after the game screen
    same_bytes "$stick/Mathe-WUPPIKA/wuppika.set" "$raised" && ok "the portable copy keeps its settings beside it" \
        || fail "the portable settings are not the changed ones: $(od -c "$stick/Mathe-WUPPIKA/wuppika.set" 2>&1)"
    [ -e "$user_settings" ] && fail "the portable copy wrote $user_settings"
    click 60 463  # BEENDEN
    end_game "BEENDEN"
fi
kill "$recorder"
if heard=$(/usr/bin/python3 "$here/sound_follows_trace.py" "$work/sound.f32" 48000 "$work/out"); then
    ok "sound through wine: $heard"
else
    fail "sound through wine: $heard"
fi

# --- The portable copy's read-only settings file: a save names it, the game goes on ---------------------
chmod a-w "$stick/Mathe-WUPPIKA/wuppika.set"
if start_game "$work" "$stick/Mathe-WUPPIKA/wuppika.exe" --windowed; then
    click 320 240
    change_range
    said 'wuppika: Zugriff verweigert: Z:' && said 'Klasse 3ä\Mathe-WUPPIKA\wuppika.set' \
        && ok "a save into the read-only file says so" || fail "the read-only file is not named: $(cat "$work/out")"
    same_bytes "$stick/Mathe-WUPPIKA/wuppika.set" "$raised" && ok "the read-only file is unchanged" \
        || fail "the read-only file changed: $(od -c "$stick/Mathe-WUPPIKA/wuppika.set" 2>&1)"
    wine taskkill /IM wuppika.exe >/dev/null 2>&1
    end_game "WM_CLOSE after the refused save"
fi
chmod u+w "$stick/Mathe-WUPPIKA/wuppika.set"

# --- Started as the desktop starts it: no standard streams, no console ---------------------------------
printf "$delivered" >"$stick/Mathe-WUPPIKA/wuppika.set"
portable_exe=$(winepath -w "$stick/Mathe-WUPPIKA/wuppika.exe")
if start_game "$work" "$tests/wuppika_without_streams.exe" "$portable_exe" --windowed; then
    click 320 240
    change_range
    same_bytes "$stick/Mathe-WUPPIKA/wuppika.set" "$raised" && ok "without standard streams the game saves exactly" \
        || fail "the settings saved without standard streams: $(od -c "$stick/Mathe-WUPPIKA/wuppika.set" 2>&1)"
    click 60 463  # BEENDEN
    end_game "BEENDEN without standard streams"
fi

# --- A font beside the program that cannot be read ------------------------------------------------------
broken="$work/USB-Stick/Kaputt"
cp -r "$stick/Mathe-WUPPIKA" "$broken"
rm "$broken/wuppika.fnt" && mkdir "$broken/wuppika.fnt"
fails_in_a_box "a folder in the font's place" "$work" "$broken/wuppika.exe" --windowed
said 'wuppika: Lesefehler: wuppika.fnt (Ordner statt Datei)' && ok "the folder is named" || fail "not named: $(cat "$work/out")"
rmdir "$broken/wuppika.fnt" && : >"$broken/wuppika.fnt"
fails_in_a_box "an empty font" "$work" "$broken/wuppika.exe" --windowed
said 'wuppika: Lesefehler: wuppika.fnt (zu kurz: 0 von 4103 Bytes)' && ok "the empty font is named" \
    || fail "not named: $(cat "$work/out")"
fails_in_a_box "an empty font, started without standard streams" "$work" "$tests/wuppika_without_streams.exe" \
    "$(winepath -w "$broken/wuppika.exe")" --windowed

[ "$failures" -eq 0 ] && echo "windows: all passed" || echo "windows: $failures failed" >&2
[ "$failures" -eq 0 ]
