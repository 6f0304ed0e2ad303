// SPDX-License-Identifier: GPL-3.0-or-later
// Renewing the screen-reader objects of rows of cells and ribbon pages when they are shown
// again. Qt reports only a widget's "showing" state when it is shown, so a reader that kept
// the states of its parts from while it was hidden would go on taking them for invisible: each
// is given new objects instead, and the reader told. One event filter on the application does
// it for every such widget, on its first show and on each show after it was hidden itself
// (not when its window was hidden or minimised).
//
// Qt has no public way to stop its accessibility cache from watching a widget, nor to ask
// whether it holds an object for one: both go through the cache itself, which is private to
// QtGui (qaccessiblecache_p.h). So this file, and only this one, uses Qt's private API. It
// was verified with Qt 6.4.2 (Debian 12's) and 6.8.2 (Debian 13's); with another Qt it is
// built without it (VELMORA_UNWATCH_RENEWED unset, src/widgets/CMakeLists.txt), dropping the
// objects through the public API alone.

#include "Accessible.h"
#include "AccessibleParts.h"

#include "RibbonPage.h"
#include "TextRow.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#ifdef VELMORA_UNWATCH_RENEWED
#include <private/qaccessiblecache_p.h>
#endif

namespace {

/// Gives the widget and everything in it new screen-reader objects, and says so.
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

// Marks a widget shown since it was made or last hidden itself. A property of the widget's
// own, so that it goes with the widget: a connection to its destruction would be one more
// watcher on every row and page.
constexpr char ShownToReaders[] = "velmoraShownToReaders";

class RenewalOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !isRenewed(object))
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (type == QEvent::Show) {
            if (!widget->property(ShownToReaders).toBool()) {
                widget->setProperty(ShownToReaders, true);
                renewAccessibility(widget);
            }
        } else if (widget->isHidden()) {
            widget->setProperty(ShownToReaders, QVariant()); // removed
        }
        return false;
    }

private:
    static bool isRenewed(const QObject *object)
    {
        return qobject_cast<const TextRow *>(object) || qobject_cast<const RibbonPage *>(object);
    }
};

} // namespace

namespace widgets::accessible {

void renewWhenShownAgain()
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new RenewalOnShow(application));
}

} // namespace widgets::accessible

namespace widgets {

bool renewalUnwatchesWidgets()
{
#ifdef VELMORA_UNWATCH_RENEWED
    return true;
#else
    return false;
#endif
}

} // namespace widgets
