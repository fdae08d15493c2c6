#!/bin/sh
# Checks the Debian package: exactly the expected files at their Debian places, the default settings
# in /etc a configuration file, dependencies found by dpkg-shlibdeps, the copyright notes (naming
# paths of the source this script lies in), and lintian without errors (warnings are shown).
# Usage: tests/package/check_deb.sh wuppika_VERSION_ARCH.deb
set -eu
[ $# -eq 1 ] && [ -f "$1" ] || { echo "usage: $0 PACKAGE.deb (exactly one)" >&2; exit 2; }
deb=$1
source=$(realpath "$(dirname "$0")/../..")
fail() { echo "check_deb: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

dpkg-deb -c "$deb" > "$scratch/listing"
# The files, not the folders, of the package, sorted.
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$scratch/listing" | sort > "$scratch/files"
{
    echo etc/wuppika/wuppika.set
    echo usr/games/wuppika
    data=usr/share/games/wuppika
    for n in $(seq 1 20); do echo "$data/wuppi$n.ico"; done
    printf '%s\n' "$data/stop.ega" "$data/hgb24.bld" "$data/wuppika.fnt" "$data/wuppika.set"
    echo usr/share/applications/de.wuppika.MatheWuppika.desktop
    echo usr/share/metainfo/de.wuppika.MatheWuppika.metainfo.xml
    for size in 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/wuppika.png"; done
    echo usr/share/man/man6/wuppika.6.gz
    echo usr/share/doc/wuppika/copyright
    echo usr/share/doc/wuppika/changelog.Debian.gz
} | sort > "$scratch/expected"
if ! diff -u "$scratch/expected" "$scratch/files"; then fail "the package holds other files than expected (- missing, + extra)"; fi

# Owned by root, the program executable, nothing else writable by others.
awk '$2 != "root/root" { print "not root/root: " $6; bad = 1 } END { exit bad }' "$scratch/listing" || fail "ownership"
grep -q '^-rwxr-xr-x .*\./usr/games/wuppika$' "$scratch/listing" || fail "usr/games/wuppika is not 0755"

[ "$(dpkg-deb -I "$deb" conffiles)" = /etc/wuppika/wuppika.set ] || fail "/etc/wuppika/wuppika.set is not the one configuration file"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$scratch" ./etc/wuppika ./usr/share/games/wuppika/wuppika.set ./usr/share/doc/wuppika
cmp -s "$scratch/usr/share/games/wuppika/wuppika.set" "$scratch/etc/wuppika/wuppika.set" ||
    fail "the default in /etc is not the delivered settings"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libstdc++6; do
    echo "$depends" | grep -q "$lib (>= " || fail "Depends lacks $lib from dpkg-shlibdeps: $depends"
done

copyright=$scratch/usr/share/doc/wuppika/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "copyright is not machine-readable"
# Files: patterns name paths of the source the package is built from.
sed -n 's/^Files: //p' "$copyright" | tr ' ' '\n' | while read -r pattern; do
    # shellcheck disable=SC2086 # the pattern is a glob on purpose
    set -- "$source"/$pattern
    [ -e "$1" ] || fail "copyright's Files: $pattern matches nothing in the source"
done
grep -q "console-data" "$copyright" || fail "copyright does not name console-data"
grep -q "usr/share/games/wuppika/wuppika.fnt" "$copyright" || fail "copyright does not name the font file"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
sed -n '/Source offer:/,/^$/p' "$copyright" | tr -s ' \n' ' ' | grep -qF "ask $maintainer for a copy" ||
    fail "copyright has no source offer naming the maintainer $maintainer"
grep -q "^License: GPL-2$" "$copyright" && grep -q "^License: Expat$" "$copyright" || fail "copyright lacks a licence"
gzip -t "$scratch/usr/share/doc/wuppika/changelog.Debian.gz" || fail "changelog.Debian.gz is no gzip file"
version=$(dpkg-deb -f "$deb" Version)
zcat "$scratch/usr/share/doc/wuppika/changelog.Debian.gz" | head -1 | grep -q "^wuppika ($version) " ||
    fail "the changelog's version is not the package's $version"

# lintian ends with status 1 on an error tag; warnings and infos are listed for the reader.
lintian --fail-on error --info "$deb" || fail "lintian reports errors"
echo "check_deb: $deb is as expected"
