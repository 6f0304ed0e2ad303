#!/usr/bin/env bash
# Installs what Velmora needs on Debian 12 and builds it into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libgl-dev libxkbcommon-dev
    libfontconfig-dev
    fonts-wine fonts-noto-ui-core
    libbenchmark-dev
    xvfb xauth xdotool imagemagick
    dbus-daemon dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi
    clang libclang-rt-14-dev llvm valgrind devscripts
    desktop-file-utils appstream dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# VELMORA_WERROR=ON turns compiler warnings into errors (scripts/test.sh does).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DVELMORA_WERROR="${VELMORA_WERROR:-OFF}" ${CMAKE_ARGS:-}
cmake --build build
