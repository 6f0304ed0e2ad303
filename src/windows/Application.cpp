// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Fonts.h"
#include "KeyPositions.h"
#include "ProgramStyle.h"
#include "QtTranslation.h"

#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QMessageBox>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>

#include <clocale>

#include <locale.h>
#include <pthread.h>
#include <sched.h>
#endif

#include <exception>
#include <utility>

// The resource file is compiled into a static library, so it is initialised by name.
static void initResources()
{
    Q_INIT_RESOURCE(velmora);
}

namespace {

#ifdef _WIN32

// Windows has no fontconfig, and Tahoma is one of its own fonts: nothing is loaded ahead.
// The text is drawn by FreeType, as on Linux, rather than by GDI: under Wine, GDI left gaps
// after Persian letters that do not join and jagged glyphs, DirectWrite spaced digits apart,
// and FreeType drew the window as on Linux to the pixel but for the style's own parts. A
// platform named on the command line (-platform) or in QT_QPA_PLATFORM is left as it is.
int &startLoadingFonts(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    return argc;
}

bool finishLoadingFonts()
{
    return false;
}

#else

// fontconfig's first use reads its configuration files and font caches. Nothing needs
// fonts until the windows are built, so that first use runs on a thread of its own while
// QApplication connects to the window system, and the constructor waits for it. The thread
// also registers Wine's Tahoma with fontconfig, which reads the file's names and coverage:
// Qt's font database, read for the first time after that, lists Tahoma with the system's
// fonts. (QFontDatabase::removeAllApplicationFonts would clear fontconfig's application
// fonts, this one with them: the program removes none.) fontconfig sets up its
// configuration atomically, so a font query from Qt in the meantime is safe: it only finds no
// configuration ready and loads one itself. What the thread saves is measured in
// docs/performance.md.
//
// The thread starts on another CPU than the starting one where the process may use more
// than one: started on the same CPU, it took that CPU over from the main thread while others
// sat idle, and the main thread stalled instead of overlapping.
pthread_t fontconfigLoader;
bool loaderRunning = false;
bool tahomaRegistered = false;

// Whether fontconfig's application fonts hold a face of this family.
bool hasApplicationFamily(const char *family)
{
    const FcFontSet *fonts = FcConfigGetFonts(nullptr, FcSetApplication);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch;
             ++n)
            if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8 *>(family)) == 0)
                return true;
    }
    return false;
}

void *loadFontconfig(void *)
{
    // fontconfig reads numbers through localeconv() while QApplication's constructor calls
    // setlocale() on the main thread, and the C library allows no setlocale() beside another
    // thread's use of the global locale. The thread reads with a locale of its own, the C
    // locale (fontconfig's files are written in it), which no setlocale() changes.
    const locale_t own = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t global = own ? uselocale(own) : locale_t(nullptr);
    if (FcInit() &&
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(widgets::TahomaFile)))
        tahomaRegistered = hasApplicationFamily("Tahoma");
    if (own) {
        uselocale(global);
        freelocale(own);
    }
    return nullptr;
}

int &startLoadingFonts(int &argc)
{
    if (loaderRunning)
        return argc;
    // The locale QApplication sets up, set before the thread starts: the thread's start
    // reads the global locale's character tables, and QApplication's own setlocale() then
    // changes nothing.
    std::setlocale(LC_ALL, "");
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1 &&
        here >= 0 && CPU_ISSET(here, &allowed)) {
        CPU_CLR(here, &allowed);
        pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed);
    }
    loaderRunning = pthread_create(&fontconfigLoader, &attributes, loadFontconfig, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    return argc;
}

// Waits for the thread; returns whether it registered Wine's Tahoma.
bool finishLoadingFonts()
{
    if (std::exchange(loaderRunning, false))
        pthread_join(fontconfigLoader, nullptr);
    return std::exchange(tahomaRegistered, false);
}

#endif

} // namespace

Application::Application(int &argc, char **argv) : QApplication(startLoadingFonts(argc), argv)
{
    const bool tahomaRegistered = finishLoadingFonts();
    setApplicationName(QStringLiteral("Velmora"));
    // The program speaks Persian: a screen reader asks the application's locale to choose
    // its voice. Numbers are written by the program itself, as the windows show them, not
    // in this locale's digits.
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    // Lets desktops match the window to its menu entry and icon.
    setDesktopFileName(QStringLiteral("velmora"));
    // Without Wine's Tahoma (or without the thread), the file is tried through Qt, and a
    // substitute is chosen.
    if (!tahomaRegistered)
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
    // The window's Control shortcuts work on a Persian keyboard layout too.
    KeyPositions::install();
    setStyle(new ProgramStyle);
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

void registerFonts()
{
    widgets::addTahoma();
}
