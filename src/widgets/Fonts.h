// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts that fontconfig does not know of.

#include <QString>
#include <QStringList>

namespace widgets {

/// Registers the font file if it exists; if that gives no family of this name and the system
/// has none either, text asked for in it is drawn in the first substitute the system has.
void addFont(const QString &file, const QString &family, const QStringList &substitutes);

#ifdef _WIN32
/// None: Windows has Tahoma among its own fonts.
inline constexpr char TahomaFile[] = "";
#else
/// Where Wine keeps Tahoma.
inline constexpr char TahomaFile[] = "/usr/share/wine/fonts/tahoma.ttf";
#endif

/// Tahoma, the windows' font: Wine's copy (fontconfig does not scan Wine's font folder), or
/// else a Persian-capable substitute. Only the regular face: the windows use no bold text (a
/// bold Tahoma, if ever asked for, is emboldened from it).
void addTahoma();

} // namespace widgets
