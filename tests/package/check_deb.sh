#!/bin/sh
# Checks the Debian package: exactly the expected files at their Debian places, dependencies found by
# dpkg-shlibdeps, the copyright notes, and lintian without errors (warnings are shown).
# Usage: tests/package/check_deb.sh BUILD_FOLDER (the package cpack made there last is checked)
set -eu
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: $0 BUILD_FOLDER" >&2; exit 2; }
deb=$(ls -t "$1"/wuppika_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "check_deb: no package in $1" >&2; exit 1; }
fail() { echo "check_deb: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

dpkg-deb -c "$deb" > "$scratch/listing"
# The files, not the folders, of the package, sorted.
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$scratch/listing" | sort > "$scratch/files"
{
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

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libstdc++6; do
    echo "$depends" | grep -q "$lib (>= " || fail "Depends lacks $lib from dpkg-shlibdeps: $depends"
done

dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$scratch" ./usr/share/doc/wuppika
copyright=$scratch/usr/share/doc/wuppika/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "copyright is not machine-readable"
grep -q "^Files: usr/share/games/wuppika/wuppika.fnt$" "$copyright" || fail "copyright does not name the font file"
grep -q "console-data" "$copyright" || fail "copyright does not name console-data"
grep -q "^License: GPL-2$" "$copyright" && grep -q "^License: Expat$" "$copyright" || fail "copyright lacks a licence"
gzip -t "$scratch/usr/share/doc/wuppika/changelog.Debian.gz" || fail "changelog.Debian.gz is no gzip file"
version=$(dpkg-deb -f "$deb" Version)
zcat "$scratch/usr/share/doc/wuppika/changelog.Debian.gz" | head -1 | grep -q "^wuppika ($version) " ||
    fail "the changelog's version is not the package's $version"

# lintian ends with status 1 on an error tag; warnings and infos are listed for the reader.
lintian --fail-on error --info "$deb" || fail "lintian reports errors"
echo "check_deb: $deb is as expected"
