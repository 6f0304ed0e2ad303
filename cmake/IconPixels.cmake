# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon drawn at build time into the pixels that svgIcon shows without parsing
# the SVG (src/widgets/SvgIcon.h): the large ribbon button's 32 px and the window icon's at the
# usual scales (100, 125, 150, 175 and 200 %). The first frame then needs no SVG parser; a
# size drawn here is the very render svgIcon makes from the SVG. The tool is
# resources/icon-renderer's, built here for this machine.
#
# Sets VELMORA_ICON_QRC, also as a global property for the tests (the resource file velmora.qrc:
# the SVG, and its pixels under its name with "-pixels", stored uncompressed), and the target
# velmora_icon_pixels that draws them.

add_executable(render_icon ${PROJECT_SOURCE_DIR}/resources/icon-renderer/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)

set(_pixel_sizes 32 40 48 56 64)
set(_out ${CMAKE_BINARY_DIR}/icon-pixels)
set(_pixel_files ${_out}/size)
string(CONCAT _qrc_files "    <file alias=\"velmora.svg\">${PROJECT_SOURCE_DIR}/resources/velmora.svg</file>\n"
               "    <file alias=\"velmora-pixels/size\">size</file>\n")
foreach(size IN LISTS _pixel_sizes)
    list(APPEND _pixel_files ${_out}/${size}x${size})
    string(APPEND _qrc_files "    <file alias=\"velmora-pixels/${size}x${size}\" "
                             "compression-algorithm=\"none\">${size}x${size}</file>\n")
endforeach()
# A sanitised build's tool would report Qt's allocations still held at its exit as leaks.
add_custom_command(
    OUTPUT ${_pixel_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:render_icon>
            --pixels ${PROJECT_SOURCE_DIR}/resources/velmora.svg ${_out} ${_pixel_sizes}
    DEPENDS render_icon ${PROJECT_SOURCE_DIR}/resources/velmora.svg
    COMMENT "Drawing velmora.svg into the pixels of its usual sizes")
add_custom_target(velmora_icon_pixels DEPENDS ${_pixel_files})

file(WRITE ${_out}/velmora.qrc.in
    "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/velmora\">\n"
    "${_qrc_files}  </qresource>\n</RCC>\n")
configure_file(${_out}/velmora.qrc.in ${_out}/velmora.qrc COPYONLY)
set_source_files_properties(${_out}/velmora.qrc PROPERTIES
    OBJECT_DEPENDS "${_pixel_files};${PROJECT_SOURCE_DIR}/resources/velmora.svg")
set(VELMORA_ICON_QRC ${_out}/velmora.qrc)
set_property(GLOBAL PROPERTY VELMORA_ICON_QRC ${VELMORA_ICON_QRC})
