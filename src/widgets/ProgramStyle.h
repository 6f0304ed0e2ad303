// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's style: the platform's own, with two changes a right-to-left program needs.
// A menu item's text is laid out in its menu's direction (a painter lays text out left to
// right unless told otherwise, which put the ellipsis of a Persian "…" item at its start),
// and a tooltip's text keeps some room from its border.

#include <QProxyStyle>

class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// Room between a tooltip's border and its text, besides the pixel Qt adds.
    static constexpr int ToolTipPadding = 4;

    /// Over the given style, or the platform's where none is given; takes the style.
    explicit ProgramStyle(QStyle *base = nullptr);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
