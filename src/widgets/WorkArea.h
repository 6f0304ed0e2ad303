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

/// The window's new top-left corner after its size, its place or the area changed: where it
/// is, moved as little as needed for the whole window to stand inside the area; on an axis
/// where the window is larger than the area, at the area's left or top edge (the top edge
/// and the caption band on the screen, the rest scrolled or cut below and to the right).
QPoint keepInWorkArea(const QRect &area, const QRect &window);

/// Whether the window's caption band (its top bandHeight pixels, at least its top row, across
/// the window or, for a window wider than the area, across the area's width from the window's
/// left edge) stands wholly inside the area, where it can be taken to move the window.
bool captionBandInWorkArea(const QRect &area, const QRect &window, int bandHeight);

} // namespace widgets
