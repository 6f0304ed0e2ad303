// SPDX-License-Identifier: GPL-3.0-or-later
#include "Printing.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace {

QString modulePath;               // set by tests only
PrintDialogEntry entry = nullptr; // the loaded module's entry

QString installedModule()
{
    return modulePath.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                      QStringLiteral(VELMORA_PRINT_MODULE)
                                : modulePath;
}

PrintDialogEntry loadPrintDialog()
{
    // The module stands where it is installed relative to the program's folder, which the
    // build tree repeats; otherwise the system's library path may hold it.
    QStringList files{installedModule()};
    if (modulePath.isEmpty())
        files << QStringLiteral(VELMORA_PRINT_MODULE_NAME);
    QStringList errors;
    for (const QString &file : files) {
        // The library stays loaded when the QLibrary goes: later prints find it ready.
        QLibrary module(file);
        if (auto entry = reinterpret_cast<PrintDialogEntry>(module.resolve(PrintDialogEntryName)))
            return entry;
        errors << module.errorString();
    }
    errors.removeDuplicates();
    throw PrintModuleMissing{installedModule(), errors.join(QLatin1Char('\n'))};
}

} // namespace

PrintOutcome printWithDialog(QWidget *parent, const PrintJob &job, const PaintOnPrinter &paint)
{
    // Loaded once; a failed load throws, and is tried again at the next print.
    if (!entry)
        entry = loadPrintDialog();
    return entry(parent, job, paint);
}

void setPrintModulePath(const QString &path)
{
    modulePath = path;
    entry = nullptr;
}
