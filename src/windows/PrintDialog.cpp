// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: Qt's print dialog and printer in a Qt plugin, loaded by PrintModule
// (Printing.cpp) when the user prints, so that Qt Print Support is no part of the program's
// start.

#include "PrintFile.h"
#include "Printing.h"

#include <QPrintDialog>
#include <QPrinter>

#ifdef Q_OS_WIN
#include <QFileDialog>
#endif

namespace {

/// Paints on the printer the dialog chose; a painter that could not begin or end, or a
/// printer in its error state after the job, is a failure. Qt gives no reason for either.
PrintOutcome printOnPrinter(QPrinter &printer, const PaintOnPrinter &paint)
{
    const bool painted = paint(printer);
    const bool failed = !painted || printer.printerState() == QPrinter::Error;
    return {failed ? PrintOutcome::Failed : PrintOutcome::Printed, printer.printerName(), {}};
}

#ifdef Q_OS_WIN

// Windows' print dialog is the system's own, and it refuses a printer set to PDF output (Qt
// warns "Cannot be used on non-native printers" and opens nothing). So the printer stays
// native: a file is printed through a printer that writes one ("Microsoft Print to PDF" asks
// for its name itself). Where Qt has fallen back to PDF by itself, as it does when no printer
// is installed, the sheet's file is asked for with a save dialog, which offers the same file
// and asks before overwriting one.
bool chooseTarget(QPrinter &printer, QWidget *parent, const PrintJob &job)
{
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPrintDialog dialog(&printer, parent);
        dialog.setLayoutDirection(Qt::RightToLeft);
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        return dialog.exec() == QDialog::Accepted;
    }
    QFileDialog dialog(parent, QStringLiteral("ذخیره برگه"), job.fileName,
                       QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    printer.setOutputFileName(dialog.selectedFiles().constFirst());
    return true;
}

#else

// Qt's own print dialog, which prints to a PDF file as well as to the system's printers.
bool chooseTarget(QPrinter &printer, QWidget *parent, const PrintJob &job)
{
    // The dialog offers this file for a print to file; it asks before overwriting one.
    if (!job.fileName.isEmpty())
        printer.setOutputFileName(job.fileName);
    QPrintDialog dialog(&printer, parent);
    // The program's texts are Persian, and so are the dialog's: it reads right to left.
    dialog.setLayoutDirection(Qt::RightToLeft);
    // One sheet of one page: no page ranges, no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

#endif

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
        if (!chooseTarget(printer, parent, job))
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
