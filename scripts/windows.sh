#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmora for 64-bit Windows on Debian 12 and packs it as a zip that runs as it is:
#
#   scripts/windows.sh [--test]
#
# It installs the cross compilers, Wine and the tools, fetches Qt's source from Debian,
# cross-builds the Qt modules Velmora needs once (cached under ~/.cache/velmora/, keyed by
# Qt's version and its configure options), builds Velmora into build-windows/ and makes
# build-windows/Velmora-<version>-windows-x86_64.zip, and beside it a setup program of the same
# files, Velmora-<version>-windows-x86_64-setup.exe (NSIS, resources/velmora-setup.nsi). With
# --test it then runs the offscreen QtTest programs under Wine, checks the zip from outside
# (tests/windows-zip/check_zip.sh), installs, runs and uninstalls the setup program
# (tests/windows-zip/check_setup.sh), prints the sheet through Windows' print dialog to a
# private CUPS queue and compares it with the PDF's (tests/windows-zip/check_printer.sh), and
# checks what a screen reader gets from the program (tests/windows-zip/check_uia.sh).
#
# Environment: JOBS (all cores), VELMORA_CACHE (~/.cache/velmora), BUILD_DIR (build-windows),
# VELMORA_WERROR (ON with --test, else OFF).
set -euo pipefail
# Read whole before it runs: an edit to this file during a long build does not reach it.
{
cd "$(dirname "$0")/.."
root=$PWD
. scripts/apt.sh

run_tests=0
case "${1:-}" in
--test) run_tests=1 ;;
"") ;;
*)
    echo "usage: scripts/windows.sh [--test]" >&2
    exit 2
    ;;
esac

jobs=${JOBS:-$(nproc)}
cache=${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}
build=$root/${BUILD_DIR:-build-windows}
mingw=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake
# Wine's 64-bit loader itself: the wine command would say at every run that 32-bit Wine is
# missing, which nothing here needs.
wine=/usr/lib/wine/wine64

# Qt's source as Debian ships it; the Qt host tools are Debian's own build of the same version.
qt_source_package=qt6-base
qt_source_version=6.4.2+dfsg-10
qt_version=${qt_source_version%%+*}

log() { printf '\n== windows.sh: %s (%s)\n' "$*" "$(date -u +%H:%M:%S)"; }

# --- Packages ------------------------------------------------------------------------------
packages=(
    # The cross compilers with POSIX threads, and the host build tools.
    g++-mingw-w64-x86-64-posix cmake ninja-build pkg-config dpkg-dev
    # Qt's host tools (moc, uic, rcc) and their CMake files, Debian's build of the same Qt;
    # QtSvg draws the icon into the PNGs Windows uses; the Persian translations of Qt's texts.
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev
    # Packing (the GPL-3 and LGPL-3 texts for the zip are base-files'), and the setup program.
    zip unzip nsis
)
if [ $run_tests = 1 ]; then
    packages+=(
        # Wine runs the tests; its fonts (Tahoma) are what the offscreen platform reads.
        wine wine64 fonts-wine
        # The zip met from outside: a private X server, keys, screenshots, the PDF read back.
        xvfb xauth xdotool imagemagick x11-utils poppler-utils
        # The program's manifest and version resource read back (tests/hardening); the setup
        # program's Start-menu shortcut read back (tests/windows-zip/lnk_fields.py).
        icoutils python3
        # The printer's road: a private CUPS server and its queue, the job drawn by ghostscript.
        cups-daemon cups-client ghostscript
    )
fi
install_packages "${packages[@]}"

