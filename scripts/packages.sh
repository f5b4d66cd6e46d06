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
# (fonttools cuts the carried faces down, scripts/web-deps.sh.)
WEB_PACKAGES+=(python3-fonttools)
WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb xauth xdotool locales)
# WPE WebKit (Safari's engine at a phone's size, with touch points): its
# driver, and what our own headless launcher for it is built from.
WPE_TEST_PACKAGES=(wpewebkit-driver libwpewebkit-1.1-dev libwpebackend-fdo-1.0-dev libwpe-1.0-dev gcc pkg-config)
NODE_PACKAGES=(nodejs npm)
# The per-machine MSI: wixl builds it, msitools' msibuild and msiinfo set and
# read its tables, faketime holds wixl's clock at the commit's time.
MSI_PACKAGES=(wixl msitools faketime python3)
# Linux on 64-bit ARM, cross-built (scripts/aarch64.sh; the arm64 architecture must be added first).
AARCH64_PACKAGES=(crossbuild-essential-arm64 qemu-user qt6-base-dev:arm64 libgl-dev:arm64 libfontconfig-dev:arm64
                  libfreetype-dev:arm64 libgtest-dev:arm64 libmpfr-dev:arm64 qt6-qpa-plugins:arm64
                  fonts-liberation2 fonts-dejavu-core dpkg-dev)
# Windows, cross-built with MinGW-w64 and packed (scripts/windows.sh, scripts/windows-package.sh).
WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev libfreetype-dev
                  nlohmann-json3-dev fonts-liberation2 icoutils nsis zip python3-debian "${MSI_PACKAGES[@]}")
# Everything scripts/release.sh builds with, installed before it builds
# anything: an install halfway through can upgrade what earlier builds used
# (the arm64 cross compiler's packages pull a newer libc6-dev), and the
# release would no longer be the one its buildinfo describes.
RELEASE_PACKAGES=(git tar gzip coreutils python3-debian
                  "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" xvfb xdotool desktop-file-utils appstream dpkg-dev file
                  "${PACKAGE_CHECK_PACKAGES[@]}" "${AARCH64_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}")
