# The installed game and its Debian package.
# make deb: the package in build-deb/, built with Debian's compiler and linker flags;
# WUPPIKA_MAINTAINER and WUPPIKA_HOMEPAGE, when given, name whoever hands it on and the homepage.
# The test step checks the package (its paths, its dependencies, lintian), its configuration file
# through reinstall, upgrade, remove and purge in a scratch root, and an installation into a scratch
# prefix: the validators on its menu entry and metainfo, and the real game started from it.
TEST_PACKAGES += package
TEST_STEPS += test-package

.PHONY: deb test-package

# Debian's hardening flags, as a package built by dpkg-buildpackage gets them.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
DEB_NAMES = $(if $(WUPPIKA_MAINTAINER),"-DWUPPIKA_MAINTAINER=$(WUPPIKA_MAINTAINER)") \
	$(if $(WUPPIKA_HOMEPAGE),"-DWUPPIKA_HOMEPAGE=$(WUPPIKA_HOMEPAGE)")

# build_deb FOLDER REVISION: the package of this tree with that Debian revision, in FOLDER.
define build_deb
	cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DWUPPIKA_DEB_RELEASE=$(2) $(DEB_NAMES) \
		-DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_BUILD_BENCH=OFF -DWUPPIKA_SANITIZE=OFF \
		"-DCMAKE_C_FLAGS=$$($(DEB_FLAGS) CFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
		"-DCMAKE_CXX_FLAGS=$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
		"-DCMAKE_EXE_LINKER_FLAGS=$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(1) -j $(JOBS)
	rm -f $(1)/wuppika_*.deb
	cd $(1) && cpack -G DEB
endef

deb:
	@sh scripts/install-deps.sh build package
	$(call build_deb,build-deb,1)
	@echo "Install it with: sudo apt install ./$$(ls build-deb/wuppika_*.deb)"

test-package: deb
	sh tests/package/check_deb.sh build-deb/wuppika_*.deb
	$(call build_deb,build-deb-next,2)
	sh tests/package/check_conffile.sh build-deb/wuppika_*.deb build-deb-next/wuppika_*.deb
	cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(CURDIR)/build-install/prefix \
		-DWUPPIKA_BUILD_GAME=ON -DWUPPIKA_BUILD_TESTS=OFF -DWUPPIKA_BUILD_BENCH=OFF -DWUPPIKA_SANITIZE=OFF
	cmake --build build-install -j $(JOBS)
	sh tests/package/check_install.sh build-install
