// SPDX-License-Identifier: GPL-3.0-or-later
// Where start-up time goes, phase by phase, in wall time from inside: the windows built as
// main builds them, the table files read on a thread of their own meanwhile (or, with
// --minimal, the minimal window of startup_minimal), shown, and the program ended after the
// first paint. Prints one line: each phase's milliseconds.
//
//   phases [--minimal] [WIDTHxHEIGHT]
//
// bench/startup/phases.py runs it and the minimal window alternately and prints medians.

#include "Application.h"
#include "Data.h"
#include "Home.h"
#include "PlatformArguments.h"
#include "SchoolYears.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

namespace {

QElapsedTimer sinceMain;
std::vector<std::pair<const char *, qint64>> marks;

void mark(const char *phase)
{
    marks.emplace_back(phase, sinceMain.nsecsElapsed());
}

// Marks the first exposure of the window and the end of its first paint, then quits.
class FirstFrame : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_exposed &&
            static_cast<QWindow *>(watched)->isExposed()) {
            m_exposed = true;
            mark("expose");
        } else if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType()) {
            m_painted = true;
            // After the whole paint and its flush: the next event loop turn.
            QTimer::singleShot(0, qApp, [] {
                mark("paint");
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_exposed = false;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    sinceMain.start();
    const bool minimal = argc > 1 && std::strcmp(argv[1], "--minimal") == 0;
    int result = 0;
    if (minimal) {
        QApplication app(argc, widgets::withPlatformArguments(argc, argv));
        widgets::takeOutPlatformArguments(argc, argv);
        mark("application");
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Minimal window"), &window));
        int width = 0, height = 0;
        if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2)
            window.resize(width, height);
        mark("windows");
        FirstFrame frame;
        window.installEventFilter(&frame);
        window.show();
        window.windowHandle()->installEventFilter(&frame);
        mark("show");
        result = app.exec();
    } else {
        Application app(argc, argv);
        std::future<SchoolYears> found = SchoolYears::loadInBackground();
        mark("application");
        TFm_Home Fm_Home;
        mark("home");
        TFm_Data Fm_Data;
        Fm_Home.setData(&Fm_Data);
        mark("windows");
        const SchoolYears schoolYears = found.get();
        Fm_Home.setSchoolYears(&schoolYears);
        mark("years");
        FirstFrame frame;
        Fm_Home.installEventFilter(&frame);
        Fm_Home.show();
        Fm_Home.windowHandle()->installEventFilter(&frame);
        mark("show");
        result = app.exec();
    }
    qint64 last = 0;
    for (const auto &[phase, at] : marks) {
        std::printf("%s=%.3f ", phase, (at - last) / 1e6);
        last = at;
    }
    std::printf("total=%.3f\n", last / 1e6);
    return result;
}
