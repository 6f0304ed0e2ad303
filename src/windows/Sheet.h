// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed result: what one sheet holds, taken from a calculation, and its painting on one
// page of a paged device (a printer, or a PDF writer).

#include <QColor>
#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class TFm_Data;
struct Calculation;

/// One record of the chosen mode, as its row shows it.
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
    QString schoolYear;                   // as the ribbon shows it
    QString table;                        // the rules' table: built in, or a file and its digest
    QString birthDate;                    // the date the calculation used
    QString age;                          // the age text
    QString printedOn;                    // the day of printing, Solar Hijri, "1405/09/30"
    QString mode;                         // the chosen mode's name
    std::vector<SheetRow> rows;           // the chosen mode's records, in table order
    std::vector<SheetMode> eligibleModes; // every mode with a record that accepts the child
};

/// The school year as the ribbon and the sheet show it: "سال تحصیلی 96 - 1395".
QString schoolYearCaption(int schoolYear);

/// The sheet of a calculation with the mode at a row of the mode table chosen, printed on
/// the given day.
Sheet makeSheet(const TFm_Data &data, const Calculation &calculation, int modeRow,
                const QDate &printedOn = QDate::currentDate());

/// A day as the sheet has it: Solar Hijri, "1405/09/30", from Qt's Jalali calendar.
QString solarHijri(const QDate &day);

/// The file a sheet is offered to be printed to: "Velmora-1390-05-20-1395-96.pdf" for that
/// birth date and school year, in the user's documents folder (or home, without one).
QString sheetFileName(const Calculation &calculation);

/// A4 portrait with the sheet's margins, the page a sheet is laid out for.
QPageLayout sheetPage();

/// Paints the sheet on the device's current page, inside its margins, right to left and in
/// Tahoma. Each row's verdict is marked by a drawn tick or cross beside its colour, so that a
/// grey printer keeps the two apart. Where the text would not fit the page it is made smaller
/// until it does, so a sheet always takes one page (the longest mode fits at full size).
/// Returns false if the device could not be painted on.
bool paintSheet(const Sheet &sheet, QPagedPaintDevice &device);
