# The real-window, signal, lost-display and save tests again, against the game built with
# AddressSanitizer and UBSan by test-sanitize: a sanitizer report ends it with status 99.
TEST_PACKAGES += signals presentation window
TEST_STEPS += test-sanitized-game

SANITIZED_GAME := build-sanitize/run/wuppika

.PHONY: test-sanitized-game

test-sanitized-game:
	@sh scripts/install-deps.sh signals presentation window
	cmake --build build-sanitize -j $(JOBS) --target wuppika xprobe
	sh tests/scripts/quit_signals.sh $(SANITIZED_GAME)
	sh tests/scripts/display_lost.sh $(SANITIZED_GAME)
	sh tests/scripts/window_choice.sh $(SANITIZED_GAME)
	sh tests/scripts/presentation_window.sh $(SANITIZED_GAME) build-sanitize/xprobe
	sh tests/scripts/save_attack.sh $(SANITIZED_GAME)
