// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: Qt's UI Automation bridge passes neither a name change (but a combo box's) nor a
// showing on to screen readers; a value change to a text it raises as a UI Automation
// notification, which Narrator and NVDA speak at once, the latest replacing one not yet
// spoken.
#include "Announcer.h"

#include <QAccessible>

void Announcer::tellReaders()
{
    QAccessibleValueChangeEvent changed(this, m_message);
    QAccessible::updateAccessibility(&changed);
}
