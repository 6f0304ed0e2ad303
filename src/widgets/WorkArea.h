// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a fixed-size top-level window goes in its screen's work area (the screen less its
// panels), so that its top edge, and a frameless window's caption band with it, is always
// on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace widgets {

/// The top-left corner for a window of this size: centred on each axis where it fits, and at
/// the area's left or top edge where it does not.
QPoint placeInWorkArea(const QRect &area, const QSize &size);

/// The window's new top-left corner after its size changed: where it is, moved up just
/// enough for its bottom to stay inside the area, but never above the area's top.
QPoint keepInWorkArea(const QRect &area, const QRect &window);

} // namespace widgets
