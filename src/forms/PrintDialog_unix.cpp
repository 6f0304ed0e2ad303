// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms other than Windows: Qt's own print dialog, which prints to a PDF file as well
// as to the system's printers.
#include "PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

bool choosePrintTarget(QPrinter &printer, QWidget *parent, const PrintJob &job)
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
