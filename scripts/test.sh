#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running Velmora need and the test tools, builds it with its tests
# into build/ and runs the whole test suite there (with the format, package, fuzz, hardening
# and memcheck tests), then builds it again into build-asan/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the suite there too. Warnings are errors here, as in CI.
#
# Environment: VELMORA_SANITIZED (1; 0 leaves out the sanitised build and its run), and those
# of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# Package names that differ between releases, chosen by the release running.
release=$(. /etc/os-release && echo "${VERSION_ID:-}/${VERSION_CODENAME:-}")
case "$release" in
12/* | */bookworm) clang_runtime=libclang-rt-14-dev ;; # clang 14
13/* | */trixie) clang_runtime=libclang-rt-19-dev ;;   # clang 19
*)
    echo "test.sh: the test tools are named for Debian 12 and 13; this is $release." \
        "Add its clang runtime package (libclang-rt-N-dev, N the version of clang) here." >&2
    exit 1
    ;;
esac

test_packages=(
    # Benchmarks, the format check.
    libbenchmark-dev clang-format git
    # The printed sheet read back from its PDF: pdftotext, pdfinfo, pdffonts, pdftoppm.
    poppler-utils
    # The program met from outside: a private X server and D-Bus session, AT-SPI, xdotool,
    # screenshots; the screen reader with its speech server, and a window manager.
    xvfb xauth xdotool imagemagick x11-utils
    # setxkbmap: the screen-reader test types on the Persian keyboard layout.
    x11-xkb-utils
    # xrandr: the screen-change test shrinks the X server's screen.
    x11-xserver-utils
    dbus-daemon dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi
    orca speech-dispatcher speech-dispatcher-espeak-ng openbox
    # A desktop around the window: a panel, and a command-line remote for the window manager.
    tint2 wmctrl
    # The program on Wayland: weston's headless compositor (and its screenshooter), and Qt's
    # Wayland platform.
    weston qt6-wayland
    # Fuzzing (clang with libFuzzer and the sanitisers), memcheck, hardening-check.
    clang "$clang_runtime" llvm valgrind devscripts
    # The desktop entry, the metainfo and the Debian package, and Debian's check of packages.
    desktop-file-utils appstream dpkg-dev file lintian
)
export VELMORA_WERROR=ON BUILD_TESTING=ON
scripts/setup.sh "${test_packages[@]}"
[ "${VELMORA_INSTALL_ONLY:-0}" = 1 ] && exit 0

status=0
ctest --test-dir build --output-on-failure --timeout 600 || status=1
[ "${VELMORA_SANITIZED:-1}" = 0 ] && exit $status

# Unoptimised: the sanitisers' instrumentation makes optimised builds of the large generated
# forms and test tables several times slower to compile.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
    -DVELMORA_WERROR=ON -DBUILD_TESTING=ON ${CMAKE_ARGS:-}
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure --timeout 900 || status=1
exit $status
