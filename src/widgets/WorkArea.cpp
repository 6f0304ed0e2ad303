// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkArea.h"

#include <algorithm>

namespace widgets {

QPoint placeInWorkArea(const QRect &area, const QSize &size)
{
    QRect centred(QPoint(), size);
    centred.moveCenter(area.center());
    return {size.width() <= area.width() ? centred.left() : area.left(),
            size.height() <= area.height() ? centred.top() : area.top()};
}

QPoint keepInWorkArea(const QRect &area, const QRect &window)
{
    const int overBottom = window.bottom() - area.bottom();
    // With an area from 0 to 767, a window from 300 to 800 is 33 too low and moves up to 267; one
    // from 100 to 900 would land at -33, so it stops at 0.
    const int top = overBottom > 0 ? std::max(area.top(), window.top() - overBottom) : window.top();
    return {window.left(), top};
}

} // namespace widgets
