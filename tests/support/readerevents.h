// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is sent: accessibility made active as the platform makes it when a
// reader runs, and every accessible event recorded in the order sent.

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QVariant>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace readerevents {

struct Event
{
    QAccessible::Event type;
    QObject *object;
    QVariant value; // of a ValueChanged event
};

/// The events sent while a Recording lives.
inline QList<Event> recorded;

inline void record(QAccessibleEvent *event)
{
    QVariant value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    recorded.append({event->type(), event->object(), value});
}

/// The types of the recorded events for object, in the order sent.
inline QList<QAccessible::Event> eventsFor(const QObject *object)
{
    QList<QAccessible::Event> types;
    for (const Event &event : std::as_const(recorded))
        if (event.object == object)
            types << event.type;
    return types;
}

inline QAccessibleInterface *readerOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

/// For its life the update handler takes the events a screen reader would get, and the
/// platform says accessibility is active (our widgets send events only then); afterwards both
/// are as they were. Qt has no public way to make accessibility active, hence its platform
/// integration. active() says whether it could.
class Recording
{
public:
    Recording()
    {
        recorded.clear();
        m_previousHandler = QAccessible::installUpdateHandler(record);
        m_platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (m_platform) {
            m_wasActive = m_platform->isActive();
            m_platform->setActive(true);
        }
    }
    ~Recording()
    {
        if (m_platform)
            m_platform->setActive(m_wasActive);
        QAccessible::installUpdateHandler(m_previousHandler);
        recorded.clear();
    }
    Recording(const Recording &) = delete;
    Recording &operator=(const Recording &) = delete;

    bool active() const { return m_platform && QAccessible::isActive(); }

private:
    QAccessible::UpdateHandler m_previousHandler = nullptr;
    QPlatformAccessibility *m_platform = nullptr;
    bool m_wasActive = false;
};

} // namespace readerevents
