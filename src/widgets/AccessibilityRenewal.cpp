// SPDX-License-Identifier: GPL-3.0-or-later
// Renewing a widget's screen-reader objects. Qt has no public way to stop its accessibility
// cache from watching a widget, nor to ask whether it holds an object for one: both go
// through the cache itself, which is private to QtGui (qaccessiblecache_p.h). So this file,
// and only this one, uses Qt's private API. It was verified with Qt 6.4.2 (Debian 12's) and
// 6.8.2 (Debian 13's); with another Qt it is built without it (VELMORA_UNWATCH_RENEWED unset,
// src/widgets/CMakeLists.txt), dropping the objects through the public API alone.

#include "Accessible.h"

#include <QAccessible>
#include <QWidget>

#ifdef VELMORA_UNWATCH_RENEWED
#include <private/qaccessiblecache_p.h>
#endif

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
#ifdef VELMORA_UNWATCH_RENEWED
    QAccessibleCache *cache = QAccessibleCache::instance();
    for (QWidget *part : std::as_const(parts)) {
        if (const QAccessible::Id id = cache->idForObject(part))
            QAccessible::deleteAccessibleInterface(id);
        QObject::disconnect(part, &QObject::destroyed, cache, nullptr);
    }
#else
    // The public API cannot tell a part with an object from one without: asking makes one
    // where there was none, so such a part gains a watcher more than the others.
    for (QWidget *part : std::as_const(parts))
        if (QAccessibleInterface *object = QAccessible::queryAccessibleInterface(part))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(object));
#endif
    // A reader told of the change may still ask about an old object: Orca 48 asks the child
    // named by each children-changed:remove event for its role and name, and the event
    // reaches it after the object is gone. Qt answers "No such object path", which the reader
    // takes for a dead object (Orca logs it as [DEAD] and goes on), and warns "Could not find
    // accessible on path" once per question: a few hundred on the typical road. They are
    // harmless: the old object must go for the reader to meet the new one. Orca 43 does not
    // ask.
    QAccessibleEvent made(widget, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&made);
}

bool renewalUnwatchesWidgets()
{
#ifdef VELMORA_UNWATCH_RENEWED
    return true;
#else
    return false;
#endif
}

} // namespace widgets
