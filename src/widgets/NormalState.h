// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a frameless, fixed-size top-level window in its normal state and on its screen.
//
// Out of the full-screen and maximised states, which such a window has no use for: whoever
// asks for them (a window manager's menu, another program), the window returns to its normal
// state, up to a few times in quick succession.
//
// Wholly in its screen's work area (widgets::keepInWorkArea), as high as its design or the
// work area if that is less: when its design height changes, when a screen or its work area
// changes (a projector unplugged, a mode change, a panel added), when the window goes to
// another screen, and when it is moved (by another program or a drag) so that its caption band
// leaves the work area, where the operator could not take it or reach its close button.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QScreen;
class QWidget;
class QWindow;

class NormalState : public QObject
{
    Q_OBJECT

public:
    /// Follows window (a top-level widget), as a child of it; captionHeight is the height of
    /// the band at its top by which it is moved.
    explicit NormalState(QWidget *window, int captionHeight = 0);

    /// Full screen or maximised is refused so many times in a period at most.
    static constexpr int MaxRefusals = 3;
    static constexpr int RefusalPeriodMs = 2000;

    /// Makes the window this high, or as high as its screen's work area where that is less,
    /// its width kept; a shown window moves as little as needed to stand in the work area.
    void setDesignHeight(int height);
    int designHeight() const { return m_designHeight; }

    /// Fits the window into its screen's work area now: its height, then its place. A
    /// minimised, maximised or full-screen window is left as it is.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Whether another refusal keeps within the limit; counts it.
    bool mayRefuse();
    /// Follows the screen's geometry and work area.
    void watchScreen(QScreen *screen);
    /// Follows the window's native window, once it has one, to the screens it goes to.
    void watchWindow();

    QWidget *m_window;
    int m_captionHeight;
    int m_designHeight = 0; // none set: the window's height is its own
    QPointer<QWindow> m_watched;
    QTimer m_fitSoon;         // one fit after a burst of screen changes or moves
    QElapsedTimer m_refusals; // since the first refusal of the period
    int m_refusalCount = 0;
    bool m_refusing = false; // a refusal is on its way
};
