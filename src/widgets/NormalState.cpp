// SPDX-License-Identifier: GPL-3.0-or-later
#include "NormalState.h"

#include "WorkArea.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The states a fixed-size window without a maximise button never takes, whoever asks.
constexpr Qt::WindowStates Unwanted = Qt::WindowFullScreen | Qt::WindowMaximized;

} // namespace

NormalState::NormalState(QWidget *window, int captionHeight)
    : QObject(window), m_window(window), m_captionHeight(captionHeight)
{
    window->installEventFilter(this);
    // A change of a screen comes as several signals (its geometry, its work area, the
    // window's screen), and a move as several events: the window is fitted once after them.
    m_fitSoon.setSingleShot(true);
    m_fitSoon.setInterval(0);
    connect(&m_fitSoon, &QTimer::timeout, this, &NormalState::fit);
    // Every screen is followed, not just the window's: the fit is the same whichever
    // changed, and a screen the window goes to is followed already.
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        m_fitSoon.start();
    });
    connect(qApp, &QGuiApplication::screenRemoved, &m_fitSoon, qOverload<>(&QTimer::start));
    connect(qApp, &QGuiApplication::primaryScreenChanged, &m_fitSoon, qOverload<>(&QTimer::start));
    watchWindow();
}

void NormalState::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, &m_fitSoon, qOverload<>(&QTimer::start),
            Qt::UniqueConnection);
    connect(screen, &QScreen::availableGeometryChanged, &m_fitSoon, qOverload<>(&QTimer::start),
            Qt::UniqueConnection);
}

void NormalState::watchWindow()
{
    QWindow *handle = m_window->windowHandle();
    if (!handle || handle == m_watched)
        return;
    m_watched = handle;
    connect(handle, &QWindow::screenChanged, &m_fitSoon, qOverload<>(&QTimer::start));
}

void NormalState::setDesignHeight(int height)
{
    m_designHeight = height;
    fit();
}

void NormalState::fit()
{
    m_fitSoon.stop();
    if (m_window->windowState() & (Unwanted | Qt::WindowMinimized))
        return;
    const QScreen *screen = m_window->screen();
    if (!screen) {
        if (m_designHeight > 0)
            m_window->setFixedSize(m_window->width(), m_designHeight);
        return;
    }
    const QRect area = screen->availableGeometry();
    if (m_designHeight > 0) {
        const int height = std::min(m_designHeight, area.height());
        if (m_window->height() != height || m_window->minimumHeight() != height ||
            m_window->maximumHeight() != height)
            m_window->setFixedSize(m_window->width(), height);
    }
    // Before the first show the window is placed by whoever shows it.
    if (!m_window->isVisible())
        return;
    const QPoint place = widgets::keepInWorkArea(area, m_window->geometry());
    if (place != m_window->pos())
        m_window->move(place);
}

bool NormalState::mayRefuse()
{
    // A window manager that sets the state again at once, whatever the window says, would
    // otherwise keep both busy for good: after a few refusals in quick succession the
    // window lets it have its way.
    if (!m_refusals.isValid() || m_refusals.elapsed() > RefusalPeriodMs) {
        m_refusals.start();
        m_refusalCount = 0;
    }
    return ++m_refusalCount <= MaxRefusals;
}

bool NormalState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if ((m_window->windowState() & Unwanted) && !m_refusing && mayRefuse()) {
            // Asked for by the window manager or another program: the window returns to its
            // normal state once the change has been taken in.
            m_refusing = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_refusing = false;
                    m_window->setWindowState(m_window->windowState() & ~Unwanted);
                },
                Qt::QueuedConnection);
        }
        // In its normal state (restored, or out of full screen), the window is fitted to the
        // work area as that stands now.
        if (!(m_window->windowState() & (Unwanted | Qt::WindowMinimized)))
            m_fitSoon.start();
        break;
    case QEvent::Move:
        // A move the window makes itself keeps the caption band in the work area; another
        // one that takes it out (a program moving the window to negative coordinates, a
        // drag past the screen's top) is undone once the moves have come in.
        if (const QScreen *screen = m_window->screen();
            screen && m_window->isVisible() &&
            !(m_window->windowState() & (Unwanted | Qt::WindowMinimized)) &&
            !widgets::captionBandInWorkArea(screen->availableGeometry(), m_window->geometry(),
                                            m_captionHeight))
            m_fitSoon.start();
        break;
    case QEvent::Show:
    case QEvent::WinIdChange:
        watchWindow();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
