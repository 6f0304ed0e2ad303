// SPDX-License-Identifier: GPL-3.0-or-later
// Renewing a widget's screen-reader objects. Qt has no public way to drop the objects it keeps
// for a widget, nor to stop its accessibility cache from watching the widget: both go through
// the cache itself, which is private to QtGui (qaccessiblecache_p.h). So this file, and only
// this one, uses Qt's private API. It was verified with Qt 6.4.2, Debian 12's: configuring for
// another Qt version fails (src/widgets/CMakeLists.txt) until it is verified there.

#include "Accessible.h"

#include <QAccessible>
#include <QWidget>

#include <private/qaccessiblecache_p.h>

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
