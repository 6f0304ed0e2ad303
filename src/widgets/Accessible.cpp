// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessible.h"

#include "AccessibleParts.h"

#include <QAccessible>

namespace {

// Qt asks for each class an object is of, from its own; the families look at the object's type
// (and place), so the first question is answered.
QAccessibleInterface *widgetFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    for (auto factory : {widgets::accessible::ribbonFactory, widgets::accessible::textFactory,
                         widgets::accessible::spinFieldFactory})
        if (QAccessibleInterface *made = factory(object))
            return made;
    return nullptr;
}

} // namespace

namespace widgets {

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(widgetFactory);
        widgets::accessible::renewWhenShownAgain();
        widgets::accessible::guardAccessibilityBus();
        return true;
    }();
    (void)installed;
}

} // namespace widgets
