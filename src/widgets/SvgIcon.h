// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons drawn from SVG files by QtSvg directly, without Qt's SVG icon-engine plugin: one
// parse per file, and each size rendered once at the device's pixel ratio, when it is first
// asked for; the plugin would render the window icon at several sizes before the first frame
// (the figures are in docs/performance.md). The sizes drawn at build time are shown from their
// pixels, and the file is parsed only when another size is first asked for: the first frame
// then needs no SVG parser, which costs start-up memory (cmake/IconPixels.cmake).

#include <QIcon>
#include <QString>

/// An icon drawn from the SVG at fileName (a file or a ":/" resource), parsed once and
/// rendered at each size and device pixel ratio it is asked for, keeping its aspect ratio.
/// The renders are kept, so every copy of the icon (a button's, the window's) shares them.
/// A missing or invalid file gives a null icon.
///
/// Where a folder named as the file without ".svg" and with "-pixels" holds the file "size"
/// (the SVG's own size, "<width>x<height>"), the file is taken as valid and parsed only for a
/// size that the folder has no pixels of; "<w>x<h>" there is the drawing at that size as the
/// SVG renders it, premultiplied ARGB32 words row after row (resources/icon-renderer,
/// SvgIcon_unix.cpp). Where there is no QtSvg (Windows), the icon is made of the PNGs drawn
/// from fileName at build time (SvgIcon_win.cpp).
QIcon svgIcon(const QString &fileName);
