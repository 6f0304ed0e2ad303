// SPDX-License-Identifier: GPL-3.0-or-later
// ActionManager: an action without an execute handler is disabled, and so is its item, with
// nothing to press; a handler set before or after the action is added runs on a click and on a
// screen reader's press.

#include "ActionManager.h"
#include "RibbonItem.h"
#include "itemtest.h"

#include <QAccessible>
#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace itemtest;

// Checks how an action's execute handler decides whether the action and the item tied to it can be
// used. Each test builds an item and an action, hands the action to the manager before or after
// another setup step, shows the window, and then tries the item by mouse and through its
// accessible interface. The data functions supply the orders and item kinds, since the outcome
// must not depend on which step came first.
class tst_ActionManager : public ItemTest
{
    Q_OBJECT

private slots:
    void withoutHandlerDisabled_data();
    void withoutHandlerDisabled();
    void handlerTriggers_data();
    void handlerTriggers();
};

// Crosses both ways of linking with both orders, so the item must end up disabled whether it is
// linked before the manager takes the action or after.
void tst_ActionManager::withoutHandlerDisabled_data()
{
    QTest::addColumn<Link>("how");
    QTest::addColumn<bool>("linkFirst");
    QTest::newRow("setAction, then manager") << Link::SetAction << true;
    QTest::newRow("manager, then setAction") << Link::SetAction << false;
    QTest::newRow("addAction, then manager") << Link::AddAction << true;
    QTest::newRow("manager, then addAction") << Link::AddAction << false;
}

void tst_ActionManager::withoutHandlerDisabled()
{
    QFETCH(Link, how);
    QFETCH(bool, linkFirst);

    RibbonItem *item = addItem(RibbonItem::SmallButton, NoAgeItem);
    auto *action = new QAction(NoAge, m_window.get());
    if (linkFirst)
        link(item, action, how);
    m_manager->addAction(action);
    if (!linkFirst)
        link(item, action, how);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    // The action was created as a child of the window; adding it moves the ownership to the
    // manager.
    QCOMPARE(action->parent(), m_manager);
    QCOMPARE(m_manager->actions(), QList<QAction *>{action});
    QVERIFY(!m_manager->hasExecuteHandler(action));
    // A new QAction starts out enabled, so this state comes from adding it without a handler.
    QVERIFY(!action->isEnabled());
    QVERIFY(!item->isEnabled());

    // The spies start only now, so they count just the two attempts below: a real mouse event and
    // a programmatic click().
    QSignalSpy triggered(action, &QAction::triggered);
    QSignalSpy clicked(item, &QAbstractButton::clicked);
    QTest::mouseClick(item, Qt::LeftButton);
    item->click();
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(triggered.count(), 0);

    // A screen reader meets a label and nothing to press.
    QAccessibleInterface *iface = accessibleOf(item);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QVERIFY(!iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // Asks for the press even though it is not offered, as a client may do so without looking at
    // the names first.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(triggered.count(), 0);
}

void tst_ActionManager::handlerTriggers_data()
{
    QTest::addColumn<RibbonItem::Kind>("kind");
    QTest::addColumn<bool>("handlerFirst");
    QTest::newRow("small, handler after adding") << RibbonItem::SmallButton << false;
    QTest::newRow("small, handler before adding") << RibbonItem::SmallButton << true;
    QTest::newRow("large") << RibbonItem::LargeButton << false;
    QTest::newRow("radio") << RibbonItem::RadioButton << false;
}

void tst_ActionManager::handlerTriggers()
{
    QFETCH(RibbonItem::Kind, kind);
    QFETCH(bool, handlerFirst);

    RibbonItem *item = addItem(kind, QString::fromUtf8("محاسبه(&Z)"));
    auto *action = new QAction(QString::fromUtf8("محاسبه"), m_window.get());
    item->addAction(action);
    // The handler captures this local by reference, so it must not run once the test function has
    // returned.
    int runs = 0;
    if (handlerFirst)
        m_manager->setExecuteHandler(action, this, [&runs] { ++runs; });
    m_manager->addAction(action);
    if (!handlerFirst)
        m_manager->setExecuteHandler(action, this, [&runs] { ++runs; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QVERIFY(m_manager->hasExecuteHandler(action));
    QVERIFY(action->isEnabled());
    QVERIFY(item->isEnabled());

    QTest::mouseClick(item, Qt::LeftButton);
    QCOMPARE(runs, 1);
    // The count goes from 1 to 2: the press runs the handler once more, and exactly once.
    press(item);
    QCOMPARE(runs, 2);
    QCOMPARE(accessibleOf(item)->role(),
             kind == RibbonItem::RadioButton ? QAccessible::RadioButton : QAccessible::Button);

    // The control item of a field is no button.
    RibbonItem *control = addItem(RibbonItem::ControlItem, QString::fromUtf8("سال"));
    // The action still has its handler, yet the count stays at 2 after the click.
    control->setAction(action);
    QCOMPARE(accessibleOf(control)->role(), QAccessible::Grouping);
    control->click();
    QCOMPARE(runs, 2);
}

QTEST_MAIN(tst_ActionManager)

#include "tst_actionmanager.moc"
