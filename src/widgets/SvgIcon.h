// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons drawn from SVG files by QtSvg directly, without Qt's SVG icon-engine plugin: one
// parse per file, and each size rendered once at the device's pixel ratio, when it is first
// asked for; the plugin would render the window icon at several sizes before the first frame
// (the figures are in docs/performance.md).

#include <QIcon>
#include <QString>

/// An icon drawn from the SVG at fileName (a file or a ":/" resource), parsed once and
/// rendered at each size and device pixel ratio it is asked for, keeping its aspect ratio.
/// The renders are kept, so every copy of the icon (a button's, the window's) shares them.
/// A missing or invalid file gives a null icon. Where there is no QtSvg (Windows), the icon is
/// made of the PNGs drawn from fileName at build time (SvgIcon_win.cpp; SvgIcon_unix.cpp draws
/// the SVG).
QIcon svgIcon(const QString &fileName);
