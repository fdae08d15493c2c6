# make run: builds the game and starts it in its run folder.
# make test: builds everything and runs every test, then again under AddressSanitizer and UBSan
# (the game itself too, which later steps play in a real window), then each further step that a fragment in mk/ adds to TEST_STEPS (in the fragments' name order).
# Every option is given, so a build folder configured by hand earlier still builds what the target needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Package groups (scripts/packages/GROUP.txt) that make test installs; fragments add theirs.
TEST_PACKAGES := build test
TEST_STEPS :=

.PHONY: run test deps build test-unit test-sanitize

deps:
	@sh scripts/install-deps.sh build

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	cd build/run && ./wuppika

test-unit:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=ON -DWUPPIKA_SANITIZE=OFF
	cmake --build build-test -j $(JOBS)
	ctest --test-dir build-test --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWUPPIKA_SANITIZE=ON -DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=ON
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

include $(sort $(wildcard mk/*.mk))

# Steps run one after another, in the order listed.
test:
	@sh scripts/install-deps.sh $(TEST_PACKAGES)
	$(MAKE) test-unit
	$(MAKE) test-sanitize
	@for step in $(TEST_STEPS); do $(MAKE) $$step || exit 1; done
