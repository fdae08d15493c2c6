# make bench-sound (also part of make bench): the sweeping sounds rendered by the speaker's
# synthesiser, their pitch tracks beside the tones' pitches, and the synthesis cost.
.PHONY: bench bench-sound

bench: bench-sound

bench-sound:
	@sh scripts/install-deps.sh build speaker
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DWUPPIKA_BUILD_BENCH=ON -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_BUILD_GAME=ON
	cmake --build build-bench -j $(JOBS) --target sound_bench
	build-bench/bench/sound_bench
