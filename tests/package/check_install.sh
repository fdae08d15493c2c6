#!/bin/sh
# Installs the game from a build folder into its (scratch) prefix and checks the installation: the
# validators on the menu entry and the metainfo (which names the build's screenshots and the menu
# entry's keywords), the icons, the manual page, and the real game started from the installation on
# a private X server with a window manager.
# Usage: tests/package/check_install.sh BUILD_FOLDER (configured with a scratch CMAKE_INSTALL_PREFIX)
set -eu
[ $# -eq 1 ] && [ -f "$1/CMakeCache.txt" ] || { echo "usage: $0 BUILD_FOLDER" >&2; exit 2; }
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
fail() { echo "check_install: $*" >&2; exit 1; }
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
case "$prefix" in /usr | /usr/local | /) fail "the prefix $prefix is no scratch folder" ;; esac
rm -rf "$prefix"
cmake --install "$build" > /dev/null

desktop=$(echo "$prefix"/share/applications/*.desktop)
metainfo=$(echo "$prefix"/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli validate"
appstream-util validate-relax --nonet "$metainfo" || fail "appstream-util validate-relax"
grep -qx "Exec=$prefix/games/wuppika" "$desktop" || fail "the menu entry starts another program"
grep -q '^Categories=Education;.*Game;' "$desktop" || fail "not in Education and Game"
grep -qx "StartupWMClass=$(basename "$desktop" .desktop)" "$desktop" || fail "the menu entry names another window class"
[ -f "$prefix/etc/wuppika/wuppika.set" ] || fail "no default settings in $prefix/etc/wuppika"

# The same keywords in the metainfo as in the menu entry: same_keywords LANG (empty or de).
same_keywords() {
    key=Keywords
    attribute=
    [ -z "$1" ] || { key="Keywords\\[$1\\]"; attribute=" xml:lang=\"$1\""; }
    from_desktop=$(sed -n "s/^$key=//p" "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
    from_metainfo=$(sed -n "s|^ *<keyword$attribute>\\(.*\\)</keyword>\$|\\1|p" "$metainfo" | sort)
    [ -n "$from_desktop" ] && [ "$from_desktop" = "$from_metainfo" ] ||
        fail "keywords ${1:-en} differ: menu entry $(echo $from_desktop), metainfo $(echo $from_metainfo)"
}
same_keywords ""
same_keywords de
# Every screenshot the metainfo names is one the build made from the game's screens, of its size.
shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/screenshots/\(.*\)</image>|\1x\2:\3|p' "$metainfo")
[ -n "$shots" ] || fail "the metainfo names no screenshot"
for shot in $shots; do
    file "$build/screenshots/${shot#*:}" | grep -q "PNG image data, $(echo "${shot%%:*}" | sed 's/x/ x /')," ||
        fail "screenshot ${shot#*:}: $(file -b "$build/screenshots/${shot#*:}")"
done

for size in 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/wuppika.png
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "$icon: $(file -b "$icon")"
done

man=$prefix/share/man/man6/wuppika.6.gz
for option in --help --version --fullscreen --windowed --settings --verlauf --kein-verlauf --bericht WUPPIKA_WINDOWED \
    XDG_CONFIG_DIRS XDG_STATE_HOME verlauf.csv "$prefix/share/games/wuppika/" "$prefix/etc/wuppika/wuppika.set" \
    "$prefix/etc/wuppika/lernverlauf.conf"; do
    zcat "$man" | sed 's/\\-/-/g' | grep -qF -- "$option" || fail "the manual page does not mention $option"
done
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man" 2>&1 > /dev/null) || fail "man cannot show $man"
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"

# At 1280x1024 a doubled window has no room for a frame.
work=$(mktemp -d)
xvfb=
manager=
trap 'kill $manager $xvfb 2>/dev/null; rm -rf "$work"' EXIT
. "$here/../scripts/xvfb.sh"
start_xvfb 1280x1024
DISPLAY=$screen openbox --sm-disable > "$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 100); do
    DISPLAY=$screen xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
DISPLAY=$screen sh "$here/installed_game.sh" "$prefix" "$build/xprobe" || fail "the installed game"
echo "check_install: the installation in $prefix is as expected"
