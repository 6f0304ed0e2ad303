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
