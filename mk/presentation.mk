# The real window under Xvfb: a pointer moved about leaves the screen a full repaint gives, with
# the pointer in its shape where the game puts it; a still screen does not wake the game.
TEST_PACKAGES += presentation
TEST_STEPS += test-presentation-window

.PHONY: test-presentation-window

test-presentation-window:
	@sh scripts/install-deps.sh presentation
	sh tests/scripts/presentation_window.sh build-test/run/wuppika build-test/xprobe
	sh tests/scripts/still_screen.sh build-test/run/wuppika build-test/xprobe
