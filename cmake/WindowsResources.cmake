# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's pictures and program resources. There is no QtSvg for Windows here, so
# velmora.svg is drawn at build time by a tool built for the build machine with its own Qt
# (resources/icon-renderer), into PNGs at the sizes Windows asks for at its usual scales
# (100, 125, 150, 175 and 200 %, and the 256 px of large views), and into velmora.ico.
#
# Sets VELMORA_ICON_QRC (the PNGs as the resource file velmora.qrc, under the SVG's name
# with "-png", which svgIcon reads) and VELMORA_PROGRAM_RC (the program's icon, manifest and version).

include(ExternalProject)
set(VELMORA_HOST_CXX_COMPILER c++ CACHE STRING "C++ compiler for the build machine's tools")
set(_renderer_dir ${CMAKE_BINARY_DIR}/icon-renderer)
# Configured for the build machine: no toolchain file, the host's compilers and Qt.
ExternalProject_Add(icon_renderer
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/resources/icon-renderer
    BINARY_DIR ${_renderer_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${VELMORA_HOST_CXX_COMPILER}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${_renderer_dir}/render_icon ${_renderer_dir}/glyph_outlines)
# Its other tool, the glyph buttons' outlines (src/widgets/CMakeLists.txt).
set(VELMORA_HOST_TOOLS_DIR ${_renderer_dir})

# The window icon at 16, 20, 24 and 32 px, the large ribbon button (32 px logical) at 32, 40,
# 48, 56 and 64, the taskbar's 24 to 48; Explorer's large views 256.
set(_png_sizes 16 20 24 32 40 48 56 64 256)
set(_ico_sizes 16 20 24 32 40 48 64 256)
set(_out ${CMAKE_BINARY_DIR}/icon)
set(_pngs)
set(_qrc_files)
foreach(size IN LISTS _png_sizes)
    list(APPEND _pngs ${_out}/${size}.png)
    string(APPEND _qrc_files "    <file alias=\"velmora-png/${size}.png\">${size}.png</file>\n")
endforeach()
add_custom_command(
    OUTPUT ${_pngs} ${_out}/velmora.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}
    COMMAND ${_renderer_dir}/render_icon ${PROJECT_SOURCE_DIR}/resources/velmora.svg ${_out}
            ${_ico_sizes} -- ${_png_sizes}
    DEPENDS icon_renderer ${PROJECT_SOURCE_DIR}/resources/velmora.svg
    COMMENT "Drawing velmora.svg into PNGs and velmora.ico")
add_custom_target(velmora_icon_pictures DEPENDS ${_pngs} ${_out}/velmora.ico)

file(WRITE ${_out}/velmora.qrc.in
    "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/velmora\">\n"
    "${_qrc_files}  </qresource>\n</RCC>\n")
configure_file(${_out}/velmora.qrc.in ${_out}/velmora.qrc COPYONLY)
set_source_files_properties(${_out}/velmora.qrc PROPERTIES OBJECT_DEPENDS "${_pngs}")
set(VELMORA_ICON_QRC ${_out}/velmora.qrc)

# The program's icon (Explorer, the taskbar before the window shows), its manifest and its
# version resource. Windows writes a version as four numbers: the project's three and a 0.
set(VELMORA_FILE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," VELMORA_FILE_VERSION_COMMAS ${VELMORA_FILE_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/resources/velmora.rc.in ${_out}/velmora.rc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/velmora.manifest ${_out}/velmora.manifest @ONLY)
set_source_files_properties(${_out}/velmora.rc PROPERTIES
    OBJECT_DEPENDS "${_out}/velmora.ico;${_out}/velmora.manifest")
set(VELMORA_PROGRAM_RC ${_out}/velmora.rc)
