// SPDX-License-Identifier: GPL-3.0-or-later
#include "Printing.h"

#include <QCoreApplication>
#include <QPluginLoader>

#include <utility>

QStringList PrintModule::installedFiles()
{
    return {QCoreApplication::applicationDirPath() + QLatin1Char('/') +
            QStringLiteral(VELMORA_PRINT_MODULE)};
}

PrintModule::PrintModule(QStringList files) : m_files(std::move(files)) {}

// Tries the files in order and returns the first whose root object implements the interface. It
// never returns null: when no file serves, it throws.
PrintDialogInterface *PrintModule::load() const
{
    QStringList errors;
    for (const QString &file : m_files) {
        // The plugin stays loaded when its loader goes: later prints find it ready.
        QPluginLoader module(file);
        if (auto *dialog = qobject_cast<PrintDialogInterface *>(module.instance()))
            return dialog;
        // A plugin that loaded but holds another object leaves no loader error to quote, so it
        // gets a text of its own.
        errors << (module.isLoaded() ? QStringLiteral("%1 is not the print module").arg(file)
                                     : module.errorString());
    }
    errors.removeDuplicates();
    // value(0) gives an empty name for an empty list, where first() would not be allowed.
    throw PrintModuleMissing{m_files.value(0), errors.join(QLatin1Char('\n'))};
}

PrintOutcome PrintModule::print(QWidget *parent, const PrintJob &job, const PaintOnPrinter &paint)
{
    // A throw from load() leaves m_dialog null, so the next print searches again.
    if (!m_dialog)
        m_dialog = load();
    return m_dialog->print(parent, job, paint);
}
