#include "CellRow.h"

#include "Accessible.h"
#include "CellLabel.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>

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

void CellRow::textChanged()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
