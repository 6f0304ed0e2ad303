// SPDX-License-Identifier: GPL-3.0-or-later
// A day at the desk: the shown main window, set up as main() sets it up, takes 100,000
// calculations and 10,000 mode changes through its handlers, with dates valid, out of range,
// malformed and on the edges of the records' ranges, so that every verdict kind and every
// colour change of a row happens. Posted events (layouts, deferred deletes, paints) are
// processed every few operations, and the window is repainted and grabbed now and then.
//
// It takes its figures after the first 1,000 operations and at the end: the peak resident
// memory (VmHWM), the heap in use (mallinfo2), the objects under the windows, the widgets,
// the top-level widgets and the accessible interfaces Qt holds. The peak may grow by 1 % at
// most and nothing else may grow; the program names each figure that does and exits with 1.
//
//   bench_soak [--accessible] [--calculations N] [--mode-changes N]
//
// --accessible switches Qt's accessibility on, as a screen reader does, and has a reader
// walk the window's accessible tree every few operations.

#include "Application.h"
#include "Data.h"
#include "Home.h"
#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "SpinField.h"
#include "soak_operations.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int FirstFigures = 1000;      // operations before the first figures
constexpr int SettleEvery = 10;         // operations between two runs of the posted events
constexpr int RepaintEvery = 250;       // operations between two repaints of the whole window
constexpr int GrabEvery = 1000;         // operations between two grabs of the window
constexpr int ReaderWalkEvery = 100;    // operations between two walks of the accessible tree
constexpr double PeakGrowthLimit = 1.0; // percent
// What the heap in use may differ by between two visits of the same state: the capacities
// of hash tables and lists that grew and shrank on the way. A leak of one byte per
// operation would be seven times as much.
constexpr long HeapSlack = 16 * 1024;

using soak::DateEntries;
using soak::settle;
using soak::Tally;
using soak::walkReader;

struct Options
{
    bool accessible = false;
    long calculations = 100000;
    long modeChanges = 10000;
};

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--accessible") {
            options.accessible = true;
        } else if ((arg == "--calculations" || arg == "--mode-changes") && i + 1 < argc) {
            bool ok = false;
            const long value = QByteArray(argv[++i]).toLong(&ok);
            if (!ok || value < 0)
                return false;
            (arg == "--calculations" ? options.calculations : options.modeChanges) = value;
        } else {
            return false;
        }
    }
    return true;
}

/// The process's peak resident set size in KiB (VmHWM of /proc/self/status).
long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

/// The accessible interfaces Qt holds. Qt 6.4 gives each new interface the lowest free id
/// above the last it gave, from INT_MAX + 1 up, so all of them lie between that first id
/// and the id that a new interface gets now.
long accessibleInterfaces()
{
    constexpr QAccessible::Id FirstId = QAccessible::Id(INT_MAX) + 1;
    QWidget probe;
    const QAccessible::Id next =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
    long count = 0;
    for (QAccessible::Id id = FirstId; id < next; ++id)
        count += QAccessible::accessibleInterface(id) != nullptr;
    return count;
}

struct Figure
{
    const char *name;
    long first = 0;
    long last = 0;
};

enum FigureIndex
{
    PeakResident,
    HeapInUse,
    MappedHeap,
    WindowObjects,
    Widgets,
    TopLevelWidgets,
    AccessibleInterfaces,
    FigureCount
};

void take(std::array<Figure, FigureCount> &figures, bool first, const TFm_Home &home,
          const TFm_Data &data)
{
    const struct mallinfo2 heap = mallinfo2();
    const long values[FigureCount] = {
        peakResidentKiB(),
        long(heap.uordblks),
        long(heap.hblkhd),
        long(home.findChildren<QObject *>().size() + data.findChildren<QObject *>().size()),
        long(QApplication::allWidgets().size()),
        long(QApplication::topLevelWidgets().size()),
        accessibleInterfaces(),
    };
    for (int i = 0; i < FigureCount; ++i)
        (first ? figures[i].first : figures[i].last) = values[i];
}

QtMessageHandler passMessage = nullptr;

/// The offscreen platform cannot pass a window's fixed size on and says so at every mode
/// change; every other message goes through.
void dropPlatformNotice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (passMessage)
        passMessage(type, context, message);
}

void activateAccessibility()
{
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (platform)
        platform->setActive(true);
}

/// glibc keeps a few freed blocks of each size in a per-thread cache, which mallinfo2 counts
/// as in use; it fills over hours of varied work and would pass for a leak of a hundred
/// kilobytes or more. The program runs itself again without that cache unless it already does.
void runWithoutThreadCache(char **argv)
{
    constexpr const char *Tunable = "glibc.malloc.tcache_count=0";
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, Tunable))
        return;
    const std::string value =
        tunables && *tunables ? std::string(tunables) + ':' + Tunable : std::string(Tunable);
    setenv("GLIBC_TUNABLES", value.c_str(), 1);
    execv("/proc/self/exe", argv);
    std::perror("bench_soak: could not run itself again");
}

} // namespace

