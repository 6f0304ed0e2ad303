// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The states a fixed-size window without a maximise button never takes, whoever asks.
constexpr Qt::WindowStates Unwanted = Qt::WindowFullScreen | Qt::WindowMaximized;

} // namespace

WindowPlacement::WindowPlacement(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    if (QWindow *handle = window->windowHandle())
        handle->installEventFilter(this);
}

std::optional<QPoint> WindowPlacement::systemPosition(const QWidget *window)
{
    // Other platforms may offer the X11 interface too (the offscreen one does, without a
    // connection); only the xcb one has the windows on an X server.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow *handle = window->windowHandle();
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb") || !handle ||
        !handle->handle() || !handle->screen())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie = xcb_translate_coordinates(
        connection, static_cast<xcb_window_t>(handle->winId()), root, 0, 0);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(connection, cookie, nullptr), &std::free);
    if (!reply || !reply->same_screen)
        return std::nullopt;
    // Qt keeps a screen's top-left corner in native pixels and scales from there.
    const QPoint origin = handle->screen()->geometry().topLeft();
    const QPoint native(reply->dst_x, reply->dst_y);
    return origin + (native - origin) / handle->devicePixelRatio();
}

bool WindowPlacement::synchronise()
{
    const std::optional<QPoint> actual = systemPosition(m_window);
    QWindow *handle = m_window->windowHandle();
    if (!actual || *actual == handle->position())
        return false;
    // Through the native window: the widget may still hold the position it asked for, and
    // would see no move to make.
    handle->setPosition(*actual);
    return true;
}

bool WindowPlacement::mayRefuse()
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

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show) {
            // The native window exists from the first show on; its exposures tell when the
            // window manager has mapped it.
            if (QWindow *handle = m_window->windowHandle()) {
                handle->removeEventFilter(this);
                handle->installEventFilter(this);
            }
        } else if (event->type() == QEvent::WindowStateChange &&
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
    } else if (event->type() == QEvent::Expose) {
        const bool exposed = static_cast<QWindow *>(watched)->isExposed();
        // After the exposure has been painted: the question to the X server waits for its
        // answer, and the window's first frame need not wait with it.
        if (exposed && !m_exposed)
            QMetaObject::invokeMethod(this, &WindowPlacement::synchronise, Qt::QueuedConnection);
        m_exposed = exposed;
    }
    return QObject::eventFilter(watched, event);
}
