// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms other than Windows: their window managers give every window their own menu,
// whatever its flags say, and the flags would only change what a frameless window declares.
#include "SystemMenu.h"

Qt::WindowFlags widgets::systemMenuFlags()
{
    return {};
}
