// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphButton.h"

#include "GlyphOutlines.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>
#include <iterator>

namespace {

// The path of an outline made at build time, element for element.
QPainterPath outlinePath(const GlyphShape::Outline &outline)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const double *xy = outline.xy;
    for (int e = 0; e < outline.elementCount; ++e, xy += 2) {
        switch (QPainterPath::ElementType(outline.types[e])) {
        case QPainterPath::MoveToElement:
            path.moveTo(xy[0], xy[1]);
            break;
        case QPainterPath::LineToElement:
            path.lineTo(xy[0], xy[1]);
            break;
        case QPainterPath::CurveToElement:
            path.cubicTo(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]);
            xy += 4;
            e += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return path;
}

} // namespace

GlyphButton::GlyphButton(QWidget *parent, Glyph glyph) : QToolButton(parent), m_glyph(glyph)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    // The style draws the (auto-raised) panel as for an icon-less button; the glyph goes
    // on top, in the button text colour.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.icon = QIcon();
    option.text.clear();
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QColor colour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    paintGlyph(painter, m_glyph, size(), isDown(), colour);
}

bool GlyphButton::hasOutlines(Glyph glyph, QSize size)
{
    return std::any_of(std::begin(GlyphOutlines::all), std::end(GlyphOutlines::all),
                       [&](const GlyphShape::Outline &outline) {
                           return outline.glyph == glyph && outline.width == size.width() &&
                                  outline.height == size.height();
                       });
}

void GlyphButton::paintGlyph(QPainter &painter, Glyph glyph, QSize size, bool down,
                             const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The outlines made at build time for this size are filled as the stroker fills the
    // outlines it makes; another size has its lines stroked.
    bool filled = false;
    for (const GlyphShape::Outline &outline : GlyphOutlines::all) {
        if (outline.glyph == glyph && outline.width == size.width() &&
            outline.height == size.height() && outline.down == down) {
            painter.fillPath(outlinePath(outline), colour);
            filled = true;
        }
    }
    if (!filled)
        GlyphShape::strokeLines(painter, glyph, size, down, colour);
    GlyphShape::fillDot(painter, glyph, size, down, colour);
    painter.restore();
}
