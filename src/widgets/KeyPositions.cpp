// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyPositions.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

/// Whether the key is one a shortcut of a Latin layout names: a printable character of
/// Latin-1 or a function key. Other layouts' letters are characters beyond Latin-1, or no
/// key Qt knows.
bool isLatinOrFunctionKey(int key)
{
    return (key > 0 && key < 0x100) || (key >= Qt::Key_Escape && key != Qt::Key_unknown);
}

} // namespace

KeyPositions::KeyPositions(QObject *parent) : QObject(parent) {}

void KeyPositions::install()
{
    static QPointer<KeyPositions> filter;
    QCoreApplication *application = QCoreApplication::instance();
    if (filter || !application)
        return;
    filter = new KeyPositions(application);
    application->installEventFilter(filter);
}

bool KeyPositions::eventFilter(QObject *watched, QEvent *event)
{
    // A key press reaches the filter twice: for the window, then for the widget with the
    // focus, after the shortcuts were tried with the layout's key. The widget's is sent
    // again, with the US key and no native codes, so Qt matches it by its key alone: sent
    // (not posted), it tries the shortcuts first, as a typed key does, and else reaches the
    // widget as that key.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *press = static_cast<QKeyEvent *>(event);
    if (!(press->modifiers() & Qt::ControlModifier) || isLatinOrFunctionKey(press->key()))
        return false;
    const int key = usKeyAt(*press);
    if (key == 0)
        return false;
    QKeyEvent positional(QEvent::KeyPress, key, press->modifiers(), QString(),
                         press->isAutoRepeat(), press->count());
    QCoreApplication::sendEvent(watched, &positional);
    press->accept();
    return true;
}
