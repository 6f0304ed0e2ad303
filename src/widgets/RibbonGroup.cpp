// SPDX-License-Identifier: GPL-3.0-or-later
#include "RibbonGroup.h"

#include "RibbonGroupLayout.h"
#include "RibbonItem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>

namespace {
// Joins a group to its page, hands rows, offset and item placement to a RibbonGroupLayout, and
// paints the frame and caption band itself. The arrow-key lookup works on plain indexes: items()
// is read as a column-by-column numbering, so a step across is a jump of rows() places. The size
// hint is the layout's, widened for the caption and raised by the band.
constexpr int CaptionMargin = 4;
} // namespace

RibbonGroup::RibbonGroup(QWidget *parent) : QWidget(parent), m_layout(new RibbonGroupLayout(this))
{
}

void RibbonGroup::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    updateGeometry();
    update();
}

int RibbonGroup::rows() const
{
    return m_layout->rows();
}

void RibbonGroup::setRows(int rows)
{
    m_layout->setRows(rows);
}

int RibbonGroup::firstRowOffset() const
{
    return m_layout->firstRowOffset();
}

void RibbonGroup::setFirstRowOffset(int offset)
{
    m_layout->setFirstRowOffset(offset);
}

void RibbonGroup::addItem(RibbonItem *item)
{
    // The layout makes the group the item's parent.
    m_layout->addWidget(item);
    // The group leads its radio items' keys: it knows their columns.
    item->installEventFilter(this);
}

bool RibbonGroup::leaveByKey(Leave how)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&RibbonGroup::leftByKey)))
        return false;
    emit leftByKey(how);
    return true;
}

QList<RibbonItem *> RibbonGroup::items() const
{
    QList<RibbonItem *> added;
    for (int i = 0; i < m_layout->count(); ++i)
        if (auto *item = qobject_cast<RibbonItem *>(m_layout->itemAt(i)->widget()))
            added.append(item);
    return added;
}

RibbonItem *RibbonGroup::neighbour(const RibbonItem *item, int rowStep, int columnStep) const
{
    const QList<RibbonItem *> all = items();
    const qsizetype at = all.indexOf(const_cast<RibbonItem *>(item));
    if (at < 0)
        return nullptr;
    // With 3 rows, item 4 is the middle of the second column: one column on is item 7, one row up
    // is item 3. A step down from item 2, the foot of the first column, goes on to item 3 at the
    // top of the next.
    const qsizetype to = at + rowStep + qsizetype(columnStep) * rows();
    if (to < 0)
        return nullptr;
    // With 5 items in 3 rows, a step across from item 2 aims at index 5; its column 0 lies before
    // the last column 1, so item 4 is returned. From item 4 itself there is no further column and
    // the result is null.
    if (to >= all.size()) {
        // Across into the last column, which is shorter: its last item.
        const qsizetype lastColumn = (all.size() - 1) / rows();
        return columnStep > 0 && rowStep == 0 && at / rows() < lastColumn ? all.back() : nullptr;
    }
    return all[to];
}

RibbonItem *RibbonGroup::markedItem() const
{
    for (RibbonItem *item : items())
        if (item->kind() == RibbonItem::RadioButton && item->isMarked())
            return item;
    return nullptr;
}

bool RibbonGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->parent() == this)
        if (auto *item = qobject_cast<RibbonItem *>(watched))
            return radioItemKey(item, static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool RibbonGroup::radioItemKey(RibbonItem *item, QKeyEvent *event)
{
    if (item->kind() != RibbonItem::RadioButton || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    // Columns run from the group's leading edge, so the next column is to the right only
    // in a left-to-right group.
    const int across = isRightToLeft() ? -1 : 1;
    RibbonItem *to = nullptr;
    switch (event->key()) {
    case Qt::Key_Up:
        to = neighbour(item, -1, 0);
        break;
    case Qt::Key_Down:
        to = neighbour(item, 1, 0);
        break;
    case Qt::Key_Left:
        to = neighbour(item, 0, -across);
        break;
    case Qt::Key_Right:
        to = neighbour(item, 0, across);
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const QList<RibbonItem *> all = items();
        to = event->key() == Qt::Key_Home ? all.first() : all.last();
        break;
    }
    case Qt::Key_Escape:
        // A press held down by Space is let go first, as a button does.
        return !item->isDown() && leaveByKey(Leave::Back);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            item->click();
        return true;
    default:
        // Space presses and releases as the mouse does (QAbstractButton).
        return false;
    }
    if (to)
        to->setFocus(Qt::OtherFocusReason);
    return true;
}

bool RibbonGroup::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab on an item reach its group here, before the item's key handler sees
    // them. The group's other items are no Tab stops: the keys leave the group from a radio
    // item, where its holder leads them.
    auto *item = qobject_cast<RibbonItem *>(QApplication::focusWidget());
    if (item && item->parentWidget() == this && item->kind() == RibbonItem::RadioButton &&
        leaveByKey(next ? Leave::Next : Leave::Previous))
        return true;
    return QWidget::focusNextPrevChild(next);
}

QSize RibbonGroup::sizeHint() const
{
    // As wide as its columns, or as its caption if that is wider.
    const QSize items = m_layout->sizeHint();
    const int captionWidth = fontMetrics().horizontalAdvance(m_caption) + 2 * CaptionMargin;
    return {std::max(items.width(), captionWidth), items.height() + CaptionHeight};
}

// The base class would answer from the layout alone, which knows nothing of the caption band.
QSize RibbonGroup::minimumSizeHint() const
{
    return sizeHint();
}

void RibbonGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A painter lays text out left to right unless told otherwise, which would put a leading
    // number at the wrong end of a Persian text.
    painter.setLayoutDirection(layoutDirection());
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel insets centre the one-pixel pen on whole pixels, so antialiasing does not
    // blur the straight edges.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, QColor(222, 232, 245));
    fill.setColorAt(1, QColor(209, 223, 240));
    painter.setPen(QColor(158, 190, 232));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 3, 3);

    const QRectF band(frame.left() + 1, frame.bottom() - CaptionHeight, frame.width() - 2,
                      CaptionHeight - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(193, 216, 240));
    painter.drawRect(band);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(band, Qt::AlignCenter, m_caption);
}
