// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextWidth.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>

namespace {

unsigned generation = 1;
QPointer<QGuiApplication> watchedApplication; // the application whose signal counts

/// Counts the changes of the font database: adding or removing an application font can
/// make the same QFont resolve to another face, with other advances.
unsigned fontGeneration()
{
    if (qGuiApp && qGuiApp != watchedApplication) {
        watchedApplication = qGuiApp;
        ++generation;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { ++generation; });
    }
    return generation;
}

} // namespace

int TextWidth::of(const QFont &font, const QString &text) const
{
    const unsigned current = fontGeneration();
    if (m_width < 0 || current != m_fontGeneration || text != m_text || font != m_font) {
        m_width = QFontMetrics(font).horizontalAdvance(text);
        m_text = text;
        m_font = font;
        m_fontGeneration = current;
    }
    return m_width;
}
