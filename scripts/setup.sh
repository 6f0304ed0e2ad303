#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running Velmora need on Debian 12 or 13, and the extra packages
# named on the command line, then configures and builds build/.
#
#   scripts/setup.sh [EXTRA_PACKAGE...]
#
# Environment: BUILD_TYPE (RelWithDebInfo), VELMORA_WERROR (OFF; ON turns compiler warnings
# into errors), BUILD_TESTING (ON or OFF; unset leaves CMake's setting: ON in a fresh build/),
# CMAKE_ARGS (further arguments to the configuration), VELMORA_INSTALL_ONLY (1 stops after
# installing, as scripts/test-debian13.sh does to keep a prepared root).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/apt.sh

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxkbcommon-dev
    # Qt's private headers: the widget layer stops Qt's accessibility cache from watching
    # the widgets whose accessible objects it renews.
    qt6-base-private-dev
    libfontconfig-dev
    # Tahoma from Wine is the windows' font; Noto Sans Arabic UI stands in when it is missing.
    fonts-wine fonts-noto-ui-core
    # Qt's own texts (the print dialog, the fields' menus, message boxes) in Persian.
    qt6-translations-l10n
    "$@"
)
install_packages "${packages[@]}"
[ "${VELMORA_INSTALL_ONLY:-0}" = 1 ] && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DVELMORA_WERROR="${VELMORA_WERROR:-OFF}" ${BUILD_TESTING:+-DBUILD_TESTING="$BUILD_TESTING"} \
    ${CMAKE_ARGS:-}
cmake --build build
