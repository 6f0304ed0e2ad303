// SPDX-License-Identifier: GPL-3.0-or-later
#include "RibbonCaption.h"

#include "GlyphButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

// Fills a window's caption band with two buttons on the right, paints the title over a gradient
// and turns a left-button drag into a window move. An event filter on the enclosing window
// repaints the band when the title changes. A press first asks the window system to do the move;
// if that is refused, the press stores an offset that the move handler applies until the release.
RibbonCaption::RibbonCaption(QWidget *parent)
    : QWidget(parent), m_minimize(new GlyphButton(this, GlyphButton::Glyph::Minimize)),
      m_close(new GlyphButton(this, GlyphButton::Glyph::Close))
{
    setFixedHeight(Height);
    auto *buttons = new QHBoxLayout(this);
    buttons->setContentsMargins(0, 2, 2, 2);
    buttons->setSpacing(2);
    buttons->addStretch(1);
    for (QToolButton *button : {m_minimize, m_close}) {
        // The button side is what the 2-pixel margins leave of the band: 26 - 2 - 2 = 22.
        button->setFixedSize(Height - 4, Height - 4);
        buttons->addWidget(button);
    }
    connect(m_minimize, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_close, &QToolButton::clicked, this, [this] { window()->close(); });
    if (parent)
        window()->installEventFilter(this);
}

bool RibbonCaption::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::WindowTitleChange)
        update();
    return QWidget::eventFilter(watched, event);
}

void RibbonCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(227, 239, 255));
    band.setColorAt(1, QColor(196, 218, 250));
    painter.fillRect(rect(), band);
    painter.setPen(QColor(62, 106, 170));
    painter.drawText(rect(), Qt::AlignCenter, window()->windowTitle());
}

void RibbonCaption::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Without a window manager there is no system move; then the band moves the window itself.
    QWindow *handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_dragging = true;
    // Pressed at (500, 310) with the window at (400, 300), the offset is (100, 10); a move to
    // (520, 330) then puts the window at (420, 320).
    m_dragOffset = event->globalPosition().toPoint() - window()->pos();
}

void RibbonCaption::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void RibbonCaption::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
