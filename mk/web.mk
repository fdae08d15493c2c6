# make web: the game as a web page in build-web/site (any static server, or a local copy).
WEB_NATIVE := build-web-native
WEB_BUILD := build-web
# Debian's emscripten runs under the node found on PATH; that node must see Debian's modules.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: web web-deps

web-deps:
	@sh scripts/install-deps.sh build web

web: web-deps
	cmake -S . -B $(WEB_NATIVE) -DCMAKE_BUILD_TYPE=Release -DWUPPIKA_BUILD_GAME=OFF -DWUPPIKA_BUILD_TESTS=OFF
	cmake --build $(WEB_NATIVE) -j $(JOBS) --target wuppika_game wuppika_run_folder
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DWUPPIKA_BUILD_GAME=OFF -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_WEB_NATIVE_BUILD=$(CURDIR)/$(WEB_NATIVE)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/site: python3 -m http.server -d $(WEB_BUILD)/site"
