# make windows: the game for 64-bit Windows, cross-built with Debian's mingw-w64 on the SDL host,
# with an SDL2.dll cross-built from Debian's libsdl2 source (built once, kept in build-windows/sdl2);
# the portable zip and the installer land in build-windows/.
# make test-windows (a step of make test): the installer, the installed game and the portable zip
# under wine in a private X server (tests/windows/wine_test.sh).
WINDOWS_NATIVE := build-windows/native
WINDOWS_BUILD := build-windows/cross
WINDOWS_SDL2 := build-windows/sdl2
WINDOWS_TOOLCHAIN := cmake/windows/toolchain.cmake

TEST_PACKAGES += windows windows-test
TEST_STEPS += test-windows

.PHONY: windows test-windows

windows:
	@sh scripts/install-deps.sh build windows
	sh scripts/windows/build-sdl2.sh $(WINDOWS_SDL2) $(WINDOWS_TOOLCHAIN)
	cmake -S . -B $(WINDOWS_NATIVE) -DCMAKE_BUILD_TYPE=Release -DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_SANITIZE=OFF \
		-DWUPPIKA_BUILD_WEB_CHECK=ON
	cmake --build $(WINDOWS_NATIVE) -j $(JOBS) --target wuppika wuppika_icons
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release \
		-DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_SANITIZE=OFF \
		-DWUPPIKA_NATIVE_BUILD=$(CURDIR)/$(WINDOWS_NATIVE) -DSDL2_DIR=$(CURDIR)/$(WINDOWS_SDL2)/prefix/lib/cmake/SDL2 \
		-DWUPPIKA_SDL2_DLL=$(CURDIR)/$(WINDOWS_SDL2)/prefix/bin/SDL2.dll \
		-DWUPPIKA_SDL2_SOURCE=$$(ls -d $(CURDIR)/$(WINDOWS_SDL2)/source/libsdl2-*/ | head -n 1)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@ls -l $(WINDOWS_BUILD)/Mathe-WUPPIKA-*

# The headless host's pictures come from the native build's replay program.
test-windows: windows
	@sh scripts/install-deps.sh windows-test
	cmake --build $(WINDOWS_NATIVE) -j $(JOBS) --target wuppika_web_expected
	sh tests/windows/wine_test.sh $(WINDOWS_BUILD) $(WINDOWS_NATIVE)
