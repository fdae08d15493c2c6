#!/bin/sh
# Every entry of BEHAVIOUR.md names a test that pins it, and every test it names exists: a unit
# test as Suite.Name in the test program's own list, a script by its path, a web scenario as
# "tests/web/test_page.py: name, name" among that file's functions.
# behaviour_names.sh BEHAVIOUR.md TEST-PROGRAM
set -u
behaviour=$1
program=$2
top=$(dirname "$behaviour")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "$behaviour: $1" >&2
    failures=$((failures + 1))
}

# The program's tests as Suite.Name, without the prefix and index of a parameterised test.
"$program" --gtest_list_tests >"$work/listing" || { echo "cannot list the tests of $program" >&2; exit 1; }
awk '/^[^ ]/ { suite = $1; sub(/^.*\//, "", suite); next }
     /^  / { name = $1; sub(/\/.*$/, "", name); print suite name }' "$work/listing" | sort -u >"$work/known"

# Each entry (a line starting "- **" and the indented lines after it) as one line.
awk '/^- \*\*/ { if (entry != "") print entry; entry = $0; next }
     /^  / && entry != "" { entry = entry " " $0; next }
     { if (entry != "") print entry; entry = "" }
     END { if (entry != "") print entry }' "$behaviour" >"$work/entries"
[ -s "$work/entries" ] || fail "no entries found"

while IFS= read -r entry; do
    named=0
    for test in $(printf '%s\n' "$entry" | grep -o '`[A-Z][A-Za-z0-9]*\.[A-Za-z0-9]*`' | tr -d '`'); do
        named=1
        grep -qx "$test" "$work/known" || fail "$test is not a test of $(basename "$program")"
    done
    for script in $(printf '%s\n' "$entry" | grep -o '`[a-z][a-z/_-]*\.sh`' | tr -d '`'); do
        named=1
        [ -f "$top/$script" ] || fail "$script does not exist"
    done
    for scenarios in $(printf '%s\n' "$entry" | grep -o '`[a-z][a-z/_]*\.py: [a-z_, ]*`' | tr -d '`' | tr ' ' '#'); do
        named=1
        file=${scenarios%%:*}
        for name in $(printf '%s\n' "${scenarios#*:}" | tr ',#' '  '); do
            grep -q "^def $name(" "$top/$file" 2>/dev/null || fail "$file has no scenario $name"
        done
    done
    [ "$named" -eq 1 ] || fail "an entry names no test: $(printf '%s' "$entry" | cut -c1-70)"
done <"$work/entries"

[ "$failures" -eq 0 ] && echo "every entry of $behaviour names tests that exist"
[ "$failures" -eq 0 ]
