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
    // Stored before the early return: message() stays current with accessibility inactive, and
    // tellReaders() reports the new text.
    m_message = message;
    if (!QAccessible::isActive())
        return;
    tellReaders();
}
