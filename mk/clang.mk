# The tests built with Clang as well, normally and under AddressSanitizer and UBSan; with Clang
# every warning is an error, so both compilers stay quiet.
TEST_PACKAGES += clang
TEST_STEPS += test-clang test-clang-sanitize

CLANG_CMAKE := -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DWUPPIKA_WARNINGS_AS_ERRORS=ON -DWUPPIKA_BUILD_TESTS=ON

.PHONY: test-clang test-clang-sanitize

test-clang:
	cmake -S . -B build-clang $(CLANG_CMAKE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_SANITIZE=OFF
	cmake --build build-clang -j $(JOBS)
	ctest --test-dir build-clang --output-on-failure -j $(JOBS)

test-clang-sanitize:
	cmake -S . -B build-clang-sanitize $(CLANG_CMAKE) -DCMAKE_BUILD_TYPE=Debug -DWUPPIKA_BUILD_GAME=OFF -DWUPPIKA_SANITIZE=ON
	cmake --build build-clang-sanitize -j $(JOBS)
	ctest --test-dir build-clang-sanitize --output-on-failure -j $(JOBS)
