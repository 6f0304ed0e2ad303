// SPDX-License-Identifier: GPL-3.0-or-later
// A profiling driver for start-up: builds the windows as main does, shows the main window,
// runs the event loop until its first paint and quits. Run it under callgrind, e.g.
//   QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind build/bench/startup/profile_startup
// and compare with startup_minimal under the same platform.

#include "Application.h"
#include "Data.h"
#include "Home.h"
#include "SchoolYears.h"

#include <QEvent>
#include <QTimer>

namespace {

// Quits the application after the watched window has painted once.
class FirstPaint : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);

    TFm_Home Fm_Home;
    TFm_Data Fm_Data;
    Fm_Home.setData(&Fm_Data);
    // The table files of XDG_DATA_HOME, read here on the main thread, so that a profile
    // counts them.
    SchoolYears schoolYears;
    schoolYears.load();
    Fm_Home.setSchoolYears(&schoolYears);
    FirstPaint firstPaint;
    Fm_Home.installEventFilter(&firstPaint);
    Fm_Home.show();
    return app.exec();
}
