# Fuzzing: libFuzzer targets built with Clang, AddressSanitizer and UBSan in build-fuzz/.
# make fuzz                      each target for FUZZ_SECONDS (default 300), FUZZ_TARGETS to pick some
# make test runs each for FUZZ_TEST_SECONDS (default 8), so every change is fuzzed a little.
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 8
FUZZ_TARGETS ?= settings pictures font music report
TEST_PACKAGES += fuzz
TEST_STEPS += test-fuzz

.PHONY: fuzz fuzz-build test-fuzz

fuzz-build:
	@sh scripts/install-deps.sh fuzz
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DWUPPIKA_BUILD_FUZZ=ON -DWUPPIKA_SANITIZE=OFF -DWUPPIKA_BUILD_GAME=OFF -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_BUILD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)

fuzz: fuzz-build
	sh scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

test-fuzz: fuzz-build
	sh scripts/run-fuzzers.sh build-fuzz $(FUZZ_TEST_SECONDS)
