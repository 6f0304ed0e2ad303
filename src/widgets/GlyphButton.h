// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small tool button of a window's caption or tab row that draws its glyph itself (a few
// lines in the button text colour) over the style's auto-raised panel.

#include <QToolButton>

class GlyphButton : public QToolButton
{
public:
    enum class Glyph
    {
        Help,
        Minimize,
        Close
    };

    GlyphButton(QWidget *parent, Glyph glyph);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_glyph;
};
