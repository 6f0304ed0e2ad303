// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellRow.h"

#include "Accessible.h"
#include "CellLabel.h"
#include "FocusFrame.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <utility>

namespace {

// A box layout mirrors its direction in a right-to-left widget; the opposite direction
// there keeps the cells in the order they were added, from the left.
QBoxLayout::Direction fromTheLeft(Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight;
}

} // namespace

CellRow::CellRow(QWidget *parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    widgets::installAccessibility();
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setDirection(fromTheLeft(layoutDirection()));
}

CellLabel *CellRow::addCell()
{
    auto *cell = new CellLabel(this);
    // The row is read as one line and reports a cell's new text itself.
    cell->setReportsNameChanges(false);
    m_layout->addWidget(cell, 1);
    m_cells.append(cell);
    connect(cell, &CellLabel::textChanged, this, &CellRow::textChanged);
    return cell;
}

QString CellRow::readingText() const
{
    QStringList texts;
    for (const CellLabel *cell : m_cells)
        texts.append(cell->text());
    if (layoutDirection() == Qt::RightToLeft)
        std::reverse(texts.begin(), texts.end());
    return texts.join(QStringLiteral(": "));
}

void CellRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        m_layout->setDirection(fromTheLeft(layoutDirection()));
    QWidget::changeEvent(event);
}

void CellRow::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    widgets::paintFocusFrame(painter, this);
}

void CellRow::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void CellRow::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CellRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_hiddenFromReaders, false))
        widgets::renewAccessibility(this);
}

void CellRow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only a row hidden itself (not one whose window is minimised) is renewed when it
    // shows again.
    if (isHidden())
        m_hiddenFromReaders = true;
}

void CellRow::textChanged()
{
    // A hidden row is renewed when it is shown, and read afresh then.
    if (isVisible() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
