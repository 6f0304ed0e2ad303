// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionManager.h"

ActionManager::ActionManager(QObject *parent) : QObject(parent) {}

void ActionManager::addAction(QAction *action)
{
    action->setParent(this);
    m_actions.append(action);
    action->setEnabled(hasExecuteHandler(action));
}
