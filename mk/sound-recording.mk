# The real game played for a minute under Xvfb with its sound recorded through SDL's disk audio
# driver; the recording must hold every run of tones the game gave, whole, in order and in time,
# and every wrong answer falling (scripts/record-game-sound.sh, tests/tools/sound_check.cpp).
# SOUND_RECORDING_SECONDS=1200 make test-sound-recording plays twenty minutes.
SOUND_RECORDING_SECONDS ?= 60
TEST_PACKAGES += speaker
TEST_STEPS += test-sound-recording

.PHONY: test-sound-recording

test-sound-recording:
	cmake --build build-test -j $(JOBS) --target wuppika wuppika_sound_check
	scripts/record-game-sound.sh build-test/run/wuppika build-test/wuppika_sound_check $(SOUND_RECORDING_SECONDS) build-test/sound-recording
