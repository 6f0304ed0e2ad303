// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionManager.h"

#include <QShortcutEvent>

ActionManager::ActionManager(QObject *parent) : QObject(parent) {}

void ActionManager::addAction(QAction *action)
{
    action->setParent(this);
    m_actions.append(action);
    action->setEnabled(hasExecuteHandler(action));
    action->installEventFilter(this);
    // An action deleted (as a window's actions made at run time may be) leaves the list.
    connect(action, &QObject::destroyed, this, [this, action] {
        m_actions.removeOne(action);
        m_handled.remove(action);
    });
}

bool ActionManager::eventFilter(QObject *watched, QEvent *event)
{
    // QAction takes its key as a trigger, which toggles a checkable action before its
    // handler runs: a check mark would change by itself, and a screen reader hear it.
    if (event->type() == QEvent::Shortcut) {
        auto *action = static_cast<QAction *>(watched);
        if (action->isCheckable() && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            if (action->isEnabled())
                emit action->triggered(action->isChecked());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
