// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small tool button of a window's caption or tab row that draws its glyph itself (a few
// lines in the button text colour, GlyphShape.h) over the style's auto-raised panel.

#include "GlyphShape.h"

#include <QToolButton>

class QPainter;

class GlyphButton : public QToolButton
{
public:
    using Glyph = GlyphShape::Glyph;

    GlyphButton(QWidget *parent, Glyph glyph);

    Glyph glyph() const { return m_glyph; }

    // Paints the glyph of a button of that size, its top left corner at the painter's origin:
    // fills the outlines made at build time where there are some for that size
    // (hasOutlines), strokes the glyph's lines otherwise (GlyphShape.h).
    static void paintGlyph(QPainter &painter, Glyph glyph, QSize size, bool down,
                           const QColor &colour);
    static bool hasOutlines(Glyph glyph, QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_glyph;
};
