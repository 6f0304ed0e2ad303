// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The glyphs that GlyphButton draws, as the centre lines of a pen 1.6 px wide with round caps
// and joins, in a square of half the button's size: a question mark (a hook of an arc and a
// short stem, and a dot below), a minimise bar, a close cross. Qt's stroker turns such a line
// into its outline at each paint, with libm's hypot, atan2 and sincos; the outlines of the
// buttons' usual sizes are made at build time instead (glyph_outlines, GlyphOutlines.h) and only
// filled, which gives the same pixels as the stroked lines at any scale.
//
// Standard Qt GUI types only: the build tool that makes the outlines includes this too.

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSize>

#include <algorithm>

namespace GlyphShape {

enum class Glyph
{
    Help,
    Minimize,
    Close
};

inline QPen pen(const QColor &colour)
{
    return QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The square of the glyph of a button of that size, moved one pixel right and down while the
// button is pressed.
inline QRectF box(QSize size, bool down)
{
    const int side = std::max(6, std::min(size.width(), size.height()) / 2) & ~1;
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(QPointF(0, 0), QSizeF(size)).center());
    if (down)
        box.translate(1, 1);
    return box;
}

// The glyph's lines, stroked one after another, each on its own (where two cross, both cover
// the pixel).
inline QList<QPainterPath> lines(Glyph glyph, QSize size, bool down)
{
    const QRectF square = box(size, down);
    const auto line = [](QPointF from, QPointF to) {
        QPainterPath path(from);
        path.lineTo(to);
        return path;
    };
    switch (glyph) {
    case Glyph::Close:
        return {line(square.topLeft(), square.bottomRight()),
                line(square.topRight(), square.bottomLeft())};
    case Glyph::Minimize:
        return {line(square.bottomLeft(), square.bottomRight())};
    case Glyph::Help: {
        const qreal r = square.width() / 4.0;
        const QPointF top(square.center().x(), square.top() + r);
        const QRectF circle(top.x() - r, top.y() - r, 2 * r, 2 * r);
        QPainterPath hook;
        hook.arcMoveTo(circle, 160);
        hook.arcTo(circle, 160, -250);
        hook.lineTo(top.x(), square.bottom() - 2.2);
        return {hook};
    }
    }
    return {};
}

// The question mark's dot, filled with the pen's colour after the lines.
inline QRectF helpDot(QSize size, bool down)
{
    const QRectF square = box(size, down);
    return QRectF(square.center().x() - 1.0, square.bottom() - 1.0, 2.0, 2.0);
}

// The glyph's lines stroked with the pen: how a button of a size without outlines draws them,
// and the drawing the outlines stand for.
inline void strokeLines(QPainter &painter, Glyph glyph, QSize size, bool down, const QColor &colour)
{
    painter.setPen(pen(colour));
    for (const QPainterPath &line : lines(glyph, size, down))
        painter.drawPath(line);
}

// The question mark's dot, after its lines; the other glyphs have none.
inline void fillDot(QPainter &painter, Glyph glyph, QSize size, bool down, const QColor &colour)
{
    if (glyph != Glyph::Help)
        return;
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(helpDot(size, down));
}

// An outline made at build time: the pen's outline of one stroke of a glyph at one button
// size, as the elements of a path (QPainterPath::ElementType, and x and y each).
struct Outline
{
    Glyph glyph;
    int width;
    int height;
    bool down;
    int elementCount;
    const unsigned char *types;
    const double *xy;
};

} // namespace GlyphShape
