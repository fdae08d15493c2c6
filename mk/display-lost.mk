# The real game under Xvfb loses its X server: it ends at once with its message.
TEST_PACKAGES += signals
TEST_STEPS += test-display-lost

.PHONY: test-display-lost

test-display-lost:
	@sh scripts/install-deps.sh signals
	sh tests/scripts/display_lost.sh build-test/run/wuppika
