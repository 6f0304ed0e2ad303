// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Remembers the advance of the last text measured in a font. Shaping a Persian text costs
// about as much as painting it, and layouts ask a widget for the same width many times
// (a ribbon group asks every item on each layout request, resize and show).

#include <QFont>
#include <QString>

class TextWidth
{
public:
    /// The horizontal advance of text in font; measured again only when the text, the font
    /// or the set of available fonts changed.
    int of(const QFont &font, const QString &text) const;

private:
    mutable QString m_text;
    mutable QFont m_font;
    mutable int m_width = -1;
    mutable unsigned m_fontGeneration = 0;
};
