#include "RibbonAccessible.h"

#include "RibbonItem.h"

#include <QAccessibleWidget>
#include <QAction>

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

QAccessibleInterface *ribbonFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RibbonItem") && object && object->isWidgetType())
        return new RibbonItemAccessible(static_cast<RibbonItem *>(object));
    return nullptr;
}

} // namespace

namespace ribbon {

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ribbonFactory);
        return true;
    }();
    (void)installed;
}

} // namespace ribbon
