# Each build folder is a preset of CMakePresets.json, made with `cmake --workflow --preset NAME`
# after scripts/install-deps.sh has installed the Debian packages it needs (scripts/packages/).
#   make run            the game (build/), started in its run folder
#   make test           every test: CTest in build-test/ runs the tests cmake/tests.cmake lists,
#                       each after the builds it needs; LABEL=window runs one label (ctest -L)
#   make web, make deb  the web page (build-web/site), the Debian package (build-deb/)
#   make windows        the game for Windows, its zip and installer (build-windows/cross)
#   make fuzz           each fuzz target for FUZZ_SECONDS (300), FUZZ_TARGETS to pick some
#   make bench          the benchmarks: bench-game, bench-sound, bench-web
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(JOBS)
# The package groups the tests need beside the build.
TEST_PACKAGES := build test clang fuzz package presentation signals speaker web web-test window \
	windows windows-test
FUZZ_SECONDS ?= 300
FUZZ_TARGETS ?= settings pictures font music report

# Every test is registered in cmake/tests.cmake: a Makefile fragment in mk/ would go unread.
$(if $(wildcard mk/*.mk),$(error mk/*.mk is not read: register its tests in cmake/tests.cmake))

.PHONY: run test web deb windows fuzz bench bench-game bench-sound bench-web

run:
	@sh scripts/install-deps.sh build
	cmake --workflow --preset game
	cd build/run && ./wuppika

test:
	@sh scripts/install-deps.sh $(TEST_PACKAGES)
	cmake --workflow --preset test
	ctest --preset test -j $(JOBS) $(if $(LABEL),-L '$(LABEL)')

web:
	@sh scripts/install-deps.sh build web
	cmake --workflow --preset web-native
	cmake --workflow --preset web
	@echo "The page is in build-web/site: python3 -m http.server -d build-web/site"

# WUPPIKA_MAINTAINER and WUPPIKA_HOMEPAGE, when given, name whoever hands it on and the homepage.
deb:
	@sh scripts/install-deps.sh build package
	rm -f build-deb/wuppika_*.deb
	cmake --preset deb $(if $(WUPPIKA_MAINTAINER),"-DWUPPIKA_MAINTAINER=$(WUPPIKA_MAINTAINER)") \
		$(if $(WUPPIKA_HOMEPAGE),"-DWUPPIKA_HOMEPAGE=$(WUPPIKA_HOMEPAGE)")
	cmake --build --preset deb
	cpack --preset deb
	@echo "Install it with: sudo apt install ./$$(ls build-deb/wuppika_*.deb)"

# SDL2.dll is cross-built once from the source of Debian's own libsdl2 (build-windows/sdl2).
windows:
	@sh scripts/install-deps.sh build windows
	sh scripts/windows/build-sdl2.sh build-windows/sdl2 cmake/windows/toolchain.cmake
	cmake --workflow --preset windows-native
	cmake --workflow --preset windows
	@ls -l build-windows/cross/Mathe-WUPPIKA-*

fuzz:
	@sh scripts/install-deps.sh build fuzz
	cmake --workflow --preset fuzz
	sh tests/scripts/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Not part of make test: they take minutes and their figures depend on the machine.
bench: bench-game bench-sound bench-web

# The presentation's micro-benchmarks, then the real game under a private X server at three screen
# sizes, full screen and windowed, beside tuxmath and gcompris-qt, as a normal user with warm caches.
bench-game:
	@sh scripts/install-deps.sh build bench
	cmake --workflow --preset bench
	build-bench/bench/frame_bench
	bash bench/game_bench.sh build-bench

# The sweeping sounds rendered by the speaker's synthesiser, their pitch tracks beside the tones'
# pitches, and the synthesis cost.
bench-sound:
	@sh scripts/install-deps.sh build speaker
	cmake --preset bench
	cmake --build --preset bench --target sound_bench
	build-bench/bench/sound_bench

# The page's first frame, idle CPU share and compressed size.
bench-web: web
	@sh scripts/install-deps.sh web-test
	/usr/bin/python3 bench/web_page_bench.py --site build-web/site
