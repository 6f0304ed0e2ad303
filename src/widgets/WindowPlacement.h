// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a frameless, fixed-size top-level window where the window manager put it, as far as
// Qt's idea of its position goes, and keeps it out of the full-screen and maximised states,
// which such a window has no use for.
//
// Qt's xcb backend learns a window's position from ConfigureNotify events. For a real one (not
// sent by the window manager) it asks the X server where the window is when it handles the
// event. Handled while the manager is still taking the window into its frame, the answer is
// the frame's place before the manager has moved it there (the screen's corner). A manager that
// then puts the window exactly where it asked to be has no reason to send another event, and
// Qt keeps the wrong position: it maps the window's points to the wrong place on the screen (a
// screen reader's extents, the start of a system move, so the first drag jumps). So each time
// the window is exposed after being mapped (at start, and when it is restored from an icon),
// this asks the X server where it really is and, if Qt believes otherwise, asks for a move to
// that very place; the manager answers with a ConfigureNotify of its own, which carries the
// true position and which Qt takes as it is.

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    /// Follows window (a top-level widget); the placement is a child of it.
    explicit WindowPlacement(QWidget *window);

    /// Full screen or maximised is refused so many times in a period at most.
    static constexpr int MaxRefusals = 3;
    static constexpr int RefusalPeriodMs = 2000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Where the window's top-left corner is on the screen according to the X server, in the
    /// window's device-independent pixels; none where there is no X server or no native window.
    static std::optional<QPoint> systemPosition(const QWidget *window);

    /// Sets Qt's idea of the window's position right if the X server says otherwise; true if it
    /// had to.
    bool synchronise();
    /// Whether another refusal keeps within the limit; counts it.
    bool mayRefuse();

    QWidget *m_window;
    bool m_exposed = false;
    QElapsedTimer m_refusals; // since the first refusal of the period
    int m_refusalCount = 0;
    bool m_refusing = false; // a refusal is on its way
};
