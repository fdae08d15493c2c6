#!/bin/sh
# Installs the Debian packages that the named groups need, only those that are missing.
# Each group is a list in scripts/packages/GROUP.txt (one package a line, # starts a comment).
set -e
here=$(dirname "$0")
[ $# -eq 0 ] && set -- build
PACKAGES=""
for group in "$@"; do
    list="$here/packages/$group.txt"
    [ -f "$list" ] || { echo "install-deps: no package list $list" >&2; exit 1; }
    PACKAGES="$PACKAGES $(sed -e 's/#.*//' "$list" | tr '\n' ' ')"
done
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    # A Debian installed with a root password has no sudo: say what root has to run.
    echo "Missing:$missing" >&2
    echo "Run as root: apt-get install --no-install-recommends$missing" >&2
    exit 1
fi
echo "Installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
