// SPDX-License-Identifier: GPL-3.0-or-later
#include "NormalState.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

// The states a fixed-size window without a maximise button never takes, whoever asks.
constexpr Qt::WindowStates Unwanted = Qt::WindowFullScreen | Qt::WindowMaximized;

} // namespace

NormalState::NormalState(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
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
    if (watched == m_window && event->type() == QEvent::WindowStateChange &&
        (m_window->windowState() & Unwanted) && !m_refusing && mayRefuse()) {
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
    return QObject::eventFilter(watched, event);
}
