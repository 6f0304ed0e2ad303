// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tahoma, the windows' font, and where it comes from: on Linux Wine's copy, registered with
// fontconfig (by FontPreload, on its thread) or else with Qt; failing both, a Persian-capable
// substitute. Windows has Tahoma among its own fonts.

#include <QFont>

namespace widgets {

/// The font's family name.
inline constexpr char TahomaFamily[] = "Tahoma";

#ifdef Q_OS_WIN
/// None: Windows has Tahoma among its own fonts.
inline constexpr char TahomaFile[] = "";
#else
/// Where Wine keeps Tahoma (fontconfig does not scan Wine's font folder).
inline constexpr char TahomaFile[] = "/usr/share/wine/fonts/tahoma.ttf";

/// Registers Wine's Tahoma with fontconfig, which reads the file's names and coverage; returns
/// whether fontconfig's application fonts then hold Tahoma. Uses fontconfig alone, so it may run
/// before the application object exists and on a thread of its own. Qt's font database, read for
/// the first time after that, lists Tahoma with the system's fonts (Fonts_unix.cpp).
bool addTahomaToFontconfig();
#endif

/// Makes Tahoma known to Qt where fontconfig does not have it: Wine's copy, registered with
/// Qt's font database, or else a Persian-capable substitute. Only the regular face: the windows
/// use no bold text (a bold Tahoma, if ever asked for, is emboldened from it).
void addTahoma();

/// The windows' font, Tahoma 8 pt, which the application gives everything without a font of its
/// own.
QFont windowFont();

} // namespace widgets
