// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>

GlyphButton::GlyphButton(QWidget *parent, Glyph glyph) : QToolButton(parent), m_glyph(glyph)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    // The style draws the (auto-raised) panel as for an icon-less button; the glyph goes
    // on top, in the button text colour, centred in a square of half the button's size.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.icon = QIcon();
    option.text.clear();
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const int side = std::max(6, std::min(width(), height()) / 2) & ~1;
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(rect()).center());
    if (isDown())
        box.translate(1, 1);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (m_glyph) {
    case Glyph::Close:
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        break;
    case Glyph::Minimize:
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        break;
    case Glyph::Help: {
        // A question mark: a hook of an arc and a short stem, and the dot below.
        const qreal r = side / 4.0;
        const QPointF top(box.center().x(), box.top() + r);
        QPainterPath hook;
        hook.arcMoveTo(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 160);
        hook.arcTo(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 160, -250);
        hook.lineTo(top.x(), box.bottom() - 2.2);
        painter.drawPath(hook);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(top.x(), box.bottom()), 1.0, 1.0);
        break;
    }
    }
}
