// SPDX-License-Identifier: GPL-3.0-or-later
#include "Printing.h"

#include <QCoreApplication>
#include <QPluginLoader>

#include <utility>

// Builds the module's path, loads the plugin on demand, and forwards prints through the interface
// pointer cached in m_dialog.
QString PrintModule::installedFile()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(VELMORA_PRINT_MODULE);
}

PrintModule::PrintModule(QString file) : m_file(std::move(file)) {}

PrintOutcome PrintModule::print(QWidget *parent, const PrintJob &job, const PaintOnPrinter &paint)
{
    if (!m_dialog) {
        // The plugin stays loaded when its loader goes: later prints find it ready.
        QPluginLoader module(m_file);
        // instance() loads the library and gives null on failure; the cast passes null on, and
        // also gives null for a plugin that does not declare this interface's IID, so bumping the
        // IID shuts out older modules.
        m_dialog = qobject_cast<PrintDialogInterface *>(module.instance());
        if (!m_dialog)
            throw PrintModuleMissing{m_file, module.isLoaded()
                                                 ? QStringLiteral("It is another Qt plugin.")
                                                 : module.errorString()};
    }
    return m_dialog->print(parent, job, paint);
}
