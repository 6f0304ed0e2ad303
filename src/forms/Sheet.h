// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed result: what one sheet holds, taken from the result the window shows, and the
// file a sheet is offered to be printed to. Its painting is SheetPainter's.

#include "ResultHeading.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Result;
struct Calculation;

/// One record of the mode shown, as its row shows it.
struct SheetRow
{
    QString title;         // the record's name
    QString status;        // the verdict's text
    QColor colour;         // the verdict's colour
    QString rule;          // the record's rule, one line per fact
    bool accepted = false; // whether the record accepts the child: marked ✓, else ✗
};

/// A mode with the records that accept the child.
struct SheetMode
{
    QString name;
    QStringList records; // in table order
};

struct Sheet
{
    QString title;                        // the sheet's heading, Persian
    QString program;                      // the program's name, small beside the day
    ResultHeading heading;                // the result's: school year, table, date, age, mode
    QString printedOn;                    // the day of printing, Solar Hijri, "1405/09/30"
    std::vector<SheetRow> rows;           // the records shown, in table order
    std::vector<SheetMode> eligibleModes; // every mode with a record that accepts the child
};

/// The sheet of the result as the window shows it (its heading, the records it shows),
/// printed on the given day; none before a calculation and a mode chosen.
std::optional<Sheet> makeSheet(const Result &result, const QDate &printedOn = QDate::currentDate());

/// A day as the sheet has it: Solar Hijri, "1405/09/30", from Qt's Jalali calendar.
QString solarHijri(const QDate &day);

/// The file a sheet is offered to be printed to: "Velmora-1390-05-20-1395-96.pdf" for that
/// birth date and school year, in the user's documents folder (or home, without one).
QString sheetFileName(const Calculation &calculation);
