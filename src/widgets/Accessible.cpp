#include "Accessible.h"

#include "CellLabel.h"
#include "ItemList.h"
#include "RibbonItem.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QHash>

namespace {

// Radio items are not checkable buttons: their mark shows the action's checked state and
// only the action's handler moves it. So a screen reader gets a radio button whose Press
// clicks the item (which can never uncheck it), and display-only items read as labels.
class RibbonItemAccessible : public QAccessibleWidget
{
public:
    explicit RibbonItemAccessible(RibbonItem *item) : QAccessibleWidget(item) {}

    // The role follows the item's kind and action, which a form sets after construction.
    QAccessible::Role role() const override { return roleOf(item()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return item()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (item()->kind() == RibbonItem::RadioButton) {
            s.checkable = true;
            s.checked = item()->isMarked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (!pressable())
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && pressable())
            item()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    RibbonItem *item() const { return static_cast<RibbonItem *>(widget()); }
    bool pressable() const
    {
        return item()->isEnabled() && item()->kind() != RibbonItem::ControlItem;
    }

    static QAccessible::Role roleOf(const RibbonItem *item)
    {
        switch (item->kind()) {
        case RibbonItem::RadioButton:
            return QAccessible::RadioButton;
        case RibbonItem::ControlItem:
            return QAccessible::Grouping;
        case RibbonItem::LargeButton:
        case RibbonItem::SmallButton:
            break;
        }
        const bool displayOnly = item->action() && !item->action()->isEnabled();
        return displayOnly ? QAccessible::StaticText : QAccessible::Button;
    }
};

// Reads as a label does: static text named by its text, described by its tooltip (the
// widget's default description).
class CellLabelAccessible : public QAccessibleWidget
{
public:
    explicit CellLabelAccessible(CellLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<CellLabel *>(widget())->text() : name;
        }
        return QAccessibleWidget::text(t);
    }
};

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

QAccessibleInterface *widgetFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("RibbonItem"))
        return new RibbonItemAccessible(static_cast<RibbonItem *>(object));
    if (className == QLatin1String("CellLabel"))
        return new CellLabelAccessible(static_cast<CellLabel *>(object));
    if (className == QLatin1String("ItemList"))
        return new ItemListAccessible(static_cast<ItemList *>(object));
    return nullptr;
}

} // namespace

namespace widgets {

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(widgetFactory);
        return true;
    }();
    (void)installed;
}

} // namespace widgets
