// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransientLabel.h"

// One single-shot timer carries each showing: starting it opens the time, and its timeout hides
// the label.
TransientLabel::TransientLabel(QWidget *window, const QPalette &colours, int margin, int shownMs)
    : QLabel(window)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(colours);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(margin);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setSingleShot(true);
    m_timer.setInterval(shownMs);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void TransientLabel::showForAWhile()
{
    raise();
    show();
    m_timer.start();
}

void TransientLabel::dismiss()
{
    // Without the stop, withinTime() would stay true for a label already dismissed.
    m_timer.stop();
    hide();
}
