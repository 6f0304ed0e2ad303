// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result in words: the lines a screen reader hears after a calculation or a mode change,
// the mode items' tooltips, and the text and table copied to the clipboard. Built from the
// result alone: its heading, the records it shows, their verdicts.

#include "Calculation.h"
#include "Result.h"

#include <QString>

namespace resulttext {

/// Between the parts of a list in the result's texts: the parts of one announcement, the
/// records named on the sheet.
inline const QString ListSeparator = QStringLiteral("، ");

/// How many of a mode's records accept the child: "<mode>: قادر به ثبت نام در 6 از 9
/// شاخه", or that none does.
QString verdictLine(const QString &mode, const ModeCount &count);
/// The age line, then the verdict line if there is one.
QString summary(const QString &ageLine, const QString &verdictLine);
/// A mode item's tooltip: the count of its records that accept the child, and its key on the
/// line below.
QString modeTooltip(const ModeCount &count, const QString &key);

/// What the window shows, for the clipboard: the heading (the birth date once there is a
/// calculation, the school year, the table, the age, the mode), one line each, then one
/// "title: status" line per record shown.
QString copyText(const Result &result);
/// The same as an HTML table, for a spreadsheet or a word processor to take as columns: a row
/// per heading line (its label and its value as two cells, a caption as one across both), a
/// row naming the columns, then one row per record shown, its title and its status.
QString copyHtml(const Result &result);

} // namespace resulttext
