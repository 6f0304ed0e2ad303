// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame a widget of the layer draws inside its edges while it has the keyboard focus.
// Styles draw their own focus frame only after a Tab or a click; these widgets take the focus
// from keys of the window's, so they draw it themselves, the same whichever way it came.

#include <QPainter>
#include <QWidget>

namespace widgets {

inline void paintFocusFrame(QPainter &painter, const QWidget *widget)
{
    QPen pen(widget->palette().color(QPalette::Highlight));
    pen.setWidth(1);
    pen.setStyle(Qt::DotLine);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(widget->rect().adjusted(1, 1, -2, -2));
    painter.restore();
}

} // namespace widgets
