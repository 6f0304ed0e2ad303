// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's painting on one page of a paged device (a printer, or a PDF writer).

#include <QPageLayout>

class QPagedPaintDevice;
struct Sheet;

/// A4 portrait with the sheet's margins, the page a sheet is laid out for.
QPageLayout sheetPage();

/// Paints the sheet on the device's current page, inside its margins, right to left and in
/// Tahoma. Each row's verdict is marked by a drawn tick or cross beside its colour, so that a
/// grey printer keeps the two apart. Where the text would not fit the page it is made smaller
/// until it does, so a sheet always takes one page (the longest mode fits at full size).
/// Returns false if the device could not be painted on.
bool paintSheet(const Sheet &sheet, QPagedPaintDevice &device);
