// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the system's menu belongs to a window with the WS_SYSMENU style, which Qt gives a
// frameless window only when it asks for the menu (or for a minimise button). Qt's windows
// platform then opens the menu on Alt+Space itself, at the window's corner, and enables its
// items by the same flags: Minimise by the minimise button's hint, Size not for a fixed-size
// window, Maximise not without the maximise button's hint, Move and Close always. The window
// has no frame, so none of these flags draws anything.
#include "SystemMenu.h"

Qt::WindowFlags widgets::systemMenuFlags()
{
    return Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}
