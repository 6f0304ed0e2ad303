// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowList.h"

#include "Accessible.h"
#include "CellRow.h"

#include <QApplication>
#include <QKeyEvent>

RowList::RowList(QWidget *parent) : QWidget(parent)
{
    widgets::installAccessibility();
}

QList<CellRow *> RowList::rows() const
{
    return findChildren<CellRow *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<CellRow *> RowList::shownRows() const
{
    QList<CellRow *> shown;
    for (CellRow *row : rows())
        if (!row->isHidden())
            shown.append(row);
    return shown;
}

bool RowList::hasFocusedRow() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && focus->parentWidget() == this && qobject_cast<const CellRow *>(focus);
}

bool RowList::enter()
{
    const QList<CellRow *> shown = shownRows();
    if (shown.isEmpty())
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && !focus->isWindow() && !isAncestorOf(focus))
        m_returnFocus = focus;
    focusRow(m_lastRow && shown.contains(m_lastRow) ? m_lastRow.data() : shown.front());
    return true;
}

void RowList::leave()
{
    QWidget *back = m_returnFocus;
    // A control on a page that is hidden now, or disabled, cannot take the focus.
    if (back && back->isVisible() && back->isEnabled() && back->window() == window())
        back->setFocus(Qt::ShortcutFocusReason);
}

void RowList::focusRow(CellRow *row)
{
    m_lastRow = row;
    row->setFocus(Qt::OtherFocusReason);
}

void RowList::keyPressEvent(QKeyEvent *event)
{
    // A row takes no keys itself: they come to the list.
    const QList<CellRow *> shown = shownRows();
    const auto at = shown.indexOf(qobject_cast<CellRow *>(QApplication::focusWidget()));
    if (at < 0 || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    qsizetype to = at;
    switch (event->key()) {
    case Qt::Key_Up:
        to = std::max<qsizetype>(at - 1, 0);
        break;
    case Qt::Key_Down:
        to = std::min(at + 1, shown.size() - 1);
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = shown.size() - 1;
        break;
    case Qt::Key_Escape:
        leave();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (to != at)
        focusRow(shown[to]);
}

bool RowList::focusNextPrevChild(bool next)
{
    // A row that is hidden while it has the focus asks its parent to move the focus on. The
    // list keeps it instead, so that it does not pass through the window's other controls
    // (a field left that way would calculate), and gives it to the first row shown once
    // the rows are placed.
    auto *focus = qobject_cast<CellRow *>(QApplication::focusWidget());
    if (focus && focus->parentWidget() == this && focus->isHidden()) {
        setFocus(Qt::OtherFocusReason);
        if (!std::exchange(m_refocusPending, true))
            QMetaObject::invokeMethod(this, &RowList::refocus, Qt::QueuedConnection);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void RowList::refocus()
{
    m_refocusPending = false;
    if (!hasFocus())
        return;
    const QList<CellRow *> shown = shownRows();
    if (!shown.isEmpty())
        focusRow(shown.front());
}
