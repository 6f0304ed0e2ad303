// SPDX-License-Identifier: GPL-3.0-or-later
// WindowPlacement: how often, and for how long, full screen is refused.

#include "WindowPlacement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void threeRefusalsInTwoSeconds();

private:
    /// Asks the window for full screen once, as one request of a window manager arrives:
    /// the state is taken and reported in one event, with no platform window echoing it
    /// (the echo of a real one would count as a second request). Returns whether the
    /// window refused it, back in its normal state.
    static bool refused(QWidget &window)
    {
        window.overrideWindowState(Qt::WindowFullScreen);
        QWindowStateChangeEvent change(Qt::WindowNoState);
        QCoreApplication::sendEvent(&window, &change);
        QCoreApplication::processEvents();
        const bool normal = !(window.windowState() & Qt::WindowFullScreen);
        window.overrideWindowState(Qt::WindowNoState);
        return normal;
    }
};

void tst_WindowPlacement::threeRefusalsInTwoSeconds()
{
    QWidget window;
    new WindowPlacement(&window);
    QElapsedTimer since;
    since.start();
    QCOMPARE(refused(window), true);
    QCOMPARE(refused(window), true);
    QCOMPARE(refused(window), true);
    // The fourth within the period is let through, and so are later ones in it.
    QCOMPARE(refused(window), false);
    QTest::qWait(1000);
    if (since.elapsed() < 1900)
        QCOMPARE(refused(window), false);
    else
        qInfo("the machine took %lld ms for one second: the period's end is not checked",
              since.elapsed());
    // Once two seconds have passed since the first refusal, a new period starts.
    QTest::qWait(int(std::max<qint64>(0, 2100 - since.elapsed())));
    QCOMPARE(refused(window), true);
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