int main(int argc, char **argv)
{
    runWithoutThreadCache(argv);
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--accessible] [--calculations N] [--mode-changes N]\n",
                     argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A fixed threshold keeps glibc from moving large blocks (the backing store, grabs)
    // between the mapped blocks and the heap as the window's size changes, which would
    // shift the heap figures by a megabyte either way.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    passMessage = qInstallMessageHandler(dropPlatformNotice);
    Application app(argc, argv);
    if (options.accessible) {
        activateAccessibility();
        if (!QAccessible::isActive()) {
            std::fprintf(stderr, "bench_soak: accessibility could not be switched on\n");
            return 2;
        }
    }

    TFm_Home home;
    TFm_Data data;
    home.setData(&data);
    home.show();
    for (int i = 0; i < 10; ++i)
        settle();

    auto *year = home.findChild<SpinField *>(QStringLiteral("Year"));
    auto *month = home.findChild<SpinField *>(QStringLiteral("Month"));
    auto *day = home.findChild<SpinField *>(QStringLiteral("Day"));
    auto *ribbon = home.findChild<RibbonBar *>(QStringLiteral("MainMenu"));
    const QList<RibbonItem *> modeItems =
        home.findChild<RibbonGroup *>(QStringLiteral("Modes"))->items();
    QList<QAction *> modeActions;
    for (RibbonItem *item : modeItems)
        modeActions << item->action();

    DateEntries dates(year, month, day);
    Tally tally;
    std::array<Figure, FigureCount> figures{{{"peak resident memory (VmHWM, KiB)"},
                                             {"heap in use (mallinfo2 uordblks, bytes)"},
                                             {"mapped heap blocks (mallinfo2 hblkhd, bytes)"},
                                             {"QObjects under the windows"},
                                             {"widgets"},
                                             {"top-level widgets"},
                                             {"accessible interfaces"}}};

    const long operations = options.calculations + options.modeChanges;
    long calculations = 0;
    long modeChanges = 0;
    long readerReads = 0;
    int mode = 0;
    QElapsedTimer clock;
    clock.start();
    for (long op = 1; op <= operations; ++op) {
        // Mode changes spread evenly among the calculations.
        if (modeChanges < op * options.modeChanges / operations) {
            mode = (mode + dates.pick(1, int(modeActions.size()) - 1)) % int(modeActions.size());
            QAction *action = modeActions[mode];
            switch (modeChanges++ % 3) {
            case 0: // Ctrl+1 … Ctrl+0, or any other trigger of the action
                action->trigger();
                break;
            case 1: // the mouse: the tab "مقطع", the mode's item, the tab "سن" again
                ribbon->chooseTab(1);
                modeItems[mode]->click();
                ribbon->chooseTab(0);
                break;
            default:
                home.ChangeMode(action);
                break;
            }
        } else {
            dates.enterNext();
            home.CalculateExecute();
            tally.read(home.recordRows());
            ++calculations;
        }

        if (op % SettleEvery == 0)
            settle();
        if (op % RepaintEvery == 0)
            home.repaint();
        if (op % GrabEvery == 0)
            (void)home.grab();
        if (options.accessible && op % ReaderWalkEvery == 0)
            readerReads += walkReader(QAccessible::queryAccessibleInterface(&home));
        if (op == FirstFigures || op == operations) {
            // Both sets of figures are taken in the same state, the typical road's: texts
            // and window size alike, so that what differs is what the run left behind.
            year->setValue(1390);
            month->setValue(5);
            day->setValue(20);
            home.CalculateExecute();
            ribbon->setCurrentIndex(0);
            home.ChangeMode(modeActions[2]);
            for (int i = 0; i < 3; ++i)
                settle();
            // The window is at its tallest here: its repaint and grab there are the largest
            // the run makes, so the first peak includes them.
            home.repaint();
            (void)home.grab();
            settle();
            take(figures, op == FirstFigures, home, data);
        }
    }
    const double seconds = double(clock.elapsed()) / 1000.0;

    QTextStream out(stdout);
    out << "bench_soak: " << calculations << " calculations, " << modeChanges
        << " mode changes, accessibility " << (options.accessible ? "on" : "off") << ", "
        << QString::number(seconds, 'f', 1) << " s\n";
    if (options.accessible)
        out << "  the reader read " << readerReads << " elements\n";
    out << "  verdicts: " << tally.shortOf << " short, " << tally.over << " over, "
        << tally.eligible << " eligible; rows turned green " << tally.toGreen << " times, red "
        << tally.toRed << " times\n";
    out << QStringLiteral("  %1 %2 %3 %4\n")
               .arg(QStringLiteral("figure"), -46)
               .arg(QStringLiteral("after %1").arg(FirstFigures), 14)
               .arg(QStringLiteral("after %1").arg(operations), 14)
               .arg(QStringLiteral("growth"), 9);
    QStringList failures;
    for (int i = 0; i < FigureCount; ++i) {
        const Figure &figure = figures[std::size_t(i)];
        const double growth =
            figure.first ? 100.0 * double(figure.last - figure.first) / double(figure.first) : 0;
        out << QStringLiteral("  %1 %2 %3 %4 %\n")
                   .arg(QString::fromLatin1(figure.name), -46)
                   .arg(figure.first, 14)
                   .arg(figure.last, 14)
                   .arg(growth, 7, 'f', 2);
        const long allowed = i == PeakResident ? long(double(figure.first) * PeakGrowthLimit / 100)
                             : i == HeapInUse || i == MappedHeap ? HeapSlack
                                                                 : 0;
        const bool failed = figure.last - figure.first > allowed;
        if (failed)
            failures << QStringLiteral("%1 grew from %2 to %3")
                            .arg(QString::fromLatin1(figure.name))
                            .arg(figure.first)
                            .arg(figure.last);
    }
    // The run must have met every verdict kind and both colour changes to prove anything.
    if (calculations > 0 && (!tally.shortOf || !tally.over || !tally.eligible))
        failures << QStringLiteral("not every verdict kind was shown");
    if (calculations > 0 && (!tally.toGreen || !tally.toRed))
        failures << QStringLiteral("rows did not change colour both ways");
    for (const QString &failure : std::as_const(failures))
        out << "FAIL: " << failure << '\n';
    if (failures.isEmpty())
        out << "PASS: peak growth within " << PeakGrowthLimit << " %, the heap within "
            << HeapSlack / 1024 << " KiB, no count grew\n";
    return failures.isEmpty() ? 0 : 1;
}
