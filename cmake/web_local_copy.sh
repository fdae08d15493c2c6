#!/bin/sh
# Each named file of the site folder also as a script that hands its bytes to the page: a copy of
# the folder opened from the disk (file://) may load scripts, but the browser lets it fetch no file.
set -e
cd "$1"
shift
for f in "$@"; do
    { printf 'wuppikaFile("%s", "' "$f"; base64 -w0 "$f"; printf '");\n'; } > "$f.js"
done
