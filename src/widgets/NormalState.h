// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a frameless, fixed-size top-level window out of the full-screen and maximised states,
// which such a window has no use for: whoever asks for them (a window manager's menu, another
// program), the window returns to its normal state, up to a few times in quick succession.

#include <QElapsedTimer>
#include <QObject>

class QWidget;

class NormalState : public QObject
{
    Q_OBJECT

public:
    /// Follows window (a top-level widget), as a child of it.
    explicit NormalState(QWidget *window);

    /// Full screen or maximised is refused so many times in a period at most.
    static constexpr int MaxRefusals = 3;
    static constexpr int RefusalPeriodMs = 2000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Whether another refusal keeps within the limit; counts it.
    bool mayRefuse();

    QWidget *m_window;
    QElapsedTimer m_refusals; // since the first refusal of the period
    int m_refusalCount = 0;
    bool m_refusing = false; // a refusal is on its way
};
