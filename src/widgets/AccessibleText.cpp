// SPDX-License-Identifier: GPL-3.0-or-later
// Text that a widget paints itself, as a screen reader reads it: rows of cells and the lists
// they stand in, and the announcer.

#include "AccessibleParts.h"

#include "Announcer.h"
#include "RowList.h"
#include "TextRow.h"

#include <QAccessibleWidget>

namespace {

/// The list the row was given to (RowList::addRow), its parent; none if it was given to none.
const RowList *listOf(TextRow *row)
{
    const auto *list = qobject_cast<const RowList *>(row->parentWidget());
    return list && list->rows().contains(row) ? list : nullptr;
}

// An item of a list that reads as one line, the cells' texts in reading order, described by
// the row's tooltip; the cells are no objects of their own for a screen reader, so flat
// review meets the row as one item. A row given to no RowList reads as static text. A hidden
// row has no extent and no children, so a reader that keeps old states skips it.
class TextRowAccessible : public QAccessibleWidget
{
public:
    explicit TextRowAccessible(TextRow *row) : QAccessibleWidget(row) {}

    // The list a row is given to makes it its item (RowList::addRow).
    QAccessible::Role role() const override
    {
        return listOf(row()) ? QAccessible::ListItem : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? row()->readingText() : name;
        }
        // Its place in its list first ("3 of 9"), which a reader does not say by itself.
        if (t == QAccessible::Description)
            if (const RowList *list = listOf(row())) {
                const QString place = list->positionText(row());
                const QString own = QAccessibleWidget::text(t);
                if (!place.isEmpty())
                    return own.isEmpty() ? place : place + QLatin1Char('\n') + own;
            }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Its list gives it the focus by keys, though it is no Tab stop.
        s.focusable = role() == QAccessible::ListItem;
        s.selectable = s.focusable;
        s.selected = s.focused;
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

private:
    TextRow *row() const { return static_cast<TextRow *>(widget()); }
};

// A list whose items are its shown rows, in order: a reader counts only what it can see.
class RowListAccessible : public QAccessibleWidget
{
public:
    explicit RowListAccessible(RowList *list) : QAccessibleWidget(list, QAccessible::List) {}

    int childCount() const override { return int(list()->shownRows().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<TextRow *> shown = list()->shownRows();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(list()->shownRows().indexOf(qobject_cast<TextRow *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (TextRow *row : list()->shownRows())
            if (QRect(row->mapToGlobal(QPoint()), row->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(row);
        return nullptr;
    }

private:
    RowList *list() const { return static_cast<RowList *>(widget()); }
};

// A notification named by the last message; it has no place on screen. It is present in its
// window's tree, though off the screen rather than hidden: UI Automation leaves hidden objects
// out of the tree, and a reader that cannot reach the sender of a notification from the
// window may drop it. AT-SPI reports an object off the screen as not showing, as a hidden one.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(widget())->message();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = false;
        s.offscreen = true;
        return s;
    }
};

} // namespace

namespace widgets::accessible {

QAccessibleInterface *textFactory(QObject *object)
{
    if (auto *row = qobject_cast<TextRow *>(object))
        return new TextRowAccessible(row);
    if (auto *list = qobject_cast<RowList *>(object))
        return new RowListAccessible(list);
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new AnnouncerAccessible(announcer);
    return nullptr;
}

} // namespace widgets::accessible
