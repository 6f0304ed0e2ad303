// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' print dialog is the system's own, and it refuses a printer set to PDF output (Qt
// warns "Cannot be used on non-native printers" and opens nothing). So the printer stays
// native: a file is printed through a printer that writes one ("Microsoft Print to PDF" asks
// for its name itself). Where Qt has fallen back to PDF by itself, as it does when no printer
// is installed, the sheet's file is asked for with a save dialog, which offers the same file
// and asks before overwriting one.
#include "PrintDialog.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

bool choosePrintTarget(QPrinter &printer, QWidget *parent, const PrintJob &job)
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
