#!/bin/sh
# Cross-builds SDL2.dll for 64-bit Windows from the source of Debian's own libsdl2 package, into
# OUT/prefix (bin/SDL2.dll, include/, lib/). Done once: a folder that already holds the DLL built
# from the same source version is kept, so a rebuild of the game does not redo it.
#   build-sdl2.sh OUT TOOLCHAIN_FILE
# The source comes through apt from the machine's own configured Debian sources, turned into
# deb-src lines in a private apt state below OUT (the system's configuration is left alone).
set -e
[ $# -eq 2 ] || { echo "usage: $0 OUT TOOLCHAIN_FILE" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
toolchain=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
apt_dir=$out/apt
version=$(dpkg-query -W -f='${Version}' libsdl2-dev 2>/dev/null || true)
stamp=$out/prefix/built-from
if [ -f "$out/prefix/bin/SDL2.dll" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "libsdl2 $version" ]; then
    exit 0
fi

# deb-src twins of the configured sources: deb822 files and one-line lists alike.
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n -e 's/^deb[[:space:]]/deb-src /p' "$f" >> "$apt_dir/sources.list.d/src.list"
done
apt_private() {
    apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o APT::Sandbox::User=root -o DPkg::Lock::Timeout=600 "$@"
}
apt_private update
rm -rf "$out/source"
mkdir -p "$out/source"
# The version of the installed SDL2 headers, so the Windows build is the same SDL as the Linux one.
(cd "$out/source" && apt_private source "libsdl2${version:+=$version}")
src=$(find "$out/source" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
[ -n "$src" ] || { echo "build-sdl2: no libsdl2 source unpacked in $out/source" >&2; exit 1; }

# Only what the game uses: video, events, audio (tests and the static library left out).
rm -rf "$out/build" "$out/prefix"
cmake -S "$src" -B "$out/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out/prefix" \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
cmake --build "$out/build"
cmake --install "$out/build"
"${WUPPIKA_MINGW_STRIP:-x86_64-w64-mingw32-strip}" "$out/prefix/bin/SDL2.dll"
echo "libsdl2 $version" > "$stamp"
