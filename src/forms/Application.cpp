// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Accessible.h"
#include "FontPreload.h"
#include "Fonts.h"
#include "KeyPositions.h"
#include "PlatformArguments.h"
#include "ProgramStyle.h"
#include "QtTranslation.h"

#include <QLocale>
#include <QMessageBox>

#include <exception>

// The resource file is compiled into a static library, so it is initialised by name.
static void initResources()
{
    Q_INIT_RESOURCE(velmora);
}

// Function arguments are made before the call: the fonts load while QApplication's
// constructor connects to the window system.
Application::Application(int &argc, char **argv) : Application(argc, argv, widgets::FontPreload())
{
}

Application::Application(int &argc, char **argv, widgets::FontPreload &&fonts)
    : QApplication(argc, widgets::withPlatformArguments(argc, argv))
{
    widgets::takeOutPlatformArguments(argc, argv);
    setApplicationName(QStringLiteral("Velmora"));
    // The program speaks Persian: a screen reader asks the application's locale to choose
    // its voice. Numbers are written by the program itself, as the windows show them, not
    // in this locale's digits.
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    // Lets desktops match the window to its menu entry and icon.
    setDesktopFileName(QStringLiteral("velmora"));
    fonts.finish();
    // The windows' own font is also the font of everything without one (tooltips, message
    // boxes, the fields' text before their window's font reaches them), so Persian text reads
    // alike everywhere and no second font family is loaded at start-up.
    setFont(widgets::windowFont());
    // The window's Control shortcuts work on a Persian keyboard layout too.
    KeyPositions::install();
    setStyle(new ProgramStyle);
    // The widgets are read through the widget layer's own screen-reader objects, renewed when
    // shown again.
    widgets::installAccessibility();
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
