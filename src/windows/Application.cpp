#include "Application.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>

#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    emit exceptionShown(message);
    QMessageBox::critical(activeWindow(), applicationName(), message);
    return false;
}

void registerFonts()
{
    // fontconfig does not scan Wine's font folder, so its Tahoma is registered here.
    for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")});
}
