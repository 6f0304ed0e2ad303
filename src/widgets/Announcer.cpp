// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

void Announcer::announce(const QString &message)
{
    m_message = message;
    if (!QAccessible::isActive())
        return;
#ifdef Q_OS_WIN
    // Qt's UI Automation bridge passes neither a name change (but a combo box's) nor a showing
    // on to screen readers; a value change to a text it raises as a UI Automation
    // notification, which Narrator and NVDA speak at once, the latest replacing one not yet
    // spoken.
    QAccessibleValueChangeEvent changed(this, message);
    QAccessible::updateAccessibility(&changed);
#else
    // The name first, so that a reader that keeps names reads the new one when it hears
    // of the showing.
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}
