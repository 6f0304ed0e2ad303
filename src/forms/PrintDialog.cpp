// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: Qt's print dialog and printer in a Qt plugin, loaded by PrintModule
// (Printing.cpp) when the user prints, so that Qt Print Support is no part of the program's
// start.

#include "PrintDialog.h"

#include "PrintFile.h"

#include <QPrinter>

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

class PrintDialog : public QObject, public PrintDialogInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_PRINT_DIALOG_IID)
    Q_INTERFACES(PrintDialogInterface)

public:
    PrintOutcome print(QWidget *parent, const PrintJob &job, const PaintOnPrinter &paint) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(job.documentName);
        printer.setPageLayout(job.page);
        if (!choosePrintTarget(printer, parent, job))
            return {PrintOutcome::Cancelled, {}, {}};
        // A print to file goes through writePdfFile, not QPrinter's own PDF engine: that one
        // writes the file in place and reports no failed write.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            return writePdfFile(printer.outputFileName(),
                                {job.documentName, printer.pageLayout(), printer.outputFileName()},
                                paint);
        return printOnPrinter(printer, paint);
    }
};

#include "PrintDialog.moc"
