// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessible.h"

#include "AccessibleParts.h"

#include <QAccessible>

namespace {

QAccessibleInterface *widgetFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    for (auto factory : {widgets::accessible::ribbonFactory, widgets::accessible::textFactory,
                         widgets::accessible::spinFieldFactory})
        if (QAccessibleInterface *made = factory(className, object))
            return made;
    return nullptr;
}

} // namespace

namespace widgets {

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(widgetFactory);
        widgets::accessible::guardAccessibilityBus();
        return true;
    }();
    (void)installed;
}

} // namespace widgets
