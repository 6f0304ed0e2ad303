// SPDX-License-Identifier: GPL-3.0-or-later
#include "RibbonGroupLayout.h"

#include "RibbonItem.h"

#include <QWidget>

namespace {

// Arranges a group's items in columns through one routine, arrange(), which sizeHint() runs
// without placing anything and setGeometry() runs to place the items, so the measured width and
// the placement follow the same rules. Changes to the rows, the offset or the item list invalidate
// the layout. The layout owns its QLayoutItems until takeAt() hands one to the caller.
constexpr int LargeItemTop = 2;

bool isLarge(const QLayoutItem *item)
{
    const auto *ribbonItem = qobject_cast<const RibbonItem *>(item->widget());
    return ribbonItem && ribbonItem->kind() == RibbonItem::LargeButton;
}

} // namespace

RibbonGroupLayout::RibbonGroupLayout(QWidget *group) : QLayout(group)
{
    setContentsMargins(4, 0, 4, 0);
    setSpacing(3); // between columns
}

RibbonGroupLayout::~RibbonGroupLayout()
{
    qDeleteAll(m_items);
}

void RibbonGroupLayout::setRows(int rows)
{
    // At least one row: RibbonGroup::neighbour() divides by this number.
    m_rows = std::max(1, rows);
    invalidate();
}

void RibbonGroupLayout::setFirstRowOffset(int offset)
{
    m_firstRowOffset = offset;
    invalidate();
}

void RibbonGroupLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *RibbonGroupLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

QSize RibbonGroupLayout::sizeHint() const
{
    // One ordinary item reserves the height of all rows, even if its column is not full.
    int bottom = 0;
    for (const QLayoutItem *item : m_items)
        bottom =
            std::max(bottom, isLarge(item) ? LargeItemTop + item->sizeHint().height()
                                           : m_firstRowOffset + m_rows * RibbonItem::RowHeight);
    return {arrange(QRect(), false), bottom};
}

void RibbonGroupLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int RibbonGroupLayout::arrange(const QRect &rect, bool place) const
{
    const QMargins margins = contentsMargins();
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = margins.left(); // from the leading edge
    int row = 0;
    int columnWidth = 0;
    auto closeColumn = [&] {
        // A large item closes the column before and after itself; an empty column adds no width,
        // so two large items in a row get a single gap.
        if (columnWidth > 0)
            x += columnWidth + spacing();
        columnWidth = 0;
        row = 0;
    };
    for (QLayoutItem *item : m_items) {
        // A hidden widget's item counts as empty and takes up no row.
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        const bool large = isLarge(item);
        if (large || row == m_rows)
            closeColumn();
        if (place) {
            const int top = large ? LargeItemTop : m_firstRowOffset + row * RibbonItem::RowHeight;
            // QRect::right() is the last pixel inside, hence the + 1. In a rect from 0 and 200
            // wide, a 50-wide item at x = 4 gets left 146 and ends 4 pixels from the right edge.
            const int left = rtl ? rect.right() + 1 - x - hint.width() : rect.left() + x;
            item->setGeometry(QRect(left, rect.top() + top, hint.width(), hint.height()));
        }
        columnWidth = std::max(columnWidth, hint.width());
        ++row;
        if (large)
            closeColumn();
    }
    closeColumn();
    // Drops the gap after the last column: widths 50 and 40 bring x to 4 + 50 + 3 + 40 + 3 = 100,
    // and the result is 101.
    return x - spacing() + margins.right();
}
