# The window choice (--fullscreen, --windowed, WUPPIKA_WINDOWED) checked on a real X server.
TEST_PACKAGES += window
TEST_STEPS += test-window-choice

.PHONY: test-window-choice

test-window-choice:
	@sh scripts/install-deps.sh window
	sh tests/scripts/window_choice.sh build-test/run/wuppika
