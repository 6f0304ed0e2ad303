// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: Qt's print dialog and printer, loaded by printWithDialog (Printing.cpp)
// when the user prints, so that Qt Print Support is no part of the program's start.

#include "PrintFile.h"
#include "Printing.h"

#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

namespace {

/// Paints on the printer the dialog chose; a painter that could not begin or end, or a
/// printer in its error state after the job, is a failure. Qt gives no reason for either.
PrintOutcome printOnPrinter(QPrinter &printer, const PaintOnPrinter &paint)
{
    const bool painted = paint(printer);
    const bool failed = !painted || printer.printerState() == QPrinter::Error;
    return {failed ? PrintOutcome::Failed : PrintOutcome::Printed, printer.printerName(), {}};
}

} // namespace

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
        return {PrintOutcome::Cancelled, {}, {}};
    // A print to file goes through writePdfFile, not QPrinter's own PDF engine: that one
    // writes the file in place and reports no failed write.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfFile(printer.outputFileName(),
                            {job.documentName, printer.pageLayout(), printer.outputFileName()},
                            paint);
    return printOnPrinter(printer, paint);
}

static_assert(std::is_same_v<decltype(&velmoraPrintDialog), PrintDialogEntry>);
