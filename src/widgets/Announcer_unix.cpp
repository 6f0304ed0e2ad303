// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms other than Windows: AT-SPI passes a showing on to screen readers.
#include "Announcer.h"

#include <QAccessible>

void Announcer::tellReaders()
{
    // The name first, so that a reader that keeps names reads the new one when it hears
    // of the showing.
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
