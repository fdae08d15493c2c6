#!/bin/sh
# The administrator's default settings through the package's life, as dpkg itself handles them: the
# package is installed into a scratch root with a dpkg database of its own (nothing of this
# machine's own installation is touched), the default in /etc is edited with a Linux editor's line
# ends, and the edit must stay through a reinstall, an upgrade to a newer build, a removal and an
# installation after it, without a prompt; only purge takes it away.
# Usage: tests/package/check_conffile.sh wuppika_OLD.deb wuppika_NEW.deb (NEW the later version)
set -eu
[ $# -eq 2 ] && [ -f "$1" ] && [ -f "$2" ] || { echo "usage: $0 OLD.deb NEW.deb" >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "check_conffile: $*" >&2
    [ -s "$scratch/dpkg.log" ] && tail -20 "$scratch/dpkg.log" >&2
    exit 1
}
root=$scratch/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: > "$admin/status"
: > "$admin/available"
conf=$root/etc/wuppika/wuppika.set
edit='30000
500
+:
50
'

# dpkg on the scratch root, its messages in dpkg.log; the root holds no libraries, so dependencies
# are not asked for. A prompt would read the end of standard input and fail. Without root,
# fakeroot stands in for it.
run_dpkg() {
    if [ "$(id -u)" -eq 0 ]; then
        dpkg --root="$root" --log=/dev/null --force-depends "$@" < /dev/null 2>> "$scratch/dpkg.log"
    else
        fakeroot dpkg --root="$root" --log=/dev/null --force-depends --force-not-root "$@" < /dev/null 2>> "$scratch/dpkg.log"
    fi
}
state() { dpkg-query --admindir="$admin" -W -f='${Version} ${db:Status-Abbrev}' wuppika 2>/dev/null || echo none; }
# The default holds the edit, byte for byte.
kept() { printf '%s' "$edit" | cmp -s - "$conf" || fail "$1: the edit of /etc/wuppika/wuppika.set is lost: $(od -c "$conf" 2>&1 | head -3)"; }

dpkg --compare-versions "$(dpkg-deb -f "$new" Version)" gt "$(dpkg-deb -f "$old" Version)" ||
    fail "$new is no later version than $old"

run_dpkg -i "$old" >> "$scratch/dpkg.log" || fail "the first installation failed"
cmp -s "$conf" "$root/usr/share/games/wuppika/wuppika.set" || fail "the installed default differs from the delivered one"
dpkg-query --admindir="$admin" -W -f='${Conffiles}\n' wuppika | grep -q "^ /etc/wuppika/wuppika.set [0-9a-f]\{32\}$" ||
    fail "dpkg does not know /etc/wuppika/wuppika.set as a configuration file"

printf '%s' "$edit" > "$conf"
# dpkg --verify marks a changed configuration file with c; every other file is as delivered.
verified=$(run_dpkg --verify wuppika || true)
[ "$verified" = "??5?????? c /etc/wuppika/wuppika.set" ] || fail "dpkg --verify: $verified"

run_dpkg -i "$old" >> "$scratch/dpkg.log" || fail "the reinstallation failed"
kept "reinstall"
run_dpkg -i "$new" >> "$scratch/dpkg.log" || fail "the upgrade failed"
[ "$(state)" = "$(dpkg-deb -f "$new" Version) ii " ] || fail "after the upgrade: $(state)"
kept "upgrade"
run_dpkg -r wuppika >> "$scratch/dpkg.log" || fail "the removal failed"
[ "$(state)" = "$(dpkg-deb -f "$new" Version) rc " ] || fail "after the removal: $(state)"
[ ! -e "$root/usr/games/wuppika" ] || fail "the removal left the program"
kept "remove"
run_dpkg -i "$new" >> "$scratch/dpkg.log" || fail "the installation after the removal failed"
kept "install after remove"
run_dpkg -P wuppika >> "$scratch/dpkg.log" || fail "the purge failed"
[ ! -e "$root/etc/wuppika" ] || fail "the purge left $(ls -A "$root/etc/wuppika")"
[ "$(state)" = "none" ] || [ "$(state)" = " un " ] || fail "after the purge: $(state)"
echo "check_conffile: the edited default stayed through reinstall, upgrade and remove; purge took it"
