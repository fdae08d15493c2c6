#!/bin/sh
# The picture generator still draws the source pictures of assets/pictures byte for byte: each of
# them, and no other.
# Usage: tests/scripts/pictures_reproduced.sh [PYTHON]   (default python3)
set -eu
python=${1:-python3}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" "$root/tools/pictures/draw_pictures.py" "$work/drawn"
status=0
for kept in "$root"/assets/pictures/*; do
    name=$(basename "$kept")
    if [ ! -f "$work/drawn/$name" ]; then
        echo "not drawn: assets/pictures/$name"
        status=1
    elif ! cmp "$kept" "$work/drawn/$name" >"$work/cmp" 2>&1; then
        echo "drawn otherwise: assets/pictures/$name ($(cat "$work/cmp"))"
        status=1
    fi
done
for drawn in "$work"/drawn/*; do
    name=$(basename "$drawn")
    if [ ! -f "$root/assets/pictures/$name" ]; then
        echo "drawn but not in assets/pictures: $name"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "all $(ls "$work/drawn" | wc -l) pictures of assets/pictures drawn byte for byte"
exit "$status"
