# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Velmora for Windows, its zip and its setup program: a job of scripts/windows.sh, which
# sources this file and sets root, build, jobs, mingw, toolchain, wine, run_tests, and
# qt_prefix with the rest of Qt's settings (qt.sh). It sets what the tests use: stage (the
# zip's folder), zip_file, setup_file, and dll_folders (where the DLLs come from).

build_velmora() {
    log "building Velmora for Windows into ${build#"$root/"}/"
    local werror=OFF testing=OFF
    if [ "$run_tests" = 1 ]; then
        werror=ON testing=ON
    fi
    werror=${VELMORA_WERROR:-$werror}
    # A build folder configured with another Qt keeps that Qt's paths in its cache: start afresh.
    if [ -f "$build/CMakeCache.txt" ] &&
        ! grep -q -x "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DVELMORA_WERROR="$werror" \
        -DBUILD_TESTING="$testing"
    cmake --build "$build" --parallel "$jobs"
}

# Where the DLLs a program imports may come from: Qt, then the compiler's runtime. The
# system's own (KERNEL32, USER32, ...) are found in none of them and stay out.
find_dll_folders() {
    local libgcc runtime folder
    libgcc=$("$mingw-g++-posix" -print-libgcc-file-name)
    runtime=$(dirname "$libgcc")
    dll_folders=("$qt_prefix/bin" "$runtime" "/usr/$mingw/lib")
    for folder in "${dll_folders[@]}"; do
        if [ ! -d "$folder" ]; then
            echo "windows.sh: no folder $folder to take DLLs from" >&2
            return 1
        fi
    done
}
# Prints the path of the DLL of this name, or nothing if it is the system's.
find_dll() {
    local folder found
    for folder in "${dll_folders[@]}"; do
        # PE names are case-insensitive.
        found=$(find "$folder" -maxdepth 1 -iname "$1" -print -quit)
        if [ -n "$found" ]; then
            printf '%s\n' "$found"
            return 0
        fi
    done
}
# Copies every DLL the given PE files import, and the DLLs those import, into the stage's top.
gather_dlls() {
    local queue=("$@") file imports dll found
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        imports=$("$mingw-objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p')
        if [ -z "$imports" ]; then
            echo "windows.sh: $file imports no DLL: not a program of this build" >&2
            return 1
        fi
        while read -r dll; do
            [ ! -e "$stage/$dll" ] || continue
            found=$(find_dll "$dll")
            [ -n "$found" ] || continue
            cp "$found" "$stage/$dll"
            queue+=("$stage/$dll")
        done <<<"$imports"
    done
}

# The licences and the written offer of Qt's source, with Windows' line ends.
write_licences() {
    # Velmora's notice and the GPL-3's full text after it, in place of the notice's pointer to
    # where Debian keeps that text; the LGPL-3's full text for Qt. Both are base-files' copies.
    local licence_pointer="The licence's full text is published"
    if ! grep -q "^$licence_pointer" LICENSE; then
        echo "windows.sh: LICENSE no longer has the paragraph \"$licence_pointer ...\"" >&2
        return 1
    fi
    {
        sed "/^$licence_pointer/,\$d" LICENSE
        printf '%s\n\n' "The licence's full text follows."
        cat /usr/share/common-licenses/GPL-3
    } | sed 's/$/\r/' >"$stage/LICENSE.txt"
    sed 's/$/\r/' /usr/share/common-licenses/LGPL-3 >"$stage/LGPL-3.txt"

    local source_files translations_version runtime_version mingw_version
    source_files=$(sed 's/^/        /' "$qt_prefix/debian-source-files.txt")
    translations_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
    mingw_version=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)
    # The runtime's package, where this Debian has it; else the compiler's own version.
    if ! runtime_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix-runtime 2>/dev/null); then
        runtime_version=$compiler_version
    fi
    sed 's/$/\r/' >"$stage/SOURCES.txt" <<SOURCES
Velmora $version for Windows (x86-64)

