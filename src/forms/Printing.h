// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing through Qt's print dialog. The dialog and the printer come from Qt Print Support,
// which the program does not link: binding that library's symbols at every start would cost
// the first frame more than printing is worth there (docs/performance.md). The dialog lives in
// a Qt plugin of its own, the print module (PrintDialog.cpp), which a PrintModule loads the
// first time the user prints; the sheet is painted on the chosen printer through QtGui's
// QPagedPaintDevice. A print to file is written by the module too (PrintFile.h): whole, or not
// at all.

#include <QPageLayout>
#include <QString>
#include <QtPlugin>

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
    QString target;      // the file's path, or the printer's name
    QString technical;   // why it failed, in the system's words
    bool toFile = false; // whether the target is a file
};

/// What is printed: its name, its page, and the file a print to file is offered.
struct PrintJob
{
    QString documentName;
    QPageLayout page;
    QString fileName;
};

/// What the print module offers.
class PrintDialogInterface
{
public:
    virtual ~PrintDialogInterface() = default;
    /// Opens the print dialog over the parent with the job proposed, and paints once the user
    /// accepts.
    virtual PrintOutcome print(QWidget *parent, const PrintJob &job,
                               const PaintOnPrinter &paint) = 0;
};

#define VELMORA_PRINT_DIALOG_IID "velmora.PrintDialogInterface/2"
Q_DECLARE_INTERFACE(PrintDialogInterface, VELMORA_PRINT_DIALOG_IID)

/// The print module could not be loaded: an installation fault.
struct PrintModuleMissing
{
    QString file;      // where the module was looked for
    QString technical; // the loader's own words
};

/// The print module, loaded from its file at the first print; it then stays loaded for the
/// program's life.
class PrintModule
{
public:
    /// Where an installed program finds its module: relative to the program's own folder, which
    /// the build tree repeats.
    static QString installedFile();

    explicit PrintModule(QString file = installedFile());

    /// Loads the module if this is the first print, and opens its dialog. A module that cannot
    /// be loaded throws PrintModuleMissing, and is looked for again at the next print.
    PrintOutcome print(QWidget *parent, const PrintJob &job, const PaintOnPrinter &paint);

private:
    QString m_file;
    PrintDialogInterface *m_dialog = nullptr; // the module's, once loaded
};
