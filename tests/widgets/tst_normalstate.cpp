// SPDX-License-Identifier: GPL-3.0-or-later
// NormalState: a frameless window of a fixed size stays out of full screen and maximised,
// and how often, and for how long, it refuses them; it stays in its screen's work area, as
// high as its design or the work area, and comes back when moved out or the screen changes.

#include "NormalState.h"

#include "WorkArea.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

class tst_NormalState : public QObject
{
    Q_OBJECT

    static constexpr int Caption = 26;

private slots:
    void init();
    void cleanup() { m_window.reset(); }
    void windowStaysNormal_data();
    void windowStaysNormal();
    void aWindowManagerThatInsistsGetsItsWay();
    void threeRefusalsInTwoSeconds();
    void aMoveOutOfTheWorkAreaComesBack_data();
    void aMoveOutOfTheWorkAreaComesBack();
    void aMinimisedWindowComesBackWhenRestored();
    void theDesignHeightIsKeptInTheWorkArea_data();
    void theDesignHeightIsKeptInTheWorkArea();
    void aScreenChangeBringsTheWindowBack_data();
    void aScreenChangeBringsTheWindowBack();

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

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    /// Lets the window take in what is queued (its moves, a fit), then a few more turns.
    static void settle()
    {
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
    }

    // A frameless window of a fixed size, as the program's, shown; a new one for each test.
    std::unique_ptr<QWidget> m_window;
    NormalState *m_state = nullptr;
};

void tst_NormalState::init()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    m_state = new NormalState(m_window.get(), Caption);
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

void tst_NormalState::aMoveOutOfTheWorkAreaComesBack_data()
{
    // Where the window is moved (from the area's top left), and where it stands then.
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QPoint>("kept");
    const QRect a = area();
    QTest::newRow("above the top, as another program moves it")
        << QPoint(50, -200) << QPoint(50, 0);
    QTest::newRow("the caption band half above") << QPoint(50, -10) << QPoint(50, 0);
    QTest::newRow("past the left edge") << QPoint(-120, 40) << QPoint(0, 40);
    QTest::newRow("past the right edge")
        << QPoint(a.width() - 100, 40) << QPoint(a.width() - 300, 40);
    QTest::newRow("the caption band below the bottom")
        << QPoint(50, a.height() - 10) << QPoint(50, a.height() - 200);
    // Moves that keep the caption band in the area are the operator's: they stay.
    QTest::newRow("inside") << QPoint(20, 30) << QPoint(20, 30);
    QTest::newRow("the rest below the bottom")
        << QPoint(50, a.height() - 100) << QPoint(50, a.height() - 100);
}

void tst_NormalState::aMoveOutOfTheWorkAreaComesBack()
{
    QFETCH(QPoint, moved);
    QFETCH(QPoint, kept);
    const QPoint origin = area().topLeft();
    m_window->move(origin + moved);
    QTRY_COMPARE(m_window->pos(), origin + kept);
    settle();
    QCOMPARE(m_window->pos(), origin + kept);
    QCOMPARE(m_window->size(), QSize(300, 200));
}

void tst_NormalState::aMinimisedWindowComesBackWhenRestored()
{
    // A minimised window may stand anywhere (Windows puts it at -32000, -32000): it is left
    // there, and comes back into the area once restored.
    m_window->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(m_window->windowState() & Qt::WindowMinimized);
    const QPoint away = area().topLeft() + QPoint(-2000, -2000);
    m_window->move(away);
    settle();
    QCOMPARE(m_window->pos(), away);
    m_window->setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(m_window->pos(), area().topLeft());
}

void tst_NormalState::theDesignHeightIsKeptInTheWorkArea_data()
{
    QTest::addColumn<int>("top");    // the window's top, from the area's
    QTest::addColumn<int>("design"); // the height asked for, beyond the area's by this much
    QTest::addColumn<int>("height"); // the height it takes, from the area's bottom up
    QTest::addColumn<int>("placed"); // its top then, from the area's
    QTest::newRow("fits where it is: stays") << 10 << -300 << -300 << 10;
    QTest::newRow("grown past the bottom: up just enough") << 200 << -100 << -100 << 100;
    QTest::newRow("taller than the area: as tall, at its top") << 50 << 200 << 0 << 0;
}

void tst_NormalState::theDesignHeightIsKeptInTheWorkArea()
{
    QFETCH(int, top);
    QFETCH(int, design);
    QFETCH(int, height);
    QFETCH(int, placed);
    const QRect a = area();
    m_window->move(a.left() + 10, a.top() + top);
    QTRY_COMPARE(m_window->pos(), QPoint(a.left() + 10, a.top() + top));
    m_state->setDesignHeight(a.height() + design);
    QCOMPARE(m_window->height(), a.height() + height);
    QCOMPARE(m_window->minimumHeight(), m_window->maximumHeight());
    QCOMPARE(m_window->width(), 300);
    QCOMPARE(m_window->pos(), QPoint(a.left() + 10, a.top() + placed));
}

void tst_NormalState::aScreenChangeBringsTheWindowBack_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change :
         {"geometry", "work area", "screen added", "screen removed", "window's screen"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void tst_NormalState::aScreenChangeBringsTheWindowBack()
{
    // A window left partly off the work area, as a screen that shrank under it leaves it
    // (the platform here has a fixed screen: the window is put there before it is followed,
    // and the screen's signals are given as a change of the screen gives them).
    QFETCH(QString, change);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect a = area();
    window.move(a.right() - 100, a.bottom() - 50);
    QTRY_COMPARE(window.pos(), QPoint(a.right() - 100, a.bottom() - 50));
    new NormalState(&window, Caption);
    settle();
    QCOMPARE(window.pos(), QPoint(a.right() - 100, a.bottom() - 50));
    QScreen *screen = window.screen();
    if (change == QLatin1String("geometry"))
        emit screen->geometryChanged(screen->geometry());
    else if (change == QLatin1String("work area"))
        emit screen->availableGeometryChanged(a);
    else if (change == QLatin1String("screen added"))
        emit qApp->screenAdded(screen);
    else if (change == QLatin1String("screen removed"))
        emit qApp->screenRemoved(screen);
    else
        emit window.windowHandle()->screenChanged(screen);
    QTRY_COMPARE(window.geometry(), QRect(a.right() + 1 - 300, a.bottom() + 1 - 200, 300, 200));
}

QTEST_MAIN(tst_NormalState)
#include "tst_normalstate.moc"
