# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Qt for Windows, built once: a job of scripts/windows.sh, which sources this file and sets
# cache, jobs, mingw and toolchain. build_windows_qt sets qt_prefix, the Qt the build uses.

# Qt's source as Debian ships it; the Qt host tools are Debian's own build of the same version.
qt_source_package=qt6-base
qt_source_version=6.4.2+dfsg-10
qt_version=${qt_source_version%%+*}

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

fetch_qt_source() {
    # Bookworm's lists have no deb-src line: a private sources list, with its own lists
    # folder, names Debian's source archive for this one download.
    local apt_dir=$cache/source/apt
    mkdir -p "$apt_dir/lists/partial"
    cat >"$apt_dir/sources.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    local private=(-o Dir::Etc::sourcelist="$apt_dir/sources.sources" -o Dir::Etc::sourceparts=-
        -o Dir::State::Lists="$apt_dir/lists")
    apt_get "${private[@]}" update -q
    rm -rf "$cache/source/download"
    mkdir -p "$cache/source/download"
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
    if [ ! -d "$qt_source_dir" ]; then
        log "fetching $qt_source_package $qt_source_version"
        fetch_qt_source
    fi
    log "building Qt $qt_version for Windows into $qt_prefix"
    local qt_build=$cache/build-qt-$qt_key
    rm -rf "$qt_build" "$qt_prefix"
    mkdir -p "$qt_build"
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

# The cached build is keyed by Qt's source version, the compiler's version, the configure
# options and the toolchain file: a change to any of them builds Qt again.
build_windows_qt() {
    local toolchain_text
    compiler_version=$("$mingw-g++-posix" -dumpfullversion)
    toolchain_text=$(cat "$toolchain")
    qt_key=$(printf '%s\n' "$qt_source_version" "gcc $compiler_version" \
        "${qt_configure_options[@]}" "$toolchain_text" | sha256sum | cut -c1-12)
    qt_prefix=$cache/qt-$qt_version-windows-x86_64-$qt_key
    qt_source_dir=$cache/source/qtbase-$qt_source_version
    if [ ! -f "$qt_prefix/velmora-complete" ]; then
        build_qt
    else
        log "using the cached Qt in $qt_prefix"
    fi
}
