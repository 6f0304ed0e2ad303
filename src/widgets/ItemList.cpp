#include "ItemList.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace {

// One row of the list, read by its text. A row is no object of its own, so the list's
// interface registers it with the accessibility cache and deletes it with itself.
class ItemListRowAccessible : public QAccessibleInterface
{
public:
    ItemListRowAccessible(ItemList *list, int row) : m_list(list), m_row(row) {}

    int row() const { return m_row; }
    ItemList *list() const { return m_list; }

    // Rows past the end stay registered after the items shrink; they read as gone.
    bool isValid() const override { return m_row < m_list->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent()->window(); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_list);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_list->item(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const QRect shown = m_list->itemRect(m_row) & m_list->rect();
        return shown.isEmpty() ? QRect()
                               : QRect(m_list->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.readOnly = true;
        s.invisible = !m_list->isVisible();
        s.offscreen = !m_list->rect().intersects(m_list->itemRect(m_row));
        return s;
    }

private:
    ItemList *m_list;
    int m_row;
};

// Reads as a list whose children are its rows.
class ItemListAccessible : public QAccessibleWidget
{
public:
    explicit ItemListAccessible(ItemList *list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ItemListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= list()->count())
            return nullptr;
        auto id = m_rows.constFind(index);
        if (id == m_rows.cend())
            id = m_rows.insert(index, QAccessible::registerAccessibleInterface(
                                          new ItemListRowAccessible(list(), index)));
        return QAccessible::accessibleInterface(*id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *row = dynamic_cast<const ItemListRowAccessible *>(child);
        return row && row->list() == list() && row->isValid() ? row->row() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint point = list()->mapFromGlobal(QPoint(x, y));
        if (!list()->rect().contains(point))
            return nullptr;
        for (int row = 0; row < list()->count(); ++row)
            if (list()->itemRect(row).contains(point))
                return child(row);
        return nullptr;
    }

private:
    ItemList *list() const { return static_cast<ItemList *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_rows; // made on first request
};

QAccessibleInterface *itemListFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ItemList") && object && object->isWidgetType())
        return new ItemListAccessible(static_cast<ItemList *>(object));
    return nullptr;
}

} // namespace

ItemList::ItemList(QWidget *parent) : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(itemListFactory);
        return true;
    }();
    (void)accessible;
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
