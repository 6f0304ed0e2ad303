// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellLabel.h"

#include "Accessible.h"

#include <QAccessible>
#include <QPainter>
#include <QStyle>

CellLabel::CellLabel(QWidget *parent) : QWidget(parent)
{
    widgets::installAccessibility();
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CellLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
    if (QAccessible::isActive() && m_reportsNameChanges) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    emit textChanged(m_text);
}

bool CellLabel::textFits() const
{
    return fontMetrics().horizontalAdvance(m_text) <= contentsRect().width();
}

QSize CellLabel::sizeHint() const
{
    // A cell's text is one line that never wraps: the font's height is its height, and the
    // advance (which paintEvent measures anyway) stands for the width, which the width
    // policy ignores.
    return QSize(fontMetrics().horizontalAdvance(m_text), fontMetrics().height())
        .grownBy(contentsMargins());
}

void CellLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A painter lays text out left to right unless told otherwise, which would put a leading
    // number at the wrong end of a Persian text.
    painter.setLayoutDirection(layoutDirection());
    const Qt::Alignment alignment =
        textFits() ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    painter.setClipRect(contentsRect());
    style()->drawItemText(&painter, contentsRect(), int(alignment), palette(), isEnabled(), m_text,
                          foregroundRole());
}
