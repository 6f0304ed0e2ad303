// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons drawn from SVG files by QtSvg directly, without Qt's SVG icon-engine plugin: one
// parse per file, and each size rendered once at the device's pixel ratio. Against the
// plugin's QIcon, the window's icon and the Calculate picture save about 2.5 ms of the first
// frame (bench/startup, docs/performance.md).

#include <QIcon>
#include <QString>

/// An icon drawn from the SVG at fileName (a file or a ":/" resource), parsed once and
/// rendered at each size and device pixel ratio it is asked for, keeping its aspect ratio.
/// The renders are kept, so every copy of the icon (a button's, the window's) shares them.
/// A missing or invalid file gives a null icon.
QIcon svgIcon(const QString &fileName);
