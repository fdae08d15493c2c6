# Quit signals on the real game under Xvfb: in each state, and while the failure box is up.
TEST_PACKAGES += signals
TEST_STEPS += test-quit-signals

.PHONY: test-quit-signals

test-quit-signals:
	@sh scripts/install-deps.sh signals
	sh tests/scripts/quit_signals.sh build-test/run/wuppika
