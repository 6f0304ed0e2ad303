// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <exception>
#include <thread>

// The resource file is compiled into a static library, so it is initialised by name.
static void initResources()
{
    Q_INIT_RESOURCE(velmora);
}

namespace {

// fontconfig's first use reads its configuration files and font caches. Nothing needs
// fonts until the windows are built, so that first use runs on a thread of its own while
// QApplication connects to the window system, and the constructor waits for it before it
// registers Velmora's fonts. What the thread saves is the part of that first use that
// overlaps the connection, just over what a replacement must save (measured in
// docs/performance.md). fontconfig sets up its configuration atomically, so a font query
// from Qt in the meantime is safe: it only finds no configuration ready and loads one itself.
std::thread fontconfigLoader;

int &startLoadingFontconfig(int &argc)
{
    if (!fontconfigLoader.joinable())
        fontconfigLoader = std::thread([] { FcInit(); });
    return argc;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(startLoadingFontconfig(argc), argv)
{
    fontconfigLoader.join();
    setApplicationName(QStringLiteral("Velmora"));
    // Lets desktops match the window to its menu entry and icon.
    setDesktopFileName(QStringLiteral("velmora"));
    registerFonts();
    // The windows' own font is also the font of everything without one (tooltips, message
    // boxes, the fields' text before their window's font reaches them), so Persian text reads
    // alike everywhere and no second font family is loaded at start-up.
    QFont font(QStringLiteral("Tahoma"), 8);
    // Tahoma carries its own hinting for small screen sizes: its glyphs are drawn on whole
    // pixels, crisper than the light automatic hinting, and each glyph is rendered once
    // rather than at several sub-pixel offsets (the first frame draws hundreds of them).
    font.setHintingPreference(QFont::PreferFullHinting);
    setFont(font);
    initResources();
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
    installQtTranslation();
    QMessageBox::critical(activeWindow(), applicationName(), message);
    return false;
}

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

void registerFonts()
{
    widgets::addTahoma();
}
