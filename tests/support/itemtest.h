// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ribbon group in a window, with a field below it and an action manager, for the tests of
// the ribbon's items and of the action manager that enables and runs their actions.

#include "Accessible.h"
#include "ActionManager.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace itemtest {

enum class Link
{
    SetAction,
    AddAction
};

inline const QString NoAgeItem = QString::fromUtf8("هنوز سنی وارد نشده است(&Z)");
inline const QString NoAge = QString::fromUtf8("هنوز سنی وارد نشده است");

inline void link(RibbonItem *item, QAction *action, Link how)
{
    if (how == Link::SetAction)
        item->setAction(action);
    else
        item->addAction(action);
}

inline QAccessibleInterface *accessibleOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

inline void press(QWidget *widget)
{
    QAccessibleInterface *iface = accessibleOf(widget);
    QVERIFY(iface && iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace itemtest

Q_DECLARE_METATYPE(itemtest::Link)

/// An item test's base: each test meets a new window, not shown, holding a ribbon group 93
/// high, a line edit below it and an action manager. QtTest runs the base's init() and
/// cleanup() around each test of the class derived from it.
class ItemTest : public QObject
{
    Q_OBJECT

private slots:
    // The items are read through the widget layer's own screen-reader objects.
    void initTestCase() { widgets::installAccessibility(); }
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 150);
        auto *layout = new QVBoxLayout(m_window.get());
        m_group = new RibbonGroup(m_window.get());
        m_group->setCaption("group");
        m_group->setFixedHeight(93);
        m_edit = new QLineEdit(m_window.get());
        layout->addWidget(m_group);
        layout->addWidget(m_edit);
        m_manager = new ActionManager(m_window.get());
    }
    void cleanup() { m_window.reset(); }

protected:
    /// A new item of the kind in the group, with the caption unless it is null.
    RibbonItem *addItem(RibbonItem::Kind kind, const QString &caption = QString())
    {
        auto *item = new RibbonItem(m_group);
        m_group->addItem(item);
        item->setKind(kind);
        if (!caption.isNull())
            item->setCaption(caption);
        return item;
    }

    std::unique_ptr<QWidget> m_window;
    RibbonGroup *m_group = nullptr;
    QLineEdit *m_edit = nullptr;
    ActionManager *m_manager = nullptr;
};
