// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's window menu for a frameless, fixed-size top-level window, where the platform
// has one. On Windows every program's window has it (Alt+Space: move, minimise, close), and
// the system keeps it only for a window that asks for it: a frameless one asks for nothing.
// SystemMenu_win.cpp holds Windows' part, SystemMenu_unix.cpp the other platforms'; CMake chooses.

#include <Qt>

namespace widgets {

/// The window flags that give such a window the system's menu, to be added to its own when it
/// is made: on Windows the menu, minimising (also from the taskbar) and closing, with moving
/// and without sizing or maximising; elsewhere none, as the window manager has its own.
Qt::WindowFlags systemMenuFlags();

} // namespace widgets
