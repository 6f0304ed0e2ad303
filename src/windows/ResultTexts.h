// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result in words: the lines a screen reader hears after a calculation or a mode change,
// the mode items' tooltips, and the text and table copied to the clipboard. Built from the
// result, and from what the window shows (its captions, its shown rows).

#include "Calculation.h"
#include "Result.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace resulttext {

/// The text a row shows before any calculation.
inline const QString NoAgeYet = QStringLiteral("هنوز سنی وارد نشده است");

/// "<caption>: <age>", or that there is no age yet; while the fields show another date, the
/// caption names the date the age is of.
QString ageLine(const QString &caption, const Result &result);
/// How many of a mode's records accept the child: "<mode>: قادر به ثبت نام در 6 از 9
/// شاخه", or that none does.
QString verdictLine(const QString &mode, const ModeCount &count);
/// The age line, then the verdict line if there is one.
QString summary(const QString &ageLine, const QString &verdictLine);
/// A mode item's tooltip: the count of its records that accept the child, and its key on the
/// line below.
QString modeTooltip(const ModeCount &count, const QString &key);

/// What the window shows, for the clipboard: the birth date calculated (once there is one),
/// then the given lines, then one "title: status" line per shown record.
QString copyText(const Result &result, const QStringList &heading,
                 const std::vector<int> &shownRecords);
/// The same as an HTML table, for a spreadsheet or a word processor to take as columns: a row
/// for the birth date and each heading line (a line "label: value" as two cells, another as
/// one across both), a row naming the columns, then one row per shown record, its title and
/// its status.
QString copyHtml(const Result &result, const QStringList &heading,
                 const std::vector<int> &shownRecords);

} // namespace resulttext
