# SPDX-License-Identifier: GPL-3.0-or-later
# Installation of the desktop integration files, the copyright file and the Debian package
# (cpack -G DEB).
# The program itself is installed by src/CMakeLists.txt.

include(GNUInstallDirs)

# AppStream wants the installed metainfo file named after the component id.
set(VELMORA_APPSTREAM_ID org.velmora.Velmora)

install(FILES ${PROJECT_SOURCE_DIR}/data/velmora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The same drawing is compiled into the program (resources/velmora.qrc) for its window icon.
install(FILES ${PROJECT_SOURCE_DIR}/resources/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/velmora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${VELMORA_APPSTREAM_ID}.metainfo.xml)
# Every Debian package carries a copyright file in its documentation folder; ours is
# machine-readable (DEP-5): all files GPL-3.0-or-later, as the metainfo's project_license.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

set(VELMORA_PACKAGE_MAINTAINER "Velmora maintainers <maintainers@velmora.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora maintainers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "registration age and eligibility for special-needs school registration")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora helps register children with special educational needs for school. The operator \
types a child's birth date in the Solar Hijri calendar; Velmora shows the child's registration \
age on the first day of the school year and, for every branch of the chosen educational level, \
whether the child may register there. The window is in Persian, right to left.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies (libqt6svg6 among them: the icon is drawn by QSvgRenderer) come from
# dpkg-shlibdeps on the binary. Added by hand: Wine's Tahoma, which the program registers
# from /usr/share/wine/fonts at start, and Qt's Persian translation of its own texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
# The fallback when Tahoma is missing: Noto Sans Arabic UI.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-ui-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
