# The installed game and its Debian package.
# make deb: the package in build-deb/, built with Debian's compiler and linker flags.
# The test step checks the package (its paths, its dependencies, lintian) and an installation into a
# scratch prefix: the validators on its menu entry and metainfo, and the real game started from it.
TEST_PACKAGES += package
TEST_STEPS += test-package

.PHONY: deb test-package

# Debian's hardening flags, as a package built by dpkg-buildpackage gets them.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

deb:
	@sh scripts/install-deps.sh build package
	cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
		-DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_BUILD_BENCH=OFF -DWUPPIKA_SANITIZE=OFF \
		"-DCMAKE_C_FLAGS=$$($(DEB_FLAGS) CFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
		"-DCMAKE_CXX_FLAGS=$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
		"-DCMAKE_EXE_LINKER_FLAGS=$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build build-deb -j $(JOBS)
	rm -f build-deb/wuppika_*.deb
	cd build-deb && cpack -G DEB
	@echo "Install it with: sudo apt install ./$$(ls build-deb/wuppika_*.deb)"

test-package: deb
	sh tests/package/check_deb.sh build-deb/wuppika_*.deb
	cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(CURDIR)/build-install/prefix \
		-DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_BUILD_BENCH=OFF -DWUPPIKA_SANITIZE=OFF
	cmake --build build-install -j $(JOBS)
	sh tests/package/check_install.sh build-install
