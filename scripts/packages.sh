# Debian packages the build, the program and the tests need (sourced).
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libmpfr-dev
                libxcb1-dev libfontconfig-dev libfreetype-dev fonts-liberation2 nlohmann-json3-dev libgtest-dev libbenchmark-dev)
RUN_PACKAGES=(qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-liberation2 fonts-dejavu-core fontconfig)
TEST_PACKAGES=(xvfb xauth xdotool x11-utils x11-xserver-utils weston qt6-wayland clang libclang-rt-dev valgrind
               at-spi2-core python3-pyatspi dbus)
# The platform's checks on the Debian packages (scripts/package-checks.sh).
PACKAGE_CHECK_PACKAGES=(lintian devscripts desktop-file-utils appstream binutils dpkg-dev)
# The browser version: the compiler, Debian's sources of GMP, MPFR and FreeType
# (dpkg-dev unpacks them), and for its tests the three browsers (WebKit's
# driven over WebDriver on a virtual X server) and node with
# npm (Debian's, unless a node of another origin with its own npm is there).
WEB_PACKAGES=(emscripten dpkg-dev python3 python3-debian cmake make fonts-liberation2 nlohmann-json3-dev libgmp-dev libmpfr-dev
              libfreetype-dev)
WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb xauth xdotool locales)
NODE_PACKAGES=(nodejs npm)
# The per-machine MSI: wixl builds it, msitools' msibuild and msiinfo set and
# read its tables, faketime holds wixl's clock at the commit's time.
MSI_PACKAGES=(wixl msitools faketime python3)
