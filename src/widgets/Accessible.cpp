// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessible.h"

#include "Announcer.h"
#include "CellLabel.h"
#include "CellRow.h"
#include "RibbonBar.h"
#include "RibbonItem.h"
#include "RibbonPage.h"
#include "RowList.h"
#include "SpinField.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QLineEdit>

#include <private/qaccessiblecache_p.h>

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
            // Its page gives it the focus by keys, though it is no Tab stop.
            s.focusable = true;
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

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        const QAction *action = item()->action();
        if (actionName == pressAction() && action && !action->shortcut().isEmpty())
            return {action->shortcut().toString(QKeySequence::PortableText)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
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

// An item of a list that reads as one line, the cells' texts in reading order, described by
// the row's tooltip; the cells are no objects of their own for a screen reader, so flat
// review meets the row as one item. A row outside a RowList reads as static text. A hidden
// row has no extent and no children, so a reader that keeps old states skips it.
class CellRowAccessible : public QAccessibleWidget
{
public:
    explicit CellRowAccessible(CellRow *row)
        : QAccessibleWidget(row, qobject_cast<RowList *>(row->parentWidget())
                                     ? QAccessible::ListItem
                                     : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<CellRow *>(widget())->readingText() : name;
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
};

// A list whose items are its shown rows, in order: a reader counts only what it can see.
class RowListAccessible : public QAccessibleWidget
{
public:
    explicit RowListAccessible(RowList *list) : QAccessibleWidget(list, QAccessible::List) {}

    int childCount() const override { return int(list()->shownRows().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<CellRow *> shown = list()->shownRows();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(list()->shownRows().indexOf(qobject_cast<CellRow *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (CellRow *row : list()->shownRows())
            if (QRect(row->mapToGlobal(QPoint()), row->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(row);
        return nullptr;
    }

private:
    RowList *list() const { return static_cast<RowList *>(widget()); }
};

// A notification named by the last message; it has no place on screen.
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
};

// A spin field's editor is what takes the focus, so it is the spin button a screen reader
// meets: the field's name, its text (one run of default attributes over the whole text, so
// that a reader that walks attribute runs reads every character), and its value with the
// field's range. The field reports value changes for it.
class SpinFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface,
                            public QAccessibleValueInterface
{
public:
    SpinFieldAccessible(QLineEdit *editor, SpinField *field)
        : QAccessibleWidget(editor, QAccessible::SpinBox), m_field(field)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return editor()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !editor()->isReadOnly();
        s.readOnly = editor()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // Text
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && editor()->hasSelectedText()) {
            *start = editor()->selectionStart();
            *end = editor()->selectionEnd();
        }
    }
    int selectionCount() const override { return editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            editor()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        const int length = characterCount();
        start = std::clamp(start, 0, length);
        end = std::clamp(end, 0, length);
        editor()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return editor()->cursorPosition(); }
    void setCursorPosition(int position) override { editor()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        const QString all = editor()->text();
        start = std::clamp(start, 0, int(all.size()));
        end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(editor()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect local = m_field->characterRect(offset);
        return local.isEmpty() ? QRect()
                               : QRect(editor()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = editor()->mapFromGlobal(point);
        return editor()->rect().contains(local) ? editor()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = length;
        return {};
    }

    // Editable text
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        QString all = editor()->text();
        start = std::clamp(start, 0, int(all.size()));
        end = std::clamp(end, start, int(all.size()));
        editor()->setText(all.replace(start, end - start, text));
    }

    // Value: what the field reads, bounded to its range.
    QVariant currentValue() const override { return m_field->value(); }
    void setCurrentValue(const QVariant &value) override { m_field->setValue(value.toInt()); }
    QVariant maximumValue() const override { return m_field->maximum(); }
    QVariant minimumValue() const override { return m_field->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLineEdit *editor() const { return static_cast<QLineEdit *>(widget()); }

    SpinField *m_field;
};

// A ribbon page is a panel named by its tab, so a screen reader says the tab's name when the
// focus enters the page. The stack that holds the pages is no object a reader presents.
class RibbonPageAccessible : public QAccessibleWidget
{
public:
    explicit RibbonPageAccessible(RibbonPage *page) : QAccessibleWidget(page, QAccessible::Grouping)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<RibbonPage *>(widget())->title();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *widgetFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("RibbonPage"))
        return new RibbonPageAccessible(static_cast<RibbonPage *>(object));
    if (className == QLatin1String("QStackedWidget") && qobject_cast<RibbonBar *>(object->parent()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Client);
    if (className == QLatin1String("RibbonItem"))
        return new RibbonItemAccessible(static_cast<RibbonItem *>(object));
    if (className == QLatin1String("Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    if (className == QLatin1String("RowList"))
        return new RowListAccessible(static_cast<RowList *>(object));
    if (className == QLatin1String("CellRow"))
        return new CellRowAccessible(static_cast<CellRow *>(object));
    if (className == QLatin1String("CellLabel"))
        return new CellLabelAccessible(static_cast<CellLabel *>(object));
    if (className == QLatin1String("QLineEdit")) {
        auto *field = qobject_cast<SpinField *>(object->parent());
        if (field && field->lineEdit() == object)
            return new SpinFieldAccessible(static_cast<QLineEdit *>(object), field);
        return nullptr;
    }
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

namespace widgets {

void renewAccessibility(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent gone(widget, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QList<QWidget *> parts = widget->findChildren<QWidget *>();
    parts.append(widget);
    // Qt's cache watches a widget's destruction from every accessible object it makes for
    // it, and stops only when the widget is destroyed, not when the object is deleted. Each
    // renewal would leave one more watcher on every part, for as long as the window lives:
    // the parts are watched anew from the objects made next.
    QAccessibleCache *cache = QAccessibleCache::instance();
    for (QWidget *part : std::as_const(parts)) {
        if (const QAccessible::Id id = cache->idForObject(part))
            QAccessible::deleteAccessibleInterface(id);
        QObject::disconnect(part, &QObject::destroyed, cache, nullptr);
    }
    QAccessibleEvent made(widget, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&made);
}

} // namespace widgets
