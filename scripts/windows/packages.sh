# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The packages the Windows build needs, and with --test those its tests need: a job of
# scripts/windows.sh, which sources this file (with scripts/apt.sh) and sets run_tests.

install_windows_packages() {
    local packages=(
        # The cross compilers with POSIX threads, and the host build tools.
        g++-mingw-w64-x86-64-posix cmake ninja-build pkg-config dpkg-dev
        # Qt's host tools (moc, uic, rcc) and their CMake files, Debian's build of the same Qt;
        # QtSvg draws the icon into the PNGs Windows uses; the Persian translations of Qt's
        # texts.
        qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev
        # Packing (the GPL-3 and LGPL-3 texts for the zip are base-files'), and the setup
        # program.
        zip unzip nsis
    )
    if [ "$run_tests" = 1 ]; then
        packages+=(
            # Wine runs the tests; its fonts (Tahoma) are what the offscreen platform reads.
            wine wine64 fonts-wine
            # The zip met from outside: a private X server, keys, screenshots, the PDF read
            # back.
            xvfb xauth xdotool imagemagick x11-utils poppler-utils
            # The program's manifest and version resource read back (tests/hardening); the
            # setup program's Start-menu shortcut read back (tests/windows-zip/lnk_fields.py).
            icoutils python3
            # The printer's road: a private CUPS server and its queue, the job drawn by
            # ghostscript.
            cups-daemon cups-client ghostscript
        )
    fi
    install_packages "${packages[@]}"
}
