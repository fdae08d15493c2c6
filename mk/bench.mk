# make bench: the presentation's micro-benchmarks, then the real game measured under a private X
# server at three screen sizes, full screen and windowed, beside tuxmath and gcompris-qt (both
# installed from the bench's package list), as a normal user with warm caches.
# Not part of make test: it takes about an hour and its figures depend on the machine.
.PHONY: bench bench-game

bench-game:
	@sh scripts/install-deps.sh build bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	build-bench/bench/frame_bench
	bash bench/game_bench.sh build-bench

# Other fragments add their own benchmarks to make bench.
bench: bench-game
