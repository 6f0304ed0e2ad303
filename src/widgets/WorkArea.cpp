// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkArea.h"

#include <algorithm>

namespace widgets {

namespace {

/// The start on one axis of a stretch of this size moved as little as needed into the
/// area's stretch, or the area's start where it is larger.
int keepWithin(int start, int size, int areaStart, int areaSize)
{
    if (size >= areaSize)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaSize - size);
}

} // namespace

QPoint placeInWorkArea(const QRect &area, const QSize &size)
{
    QRect centred(QPoint(), size);
    centred.moveCenter(area.center());
    return {size.width() <= area.width() ? centred.left() : area.left(),
            size.height() <= area.height() ? centred.top() : area.top()};
}

QPoint keepInWorkArea(const QRect &area, const QRect &window)
{
    return {keepWithin(window.left(), window.width(), area.left(), area.width()),
            keepWithin(window.top(), window.height(), area.top(), area.height())};
}

bool captionBandInWorkArea(const QRect &area, const QRect &window, int bandHeight)
{
    const QRect band(window.topLeft(), QSize(std::min(window.width(), area.width()),
                                             std::min(bandHeight, window.height())));
    return area.contains(band);
}

} // namespace widgets
