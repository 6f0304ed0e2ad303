# SPDX-License-Identifier: GPL-3.0-or-later
# Installation of the desktop integration files, the manual pages, the copyright file, the
# Debian changelog and lintian's overrides, and the Debian package (cpack -G DEB).
# The program itself is installed by src/CMakeLists.txt.

include(GNUInstallDirs)

# AppStream wants the installed metainfo file named after the component id.
set(VELMORA_APPSTREAM_ID org.velmora.velmora)
set(_metainfo ${PROJECT_SOURCE_DIR}/data/velmora.metainfo.xml)

# The newest release of the metainfo is this version; its date is the release date that the
# manual pages and the Debian changelog carry, so a package built from the same sources is
# the same whoever builds it and whenever.
file(STRINGS ${_metainfo} _release REGEX "<release ")
list(GET _release 0 _release)
if(NOT _release MATCHES "version=\"([^\"]*)\" date=\"([0-9]+-[0-9]+-[0-9]+)\"")
    message(FATAL_ERROR "${_metainfo}: the first <release> has no version and date")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${_metainfo}: the newest release is ${CMAKE_MATCH_1}, the project "
        "${PROJECT_VERSION}: add a <release> for ${PROJECT_VERSION} with its date")
endif()
set(VELMORA_RELEASE_DATE ${CMAKE_MATCH_2})
# The Debian changelog's date is in the form of RFC 5322.
execute_process(COMMAND env LC_ALL=C date -u -R -d "${VELMORA_RELEASE_DATE}"
                OUTPUT_VARIABLE VELMORA_RELEASE_DATE_RFC5322 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

install(FILES ${PROJECT_SOURCE_DIR}/data/velmora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The same drawing is compiled into the program (cmake/IconPixels.cmake) for its window icon.
install(FILES ${PROJECT_SOURCE_DIR}/resources/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_metainfo}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${VELMORA_APPSTREAM_ID}.metainfo.xml)
# Every Debian package carries a copyright file in its documentation folder; ours is
# machine-readable (DEP-5): all files GPL-3.0-or-later, as the metainfo's project_license.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

set(VELMORA_PACKAGE_MAINTAINER "Velmora maintainers <maintainers@velmora.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(VELMORA_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

# The manual pages (English, and Persian under man/fa) and the Debian changelog, filled in
# with the version and the release date and compressed as Debian installs them: gzip -9
# without the name and time of the uncompressed file, so the same sources give the same bytes.
set(_generated ${CMAKE_CURRENT_BINARY_DIR}/installed)
function(velmora_gzipped template name)
    configure_file(${template} ${_generated}/${name} @ONLY)
    execute_process(COMMAND gzip -9 -n -c ${_generated}/${name}
                    OUTPUT_FILE ${_generated}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
endfunction()
velmora_gzipped(${PROJECT_SOURCE_DIR}/data/velmora.1.in velmora.1)
velmora_gzipped(${PROJECT_SOURCE_DIR}/data/velmora.fa.1.in velmora.fa.1)
velmora_gzipped(${PROJECT_SOURCE_DIR}/data/changelog.Debian.in changelog.Debian)
install(FILES ${_generated}/velmora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_generated}/velmora.fa.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fa/man1
        RENAME velmora.1.gz)
install(FILES ${_generated}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)
# What lintian is told to leave alone, and why (the file's comments).
install(FILES ${PROJECT_SOURCE_DIR}/data/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velmora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora maintainers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "registration age and eligibility for special-needs school registration")
# The extended description, in lines of at most 80 columns (CPack indents each by one space
# and writes an empty line as " .").
set(CPACK_PACKAGE_DESCRIPTION [[
Velmora helps register children with special educational needs for school.
The clerk types a child's birth date in the Solar Hijri calendar; Velmora
shows the child's registration age on the first day of the school year and,
for every branch of the chosen educational level, whether the child may
register there, or by how many years, months and days the age falls short of
the branch's minimum or exceeds its maximum. The result can be copied, and
printed as a one-page sheet.

The built-in rules are those of the school year 1395-96; the rules of other
school years are read from the table files that the administration issues, in
/usr/share/velmora/rules/ or ~/.local/share/velmora/rules/ (see velmora(1)).
The window is in Persian and reads right to left; it is made to be used with
the keyboard alone and with a screen reader.]])
get_property(_qt_private_used GLOBAL PROPERTY VELMORA_QT_PRIVATE_USED)
if(_qt_private_used)
    string(APPEND CPACK_PACKAGE_DESCRIPTION "\n\n" [[
This build uses one private interface of Qt (its accessibility cache, so that
a screen reader's session does not grow), which Qt may change in any release.
The package therefore depends on the exact Qt build it was made with
(qt6-base-abi or qt6-base-private-abi) and must be rebuilt for every Qt update
of the distribution: until it is, apt holds that update back or removes it.]])
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Added by hand to the library dependencies (cmake/DebianDepends.cmake): Wine's Tahoma, which
# the program registers from /usr/share/wine/fonts at start, and Qt's Persian translation of
# its own texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
# The fallback when Tahoma is missing: Noto Sans Arabic UI.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-ui-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The library dependencies (libqt6svg6 among them: the icon is drawn by QSvgRenderer) come
# from dpkg-shlibdeps on the program and the print module, run by cmake/DebianDepends.cmake
# when cpack starts. CPack's own run (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) would also add
# maintainer scripts that call ldconfig, for any shared object under /usr/lib: the print
# module is one, in its private folder, which ldconfig never reads, and the program opens it
# by its path (Printing.h), so the package needs neither those scripts nor an ldconfig
# trigger.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
file(GENERATE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT
"set(VELMORA_PACKAGE_BINARIES \"$<TARGET_FILE:velmora>;$<TARGET_FILE:velmora_print>\")
set(VELMORA_SHLIBDEPS_DIR \"${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/shlibdeps\")
include(\"${PROJECT_SOURCE_DIR}/cmake/DebianDepends.cmake\")
")

include(CPack)
