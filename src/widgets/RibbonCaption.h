// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caption band of a frameless window: the window's title, centred, and its minimise and
// close buttons at the right end. Dragging the band moves the window (through the window
// manager where there is one).

#include <QWidget>

class QToolButton;

class RibbonCaption : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Height = 26;

    explicit RibbonCaption(QWidget *parent = nullptr);

    QToolButton *minimizeButton() const { return m_minimize; }
    QToolButton *closeButton() const { return m_close; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QToolButton *m_minimize;
    QToolButton *m_close;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
