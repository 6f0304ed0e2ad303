// SPDX-License-Identifier: GPL-3.0-or-later
// Ribbon items and pages as a screen reader meets them.

#include "AccessibleParts.h"

#include "RibbonBar.h"
#include "RibbonItem.h"
#include "RibbonPage.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QStackedWidget>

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
        // A display-only item is a text, there to be read: read-only, not unavailable (a
        // reader says "unavailable" of a disabled object, and skips it).
        if (roleOf(item()) == QAccessible::StaticText) {
            s.disabled = false;
            s.readOnly = true;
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

} // namespace

namespace widgets::accessible {

QAccessibleInterface *ribbonFactory(QObject *object)
{
    if (auto *item = qobject_cast<RibbonItem *>(object))
        return new RibbonItemAccessible(item);
    if (auto *page = qobject_cast<RibbonPage *>(object))
        return new RibbonPageAccessible(page);
    if (auto *stack = qobject_cast<QStackedWidget *>(object))
        if (qobject_cast<RibbonBar *>(stack->parent()))
            return new QAccessibleWidget(stack, QAccessible::Client);
    return nullptr;
}

} // namespace widgets::accessible
