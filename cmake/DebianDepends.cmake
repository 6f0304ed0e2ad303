# SPDX-License-Identifier: GPL-3.0-or-later
# Included by cpack for each generator (CPACK_PROJECT_CONFIG_FILE, written by Packaging.cmake
# with VELMORA_PACKAGE_BINARIES and VELMORA_SHLIBDEPS_DIR): for the Debian package, appends
# the library dependencies of the program and the print module, as dpkg-shlibdeps finds them,
# to the hand-written ones.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
foreach(_binary IN LISTS VELMORA_PACKAGE_BINARIES)
    if(NOT EXISTS ${_binary})
        message(FATAL_ERROR "${_binary} is not built: build the project before cpack")
    endif()
endforeach()
find_program(VELMORA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT VELMORA_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing (Debian: dpkg-dev)")
endif()
# dpkg-shlibdeps runs in a source package's folder: an empty debian/control is enough.
file(REMOVE_RECURSE ${VELMORA_SHLIBDEPS_DIR})
file(WRITE ${VELMORA_SHLIBDEPS_DIR}/debian/control "")
# --ignore-missing-info: a library that no package installed (a Qt built by hand) is left
# out, not an error.
execute_process(COMMAND env LC_ALL=C ${VELMORA_DPKG_SHLIBDEPS} --ignore-missing-info -O
                        ${VELMORA_PACKAGE_BINARIES}
                WORKING_DIRECTORY ${VELMORA_SHLIBDEPS_DIR}
                OUTPUT_VARIABLE _shlibdeps ERROR_VARIABLE _shlibdeps_errors
                RESULT_VARIABLE _shlibdeps_result OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _shlibdeps_result EQUAL 0 OR NOT _shlibdeps MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps failed:\n${_shlibdeps}\n${_shlibdeps_errors}")
endif()
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ")
endif()
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
