#!/bin/sh
# Installs the game from a build folder into its (scratch) prefix and checks the installation: the
# validators on the menu entry and the metainfo, the icons, the manual page, and the real game
# started from the installation under Xvfb.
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

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
grep -qx "Exec=$prefix/games/wuppika" "$prefix"/share/applications/*.desktop || fail "the menu entry starts another program"
grep -q '^Categories=Education;.*Game;' "$prefix"/share/applications/*.desktop || fail "not in Education and Game"

for size in 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/wuppika.png
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "$icon: $(file -b "$icon")"
done

man=$prefix/share/man/man6/wuppika.6.gz
for option in --help --version --fullscreen --windowed --settings WUPPIKA_WINDOWED "$prefix/share/games/wuppika/"; do
    zcat "$man" | sed 's/\\-/-/g' | grep -qF -- "$option" || fail "the manual page does not mention $option"
done
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man" 2>&1 > /dev/null) || fail "man cannot show $man"
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"

sh "$here/../scripts/xvfb.sh" 1280x1024 sh "$here/installed_game.sh" "$prefix" || fail "the installed game"
echo "check_install: the installation in $prefix is as expected"
