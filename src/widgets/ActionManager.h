// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owns a window's actions and keeps them in the order they were added. An action runs its
// execute handler when triggered; one without a handler is disabled, so its items are
// display-only and drawn grey. A checkable action's key runs its handler without toggling
// it first, as its items do: only the handler sets a check mark.

#include <QAction>
#include <QList>
#include <QObject>
#include <QSet>

class ActionManager : public QObject
{
    Q_OBJECT

public:
    explicit ActionManager(QObject *parent = nullptr);

    /// Takes ownership of the action and appends it to the list.
    void addAction(QAction *action);
    const QList<QAction *> &actions() const { return m_actions; }

    /// Makes the handler the action's execute handler, which enables the action.
    template <typename Receiver, typename Handler>
    void setExecuteHandler(QAction *action, Receiver *receiver, Handler handler)
    {
        connect(action, &QAction::triggered, receiver, handler);
        m_handled.insert(action);
        action->setEnabled(true);
    }

    bool hasExecuteHandler(QAction *action) const { return m_handled.contains(action); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QAction *> m_actions;
    QSet<QAction *> m_handled;
};
