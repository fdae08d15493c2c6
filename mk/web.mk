# make web: the game as a web page in build-web/site (any static server, or a local copy).
# make test-web: the page in Debian's chromium, headless, against the headless host's surfaces.
# make bench-web (also part of make bench): the page's first pixels, its resting CPU over about:blank and the bytes it fetches.
WEB_NATIVE := build-web-native
WEB_BUILD := build-web
# Debian's emscripten runs under the node found on PATH; that node must see Debian's modules.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: web web-deps test-web bench-web

web-deps:
	@sh scripts/install-deps.sh build web

web: web-deps
	cmake -S . -B $(WEB_NATIVE) -DCMAKE_BUILD_TYPE=Release -DWUPPIKA_BUILD_GAME=OFF -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_BUILD_WEB_CHECK=ON
	cmake --build $(WEB_NATIVE) -j $(JOBS) --target wuppika_web_expected
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DWUPPIKA_BUILD_GAME=OFF -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_NATIVE_BUILD=$(CURDIR)/$(WEB_NATIVE)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/site: python3 -m http.server -d $(WEB_BUILD)/site"

TEST_PACKAGES += web web-test
TEST_STEPS += test-web

test-web: web
	@sh scripts/install-deps.sh web-test
	/usr/bin/python3 tests/web/test_page.py --site $(WEB_BUILD)/site --expected $(WEB_NATIVE)/wuppika_web_expected --run $(WEB_NATIVE)/run

bench: bench-web

bench-web: web
	@sh scripts/install-deps.sh web-test
	/usr/bin/python3 bench/web_page_bench.py --site $(WEB_BUILD)/site
