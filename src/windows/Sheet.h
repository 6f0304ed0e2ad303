// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed result: what one sheet holds, taken from a calculation, and its painting on one
// page of a paged device (a printer, or a PDF writer).

#include <QColor>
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
    QString title;  // the record's name
    QString status; // the verdict's text
    QColor colour;  // the verdict's colour
    QString rule;   // the record's rule, one line per fact
};

/// A mode with the branches that accept the child.
struct SheetMode
{
    QString name;
    QStringList branches; // in table order
};

struct Sheet
{
    QString title;
    QString schoolYear;                   // as the ribbon shows it
    QString birthDate;                    // the date the calculation used
    QString age;                          // the age text
    QString mode;                         // the chosen mode's name
    std::vector<SheetRow> rows;           // the chosen mode's records, in table order
    std::vector<SheetMode> eligibleModes; // every mode with a branch that accepts the child
};

/// The sheet of a calculation with the mode at a row of the mode table chosen.
Sheet makeSheet(const TFm_Data &data, const Calculation &calculation, int modeRow);

/// A4 portrait with the sheet's margins, the page a sheet is laid out for.
QPageLayout sheetPage();

/// Paints the sheet on the device's current page, inside its margins, right to left and in
/// Tahoma. Where the text would not fit the page it is made smaller until it does, so a sheet
/// always takes one page. Returns false if the device could not be painted on.
bool paintSheet(const Sheet &sheet, QPagedPaintDevice &device);