# --- Qt for Windows, built once ------------------------------------------------------------
# Only what Velmora uses: Core, Gui, Widgets, PrintSupport, Test, the windows platform and
# the windowsvista style, without the widgets, dialogs and formats it never shows (it builds
# in a fifth less time). The third-party libraries bundled in the source are used. The dfsg
# tarball lacks wintab (tablets, Direct2D 1.1); Direct2D itself stays, as Qt Print Support's
# link needs its DirectWrite font engine.
qt_configure_options=(
    -release -shared -xplatform win32-g++
    -nomake examples -nomake tests
    -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype
    -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-xml
    -no-feature-concurrent -no-feature-vulkan
    -no-feature-tabletevent -no-feature-direct2d1_1
    -no-feature-gif -no-feature-ico -no-feature-sessionmanager -no-feature-systemtrayicon
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-graphicsview -no-feature-printpreviewwidget -no-feature-printpreviewdialog
    -no-feature-mdiarea -no-feature-dockwidget -no-feature-wizard
    -no-feature-lcdnumber -no-feature-dial -no-feature-fontcombobox -no-feature-keysequenceedit
    -no-feature-splashscreen -no-feature-columnview -no-feature-undoview -no-feature-undogroup
    -no-feature-undostack -no-feature-undocommand -no-feature-colordialog -no-feature-fontdialog
    # What Velmora needs, named so that configure fails rather than leave one out (the print
    # dialog needs QDateTimeEdit, which needs QCalendarWidget).
    -feature-printdialog -feature-filedialog -feature-messagebox -feature-accessibility
)
compiler_version=$("$mingw-g++-posix" -dumpfullversion)
qt_key=$(printf '%s\n' "$qt_source_version" "gcc $compiler_version" "${qt_configure_options[@]}" \
    "$(cat "$toolchain")" | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-windows-x86_64-$qt_key
qt_source_dir=$cache/source/qtbase-$qt_source_version

fetch_qt_source() {
    # Bookworm's lists have no deb-src line: a private sources list, with its own lists
    # folder, names Debian's source archive for this one download.
    local apt_dir=$cache/source/apt
    mkdir -p "$apt_dir/lists/partial"
    cat >"$apt_dir/sources.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    local private=(-o Dir::Etc::sourcelist="$apt_dir/sources.sources" -o Dir::Etc::sourceparts=-
        -o Dir::State::Lists="$apt_dir/lists")
    apt_get "${private[@]}" update -q
    rm -rf "$cache/source/download" && mkdir -p "$cache/source/download"
    (cd "$cache/source/download" &&
        apt-get "${private[@]}" source --download-only "$qt_source_package=$qt_source_version" &&
        dpkg-source -x ./*.dsc extracted)
    rm -rf "$qt_source_dir"
    mv "$cache/source/download/extracted" "$qt_source_dir"
    # The Debian source package's files, kept for the written offer in the zip.
    (cd "$cache/source/download" && ls) >"$qt_source_dir.files"
    rm -rf "$cache/source/download"
}

build_qt() {
    [ -d "$qt_source_dir" ] || {
        log "fetching $qt_source_package $qt_source_version"
        fetch_qt_source
    }
    log "building Qt $qt_version for Windows into $qt_prefix"
    local qt_build=$cache/build-qt-$qt_key
    rm -rf "$qt_build" "$qt_prefix" && mkdir -p "$qt_build"
    (cd "$qt_build" &&
        "$qt_source_dir/configure" -prefix "$qt_prefix" "${qt_configure_options[@]}" \
            -qt-host-path /usr -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake &&
        cmake --build . --parallel "$jobs" && cmake --install .)
    cp "$qt_source_dir.files" "$qt_prefix/debian-source-files.txt"
    rm -rf "$qt_build"
    # Written last: a prefix without it is an interrupted build and is built again.
    echo "$qt_source_package $qt_source_version" >"$qt_prefix/velmora-complete"
    # Builds with other options or of another version are not used again.
    find "$cache" -maxdepth 1 -name 'qt-*-windows-x86_64-*' ! -path "$qt_prefix" \
        -exec rm -rf {} +
}

if [ ! -f "$qt_prefix/velmora-complete" ]; then
    build_qt
else
    log "using the cached Qt in $qt_prefix"
fi

# --- Velmora for Windows -------------------------------------------------------------------
log "building Velmora for Windows into ${build#"$root/"}/"
werror=${VELMORA_WERROR:-$([ $run_tests = 1 ] && echo ON || echo OFF)}
# A build folder configured with another Qt keeps that Qt's paths in its cache: start afresh.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -q -x "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
testing=$([ $run_tests = 1 ] && echo ON || echo OFF)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DVELMORA_WERROR="$werror" -DBUILD_TESTING="$testing"
cmake --build "$build" --parallel "$jobs"

# --- The zip -------------------------------------------------------------------------------
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=Velmora-$version-windows-x86_64
stage=$build/zip/$name
log "packing $name.zip"
rm -rf "$build/zip" && mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" \
    "$stage/translations"

# Where the DLLs a program imports may come from: Qt, then the compiler's runtime. The
# system's own (KERNEL32, USER32, ...) are found in none of them and stay out.
dll_folders=("$qt_prefix/bin" "$(dirname "$("$mingw-g++-posix" -print-libgcc-file-name)")"
    "/usr/$mingw/lib")
find_dll() {
    local folder
    for folder in "${dll_folders[@]}"; do
        # PE names are case-insensitive.
        find "$folder" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null | grep . && return
    done
    return 0
}
# Copies every DLL the given PE files import, and the DLLs those import, into the stage's top.
gather_dlls() {
    local queue=("$@") file dll found
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r dll; do
            [ -e "$stage/$dll" ] && continue
            found=$(find_dll "$dll")
            [ -n "$found" ] || continue
            cp "$found" "$stage/$dll"
            queue+=("$stage/$dll")
        done < <("$mingw-objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p')
    done
}

cp "$build/velmora.exe" "$build/velmora_print.dll" "$stage/"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
gather_dlls "$stage/velmora.exe" "$stage/velmora_print.dll" \
    "$stage/plugins/platforms/qwindows.dll" "$stage/plugins/styles/qwindowsvistastyle.dll"
"$mingw-strip" --strip-unneeded "$stage"/*.dll "$stage"/*.exe "$stage"/plugins/*/*.dll
cp /usr/share/qt6/translations/qtbase_fa.qm "$stage/translations/"
# Qt finds its plugins and translations under the program's folder.
printf '[Paths]\r\nPrefix = .\r\n' >"$stage/qt.conf"
# Velmora's notice and the GPL-3's full text after it, in place of the notice's pointer to
# where Debian keeps that text; the LGPL-3's full text for Qt. Both are base-files' copies.
licence_pointer="The licence's full text is published"
grep -q "^$licence_pointer" LICENSE || {
    echo "windows.sh: LICENSE no longer has the paragraph \"$licence_pointer ...\"" >&2
    exit 1
}
{
    sed "/^$licence_pointer/,\$d" LICENSE
    printf '%s\n\n' "The licence's full text follows."
    cat /usr/share/common-licenses/GPL-3
} | sed 's/$/\r/' >"$stage/LICENSE.txt"
sed 's/$/\r/' /usr/share/common-licenses/LGPL-3 >"$stage/LGPL-3.txt"
{
    cat <<EOF2
Velmora $version for Windows (x86-64)

Velmora is free software under the GNU General Public License, version 3 or later
(LICENSE.txt, with the licence's full text). Its source code is available from the same place
as this zip.

The Qt libraries and plugins in this folder (Qt6*.dll, plugins\\) are Qt $qt_version under the
GNU Lesser General Public License, version 3 (LGPL-3.txt; it adds its permissions to the GPL-3's
terms in LICENSE.txt), built unmodified for Windows from Debian's source package, with Debian's
patches:

    $qt_source_package $qt_source_version (Debian 12 "bookworm", section main)
$(sed 's/^/        /' "$qt_prefix/debian-source-files.txt")

configured with:
    ${qt_configure_options[*]}

The translation translations\\qtbase_fa.qm comes from Debian's qt6-translations-l10n
$(dpkg-query -W -f='${Version}' qt6-translations-l10n) (source package qttranslations-opensource-src).
The compiler's runtime (libgcc_s_seh-1.dll, libstdc++-6.dll, libssp-0.dll: GCC's runtime
library exception; libwinpthread-1.dll: MIT licence) comes from Debian's mingw-w64 packages,
gcc-mingw-w64 $(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix-runtime 2>/dev/null || echo "$compiler_version") and mingw-w64 $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev).

For three years from the date of this build, the maintainers give anyone the complete
corresponding source of these libraries on request, for no more than the cost of copying.
Debian keeps the same source packages in its archive: apt-get source $qt_source_package=$qt_source_version
EOF2
} | sed 's/$/\r/' >"$stage/SOURCES.txt"

zip_file=$build/$name.zip
rm -f "$zip_file"
(cd "$build/zip" && zip -q -r -9 "$zip_file" "$name")
log "$(du -h "$zip_file" | cut -f1) $zip_file: $(unzip -Z1 "$zip_file" | grep -v '/$' | wc -l) files"

# --- The setup program ---------------------------------------------------------------------
# The zip's files, listed for NSIS: one list installs each of them, the other deletes each of
# them and then their folders, deepest first (RMDir without /r leaves a folder that holds
# anything else), so the uninstaller removes what was installed and nothing more.
setup_file=$build/$name-setup.exe
log "making $(basename "$setup_file")"
nsis_lists=$build/nsis
rm -rf "$nsis_lists" && mkdir -p "$nsis_lists"
windows_relative() { printf '%s' "${1//\//\\}"; }
(
    cd "$stage"
    find . -type f | sed 's|^\./||' | LC_ALL=C sort | while read -r file; do
        folder=$(dirname "$file")
        [ "$folder" = . ] && folder= || folder=\\$(windows_relative "$folder")
        printf 'SetOutPath "$INSTDIR%s"\nFile "%s"\n' "$folder" "$stage/$file"
    done >"$nsis_lists/files.nsh"
    find . -type f | sed 's|^\./||' | LC_ALL=C sort | while read -r file; do
        printf 'Delete "$INSTDIR\\%s"\n' "$(windows_relative "$file")"
    done >"$nsis_lists/unfiles.nsh"
    find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r | while read -r folder; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(windows_relative "$folder")"
    done >>"$nsis_lists/unfiles.nsh"
)
rm -f "$setup_file"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" \
    -DICON="$build/icon/velmora.ico" -DSIZE_KB="$(du -s -k "$stage" | cut -f1)" \
    -DFILES="$nsis_lists/files.nsh" -DUNFILES="$nsis_lists/unfiles.nsh" \
    -DOUTFILE="$setup_file" resources/velmora-setup.nsi
log "$(du -h "$setup_file" | cut -f1) $setup_file"

[ $run_tests = 1 ] || exit 0

# --- Tests under Wine ----------------------------------------------------------------------
# A Wine prefix of their own, set up before ctest starts: the first Wine process's background
# services would otherwise hold ctest's output pipe until the test times out.
export WINEPREFIX=$build/wine-prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The tests find the DLLs where they were built: Qt's, and the compiler's runtime.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(windows_path "$qt_prefix/bin");$(windows_path "${dll_folders[1]}");$(windows_path "${dll_folders[2]}")"
log "starting Wine"
wineserver -k 2>/dev/null || true
mkdir -p "$WINEPREFIX"
# Kept running for a minute after its last program, so the tests do not start it each time.
wineserver -p 60
"$wine" wineboot -i >/dev/null 2>&1
status=0
log "running the QtTest programs under Wine"
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" || status=1
log "checking the zip from outside"
tests/windows-zip/check_zip.sh "$zip_file" "$build/zip-check" || status=1
log "printing to a printer, a private CUPS queue"
tests/windows-zip/check_printer.sh "$zip_file" "$build/printer-check" || status=1
log "installing, running and uninstalling the setup program"
tests/windows-zip/check_setup.sh "$setup_file" "$stage" "$build/setup-check" || status=1
log "checking what a screen reader gets, through a stand-in UI Automation"
tests/windows-zip/check_uia.sh "$zip_file" "$build/uia-check" || status=1
wineserver -k 2>/dev/null || true
exit $status
}
