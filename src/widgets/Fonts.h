// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts that fontconfig does not know of.

#include <QString>
#include <QStringList>

namespace widgets {

/// Registers the font file if it exists; if that gives no family of this name and the system
/// has none either, text asked for in it is drawn in the first substitute the system has.
void addFont(const QString &file, const QString &family, const QStringList &substitutes);

} // namespace widgets
