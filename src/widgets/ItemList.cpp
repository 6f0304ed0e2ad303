// SPDX-License-Identifier: GPL-3.0-or-later
#include "ItemList.h"

#include "Accessible.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

ItemList::ItemList(QWidget *parent) : QWidget(parent)
{
    widgets::installAccessibility();
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void ItemList::setItems(const QStringList &items)
{
    m_items = items;
    update();
}

QRect ItemList::itemRect(int row) const
{
    const QRect contents = contentsRect();
    const int height = fontMetrics().height();
    return QRect(contents.left(), contents.top() + row * height, contents.width(), height);
}

void ItemList::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A painter lays text out left to right unless told otherwise; the leading edge of a
    // right-to-left list is its right.
    painter.setLayoutDirection(layoutDirection());
    painter.setClipRect(contentsRect() & event->rect());
    const int alignment = int(Qt::AlignLeading | Qt::AlignVCenter);
    for (int row = 0; row < count(); ++row) {
        const QRect line = itemRect(row);
        if (line.top() > event->rect().bottom())
            break;
        if (line.intersects(event->rect()))
            style()->drawItemText(&painter, line, alignment, palette(), isEnabled(),
                                  m_items.at(row), foregroundRole());
    }
}
