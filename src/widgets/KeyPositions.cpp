// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyPositions.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <array>

namespace {

/// Whether the key is one a shortcut of a Latin layout names: a printable character of
/// Latin-1 or a function key. Other layouts' letters are characters beyond Latin-1, or no
/// key Qt knows.
bool isLatinOrFunctionKey(int key)
{
    return (key > 0 && key < 0x100) || (key >= Qt::Key_Escape && key != Qt::Key_unknown);
}

#ifndef Q_OS_WIN
// Linux's input event codes (as evdev, libinput and xkb's evdev keycodes less 8 have them)
// of the number row and the three letter rows, with the US layout's key at each.
struct Position
{
    quint32 code;
    int key;
};
constexpr std::array<Position, 36> UsKeys{{
    {2, Qt::Key_1},  {3, Qt::Key_2},  {4, Qt::Key_3},  {5, Qt::Key_4},  {6, Qt::Key_5},
    {7, Qt::Key_6},  {8, Qt::Key_7},  {9, Qt::Key_8},  {10, Qt::Key_9}, {11, Qt::Key_0},
    {16, Qt::Key_Q}, {17, Qt::Key_W}, {18, Qt::Key_E}, {19, Qt::Key_R}, {20, Qt::Key_T},
    {21, Qt::Key_Y}, {22, Qt::Key_U}, {23, Qt::Key_I}, {24, Qt::Key_O}, {25, Qt::Key_P},
    {30, Qt::Key_A}, {31, Qt::Key_S}, {32, Qt::Key_D}, {33, Qt::Key_F}, {34, Qt::Key_G},
    {35, Qt::Key_H}, {36, Qt::Key_J}, {37, Qt::Key_K}, {38, Qt::Key_L}, {44, Qt::Key_Z},
    {45, Qt::Key_X}, {46, Qt::Key_C}, {47, Qt::Key_V}, {48, Qt::Key_B}, {49, Qt::Key_N},
    {50, Qt::Key_M},
}};
// X11's and Wayland's keycodes are the input event codes plus 8.
constexpr quint32 XkbOffset = 8;
#endif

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

int KeyPositions::usKeyAt(const QKeyEvent &event)
{
#ifdef Q_OS_WIN
    // Windows names letter and digit keys by their position on a US keyboard under a
    // non-Latin layout: VK_A is 'A', VK_0 is '0'.
    const quint32 virtualKey = event.nativeVirtualKey();
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return int(virtualKey);
    return 0;
#else
    const quint32 scanCode = event.nativeScanCode();
    if (scanCode < XkbOffset)
        return 0;
    for (const Position &position : UsKeys)
        if (position.code == scanCode - XkbOffset)
            return position.key;
    return 0;
#endif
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
