// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms other than Windows: X11 and Wayland name a key's position by its keycode, the
// input event code plus 8.
#include "KeyPositions.h"

#include <QKeyEvent>

#include <array>

namespace {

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

} // namespace

int KeyPositions::usKeyAt(const QKeyEvent &event)
{
    const quint32 scanCode = event.nativeScanCode();
    if (scanCode < XkbOffset)
        return 0;
    for (const Position &position : UsKeys)
        if (position.code == scanCode - XkbOffset)
            return position.key;
    return 0;
}
