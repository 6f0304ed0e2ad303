// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramStyle.h"

#include <QPainter>
#include <QStyleOption>

// Hands drawing and metrics on to the base style, stepping in only for menu items and one tooltip
// metric.
ProgramStyle::ProgramStyle(QStyle *base) : QProxyStyle(base) {}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    if (element != CE_MenuItem || !option || !painter) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The layout direction is painter state that would outlast this call, so it is saved and
    // restored around the item; otherwise later drawing with this painter would inherit it.
    painter->save();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                              const QWidget *widget) const
{
    // A tooltip's label takes this as the room inside its border (with one pixel more).
    if (metric == PM_ToolTipLabelFrameWidth)
        return ToolTipPadding;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