Velmora is free software under the GNU General Public License, version 3 or later
(LICENSE.txt, with the licence's full text). Its source code is available from the same place
as this zip.

The Qt libraries and plugins in this folder (Qt6*.dll, plugins\\) are Qt $qt_version under the
GNU Lesser General Public License, version 3 (LGPL-3.txt; it adds its permissions to the GPL-3's
terms in LICENSE.txt), built unmodified for Windows from Debian's source package, with Debian's
patches:

    $qt_source_package $qt_source_version (Debian 12 "bookworm", section main)
$source_files

configured with:
    ${qt_configure_options[*]}

The translation translations\\qtbase_fa.qm comes from Debian's qt6-translations-l10n
$translations_version (source package qttranslations-opensource-src).
The compiler's runtime (libgcc_s_seh-1.dll, libstdc++-6.dll, libssp-0.dll: GCC's runtime
library exception; libwinpthread-1.dll: MIT licence) comes from Debian's mingw-w64 packages,
gcc-mingw-w64 $runtime_version and mingw-w64 $mingw_version.

For three years from the date of this build, the maintainers give anyone the complete
corresponding source of these libraries on request, for no more than the cost of copying.
Debian keeps the same source packages in its archive: apt-get source $qt_source_package=$qt_source_version
SOURCES
}

pack_zip() {
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    if [ -z "$version" ]; then
        echo "windows.sh: no project version in $build/CMakeCache.txt" >&2
        return 1
    fi
    name=Velmora-$version-windows-x86_64
    stage=$build/zip/$name
    zip_file=$build/$name.zip
    log "packing $name.zip"
    rm -rf "$build/zip"
    mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/translations"

    find_dll_folders
    cp "$build/velmora.exe" "$build/velmora_print.dll" "$stage/"
    cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
    cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
    gather_dlls "$stage/velmora.exe" "$stage/velmora_print.dll" \
        "$stage/plugins/platforms/qwindows.dll" "$stage/plugins/styles/qwindowsvistastyle.dll"
    "$mingw-strip" --strip-unneeded "$stage"/*.dll "$stage"/*.exe "$stage"/plugins/*/*.dll
    cp /usr/share/qt6/translations/qtbase_fa.qm "$stage/translations/"
    # Qt finds its plugins and translations under the program's folder.
    printf '[Paths]\r\nPrefix = .\r\n' >"$stage/qt.conf"
    write_licences

    rm -f "$zip_file"
    (cd "$build/zip" && zip -q -r -9 "$zip_file" "$name")
    local size files
    size=$(du -h "$zip_file" | cut -f1)
    files=$(unzip -Z1 "$zip_file" | grep -c -v '/$')
    log "$size $zip_file: $files files"
}

# The zip's files, listed for NSIS: one list installs each of them, the other deletes each of
# them and then their folders, deepest first (RMDir without /r leaves a folder that holds
# anything else), so the uninstaller removes what was installed and nothing more.
write_nsis_lists() {
    local lists=$1 files folders file folder
    files=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    folders=$(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
    while read -r file; do
        folder=$(dirname "$file")
        if [ "$folder" = . ]; then
            folder=
        else
            folder=\\${folder//\//\\}
        fi
        printf 'SetOutPath "$INSTDIR%s"\nFile "%s"\n' "$folder" "$stage/$file"
    done <<<"$files" >"$lists/files.nsh"
    while read -r file; do
        printf 'Delete "$INSTDIR\\%s"\n' "${file//\//\\}"
    done <<<"$files" >"$lists/unfiles.nsh"
    while read -r folder; do
        printf 'RMDir "$INSTDIR\\%s"\n' "${folder//\//\\}"
    done <<<"$folders" >>"$lists/unfiles.nsh"
}

make_setup_program() {
    setup_file=$build/$name-setup.exe
    log "making ${setup_file##*/}"
    local lists=$build/nsis size
    rm -rf "$lists"
    mkdir -p "$lists"
    write_nsis_lists "$lists"
    size=$(du -s -k "$stage" | cut -f1)
    rm -f "$setup_file"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" \
        -DICON="$build/icon/velmora.ico" -DSIZE_KB="$size" \
        -DFILES="$lists/files.nsh" -DUNFILES="$lists/unfiles.nsh" \
        -DOUTFILE="$setup_file" resources/velmora-setup.nsi
    size=$(du -h "$setup_file" | cut -f1)
    log "$size $setup_file"
}
