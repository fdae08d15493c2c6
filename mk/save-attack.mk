# The real game under Xvfb, run by root on a file in a child's folder that the child swaps for a
# way to root's files: the save writes nothing and says why (skipped where the test is not root).
TEST_PACKAGES += signals
TEST_STEPS += test-save-attack

.PHONY: test-save-attack

test-save-attack:
	@sh scripts/install-deps.sh signals
	sh tests/scripts/save_attack.sh build-test/run/wuppika
