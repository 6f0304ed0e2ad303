// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the widget tests.

#include "Fonts.h"

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTestEvent>
#include <QWheelEvent>
#include <QWidget>

namespace widgettest {

/// Tahoma as the program registers it (Wine's copy, or a Persian-capable substitute), for
/// Persian text metrics.
inline void registerTahoma()
{
    widgets::addTahoma();
}

/// Turns the mouse wheel over a widget as the platform would: the event is spontaneous, so
/// QApplication passes it on to the parents while it is ignored (a synthetic one would not
/// propagate). angleY > 0 turns the wheel away from the user ("up"); angleX is a tilt wheel;
/// pixels is what a touchpad gives besides the angle.
inline void turnWheel(QWidget *widget, QPoint pos, int angleY, int angleX = 0, QPoint pixels = {})
{
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), pixels,
                      QPoint(angleX, angleY), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

inline void turnWheel(QWidget *widget, int angleY)
{
    turnWheel(widget, widget->rect().center(), angleY);
}

/// A key click with a given text, for characters QTest cannot type from Latin-1 (Persian
/// digits, a locale's decimal separator).
class KeyTextClick : public QTestEvent
{
public:
    KeyTextClick(Qt::Key key, QString text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        : m_key(key), m_text(std::move(text)), m_modifiers(modifiers)
    {
    }
    void simulate(QWidget *widget) override
    {
        QTest::sendKeyEvent(QTest::Click, widget, m_key, m_text, m_modifiers);
    }
    QTestEvent *clone() const override { return new KeyTextClick(*this); }

private:
    Qt::Key m_key;
    QString m_text;
    Qt::KeyboardModifiers m_modifiers;
};

/// A key click of a character that has a Qt::Key of its own code (letters, digits, U+06F1 …).
inline QTestEvent *typeChar(QChar c)
{
    return new KeyTextClick(Qt::Key(c.toUpper().unicode()), QString(c));
}

} // namespace widgettest
