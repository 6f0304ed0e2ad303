// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTranslation.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString qtTranslationFile()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fa.qm");
}

bool loadQtTranslation(const QString &file)
{
    auto *translator = new QTranslator(qApp);
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    // The translation marks Persian as right to left, which would turn every window without
    // a direction of its own; the main window reads left to right, and what reads right to
    // left says so itself.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::installTranslator(translator);
    return true;
}

bool installQtTranslation()
{
    static const bool installed = loadQtTranslation(qtTranslationFile());
    return installed;
}
