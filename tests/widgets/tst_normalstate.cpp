// SPDX-License-Identifier: GPL-3.0-or-later
// NormalState: a frameless window of a fixed size stays out of full screen and maximised,
// and how often, and for how long, it refuses them.

#include "NormalState.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <memory>

class tst_NormalState : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_window.reset(); }
    void windowStaysNormal_data();
    void windowStaysNormal();
    void aWindowManagerThatInsistsGetsItsWay();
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

    // A frameless window of a fixed size, as the program's, shown; a new one for each test.
    std::unique_ptr<QWidget> m_window;
};

void tst_NormalState::init()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    new NormalState(m_window.get());
    m_window->setFixedSize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_NormalState::windowStaysNormal_data()
{
    QTest::addColumn<Qt::WindowStates>("asked");
    QTest::addColumn<Qt::WindowStates>("kept");
    QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen)
                                 << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized)
                               << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("minimised stays")
        << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("minimised and full screen")
        << (Qt::WindowMinimized | Qt::WindowFullScreen) << Qt::WindowStates(Qt::WindowMinimized);
}

void tst_NormalState::windowStaysNormal()
{
    // Whoever asks (a window manager's menu, another program), the window with a caption band
    // has a fixed size and no maximise button: it returns to where and how large it was.
    QFETCH(Qt::WindowStates, asked);
    QFETCH(Qt::WindowStates, kept);
    const QRect before = m_window->geometry();
    m_window->setWindowState(asked);
    QTRY_COMPARE(m_window->windowState(), kept);
    QCoreApplication::processEvents();
    QCOMPARE(m_window->windowState(), kept);
    if (!(kept & Qt::WindowMinimized))
        QTRY_COMPARE(m_window->geometry(), before);
}

void tst_NormalState::aWindowManagerThatInsistsGetsItsWay()
{
    // Full screen asked for again each time the window refuses it: the exchange ends.
    int refused = 0;
    for (int ask = 0; ask < 10; ++ask) {
        m_window->setWindowState(Qt::WindowFullScreen);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (!(m_window->windowState() & Qt::WindowFullScreen))
            ++refused;
    }
    // Refused at first, then no more (a state change may count twice as the platform
    // reports it back).
    QVERIFY2(refused >= 1 && refused <= NormalState::MaxRefusals,
             qPrintable(QString::number(refused)));
    QVERIFY(m_window->windowState() & Qt::WindowFullScreen);
}

void tst_NormalState::threeRefusalsInTwoSeconds()
{
    QWidget window;
    new NormalState(&window);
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

QTEST_MAIN(tst_NormalState)
#include "tst_normalstate.moc"
