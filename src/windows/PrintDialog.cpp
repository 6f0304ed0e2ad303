// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: Qt's print dialog and printer, loaded by printWithDialog (Printing.cpp)
// when the user prints, so that Qt Print Support is no part of the program's start.

#include "Printing.h"

#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

extern "C" Q_DECL_EXPORT PrintOutcome velmoraPrintDialog(QWidget *parent, const PrintJob &job,
                                                         const PaintOnPrinter &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.documentName);
    printer.setPageLayout(job.page);
    // The dialog offers this file for a print to file; it asks before overwriting one.
    if (!job.fileName.isEmpty())
        printer.setOutputFileName(job.fileName);
    QPrintDialog dialog(&printer, parent);
    // The program's texts are Persian, and so are the dialog's: it reads right to left.
    dialog.setLayoutDirection(Qt::RightToLeft);
    // One sheet of one page: no page ranges, no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return {PrintOutcome::Cancelled, {}};
    const QString target =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return {paint(printer) ? PrintOutcome::Printed : PrintOutcome::Failed, target};
}

static_assert(std::is_same_v<decltype(&velmoraPrintDialog), PrintDialogEntry>);
