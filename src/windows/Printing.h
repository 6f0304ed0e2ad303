// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing through Qt's print dialog. The dialog and the printer come from Qt Print Support,
// which the program does not link: binding that library's symbols at every start would cost
// the first frame more than printing is worth there (docs/performance.md). The dialog lives in
// a small module of its own (PrintDialog.cpp), loaded the first time the user prints; the
// sheet is painted on the chosen printer through QtGui's QPagedPaintDevice. A print to file
// is written by the module too (PrintFile.h): whole, or not at all.

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

/// Paints on the printer the dialog set up; returns whether it did.
using PaintOnPrinter = std::function<bool(QPagedPaintDevice &)>;

/// How a print ended, and where it went: the file, or the printer's name.
struct PrintOutcome
{
    enum Status
    {
        Printed,
        Cancelled,
        Failed // the printer failed, or the file could not be written whole
    };
    Status status = Cancelled;
    QString target;
    QString technical; // why it failed, in the system's words
};

/// What is printed: its name, its page, and the file a print to file is offered.
struct PrintJob
{
    QString documentName;
    QPageLayout page;
    QString fileName;
};

/// The module's one entry: opens the print dialog over the parent with the job proposed, and
/// paints once the user accepts.
using PrintDialogEntry = PrintOutcome (*)(QWidget *parent, const PrintJob &job,
                                          const PaintOnPrinter &paint);

inline constexpr char PrintDialogEntryName[] = "velmoraPrintDialog";

/// The print module could not be loaded: an installation fault.
struct PrintModuleMissing
{
    QString file;      // the module where it is installed, beside the program
    QString technical; // the loader's own words
};

/// Loads the print module on first use and runs its entry. A module that cannot be loaded
/// throws PrintModuleMissing, and is looked for again at the next print.
PrintOutcome printWithDialog(QWidget *parent, const PrintJob &job, const PaintOnPrinter &paint);

/// Where the print module is looked for instead of beside the program and on the library
/// path, as for an installation without it; an empty path restores the installed places.
void setPrintModulePath(const QString &path);
