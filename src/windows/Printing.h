// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing through Qt's print dialog. The dialog and the printer come from Qt Print Support,
// which the program does not link: binding that library's symbols at every start would cost
// the first frame more than printing is worth there (docs/performance.md). The dialog lives in
// a small module of its own (PrintDialog.cpp), loaded the first time the user prints; the
// sheet is painted on the chosen printer through QtGui's QPagedPaintDevice.

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

/// Paints on the printer the dialog set up; returns whether it did.
using PaintOnPrinter = std::function<bool(QPagedPaintDevice &)>;

/// The module's one entry: opens the print dialog over the parent with the page proposed, and
/// paints once the user accepts. Returns whether something was printed.
using PrintDialogEntry = bool (*)(QWidget *parent, const QString &documentName,
                                  const QPageLayout &page, const PaintOnPrinter &paint);
inline constexpr char PrintDialogEntryName[] = "velmoraPrintDialog";

/// Loads the print module on first use and runs its entry. A module that cannot be loaded is
/// an installation fault: it throws, and the application shows the message.
bool printWithDialog(QWidget *parent, const QString &documentName, const QPageLayout &page,
                     const PaintOnPrinter &paint);
