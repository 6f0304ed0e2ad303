// SPDX-License-Identifier: GPL-3.0-or-later
// RibbonItem: caption rules, an item following its action's text, radio items for screen
// readers, focus.

#include "ActionManager.h"
#include "Caption.h"
#include "RibbonItem.h"
#include "itemtest.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace itemtest;

namespace {

// Without its marker this still differs from VersionAction (96 - 1395 against 95 - 1396), so an
// item with this caption has a text of its own and must not follow the action. The marker here
// holds a digit, not a letter.
const QString VersionItem = QString::fromUtf8("سال تحصیلی 96 - 1395(&9)");
const QString VersionAction = QString::fromUtf8("سال تحصیلی 95 - 1396");

} // namespace

// Qt Test runs the private slots as tests and calls one once per row when a slot of the same name
// plus _data exists. The window, group, manager and line edit the tests use come from the ItemTest
// base.
class tst_RibbonItem : public ItemTest
{
    Q_OBJECT

private slots:
    void withoutAccessKey_data();
    void withoutAccessKey();
    void captionWithoutMarker();

    void followsAction_data();
    void followsAction();
    void formOrder_data();
    void formOrder();
    void emptyCaptionTakesActionText();

    void radioAccessible();
    void radioPressNeverToggles_data();
    void radioPressNeverToggles();
    void radioHandlerMovesMark();

    void neverTakesFocus();
    void reservedTextsKeepTheWidth();
};

void tst_RibbonItem::reservedTextsKeepTheWidth()
{
    // The item and its group keep the width of the widest reserved text, whatever the caption
    // shows, and grow only for a caption wider still.
    RibbonItem *item = addItem(RibbonItem::SmallButton, QStringLiteral("short"));
    m_window->show();
    const QString widest = QStringLiteral("a much longer caption than that");
    item->setReservedTexts({widest});
    // Measured while the caption is still "short", so this is the width the reserved text gives
    // and not the width of the caption on show.
    const int width = item->sizeHint().width();
    const int groupWidth = m_group->sizeHint().width();
    // Strictly wider than the bare text: the item needs room around its caption too.
    QVERIFY(width > item->fontMetrics().horizontalAdvance(widest));
    // The narrow captions come both before and after the widest, so neither growing to the
    // reserved text nor shrinking back from it may move the width.
    for (const QString &caption : {QStringLiteral("x"), widest, QStringLiteral("medium one")}) {
        item->setCaption(caption);
        QCOMPARE(item->sizeHint().width(), width);
        QCOMPARE(m_group->sizeHint().width(), groupWidth);
    }
    item->setCaption(widest + widest);
    QVERIFY(item->sizeHint().width() > width);
}

// A marker is an ampersand and one letter or digit in parentheses at the very end of the text. The
// later rows each break one part of that form and must come back unchanged.
void tst_RibbonItem::withoutAccessKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("marker") << "abc(&Z)"
                            << "abc";
    QTest::newRow("digit marker") << VersionItem << QString::fromUtf8("سال تحصیلی 96 - 1395");
    QTest::newRow("lower case") << NoAge + "(&z)" << NoAge;
    // A text that is nothing but a marker leaves an empty string.
    QTest::newRow("marker only") << "(&Z)"
                                 << "";
    QTest::newRow("none") << NoAge << NoAge;
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("not at the end") << "a(&Z)b"
                                    << "a(&Z)b";
    QTest::newRow("no ampersand") << "a(Z)"
                                  << "a(Z)";
    QTest::newRow("two letters") << "a(&ZZ)"
                                 << "a(&ZZ)";
    QTest::newRow("ampersand inside") << "&Save"
                                      << "&Save";
}

void tst_RibbonItem::withoutAccessKey()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(caption::withoutAccessKey(text), stripped);
}

void tst_RibbonItem::captionWithoutMarker()
{
    // caption() gives back what was set, marker included, while text() and the accessible name
    // leave the marker out. The second caption shows that a later change reaches all three as
    // well.
    for (const RibbonItem::Kind kind : {RibbonItem::SmallButton, RibbonItem::LargeButton,
                                        RibbonItem::RadioButton, RibbonItem::ControlItem}) {
        RibbonItem *item = addItem(kind, NoAgeItem);
        QCOMPARE(item->caption(), NoAgeItem);
        QCOMPARE(item->text(), NoAge);
        QCOMPARE(accessibleOf(item)->text(QAccessible::Name), NoAge);

        item->setCaption(VersionItem);
        QCOMPARE(item->caption(), VersionItem);
        QCOMPARE(item->text(), QString::fromUtf8("سال تحصیلی 96 - 1395"));
        QCOMPARE(accessibleOf(item)->text(QAccessible::Name), item->text());
    }
}

// An item follows its action when the two texts are equal at linking, markers left aside on either
// side. Otherwise it keeps its own caption whatever the action says later.
void tst_RibbonItem::followsAction_data()
{
    QTest::addColumn<Link>("how");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("actionText");
    QTest::addColumn<QStringList>("laterTexts");
    QTest::addColumn<QStringList>("shown"); // the item's text after each later text

    const QString age1 = QString::fromUtf8("6 سال و 2 ماه و 3 روز");
    const QString age2 = QString::fromUtf8("7 سال و 0 ماه و 1 روز");
    const QString version2 = QString::fromUtf8("سال تحصیلی 97 - 1398");
    const QString keeps = QString::fromUtf8("سال تحصیلی 96 - 1395");
    for (const auto &[how, name] :
         {std::pair{Link::SetAction, "setAction"}, std::pair{Link::AddAction, "addAction"}}) {
        // The last later text is empty: even then the item's own caption stays.
        QTest::addRow("different caption kept (%s)", name)
            << how << VersionItem << VersionAction << QStringList{version2, VersionAction, ""}
            << QStringList{keeps, keeps, keeps};
        // The action passes through its first text again and then changes once more, so following
        // must outlast a return to the starting text.
        QTest::addRow("equal caption follows (%s)", name)
            << how << NoAgeItem << NoAge << QStringList{age1, age2, NoAge, age1}
            << QStringList{age1, age2, NoAge, age1};
        // Here the marker is on the action's side: "(&A)" is ignored in the comparison and the
        // item still follows.
        QTest::addRow("equal caption, action with marker (%s)", name)
            << how << NoAge << NoAge + "(&A)" << QStringList{age1, age2} << QStringList{age1, age2};
        QTest::addRow("identical caption follows (%s)", name)
            << how << NoAge << NoAge << QStringList{age1, age2} << QStringList{age1, age2};
    }
}

void tst_RibbonItem::followsAction()
{
    QFETCH(Link, how);
    QFETCH(QString, caption);
    QFETCH(QString, actionText);
    QFETCH(QStringList, laterTexts);
    QFETCH(QStringList, shown);

    RibbonItem *item = addItem(RibbonItem::SmallButton, caption);
    auto *action = new QAction(actionText, m_window.get());
    m_manager->addAction(action);
    link(item, action, how);
    QCOMPARE(item->action(), action);
    // Linking leaves a caption that was already set as it is, marker and all, even in the rows
    // where the item follows.
    QCOMPARE(item->caption(), caption);
    QCOMPARE(item->text(), caption::withoutAccessKey(caption));

    // The two lists go in step: shown needs an entry for every later text, or the index runs past
    // its end.
    for (qsizetype i = 0; i < laterTexts.size(); ++i) {
        action->setText(laterTexts[i]);
        QCOMPARE(item->text(), shown[i]);
        QCOMPARE(accessibleOf(item)->text(QAccessible::Name), shown[i]);
        // Changes other than the text change no caption.
        action->setToolTip(QString("tip %1").arg(i));
        // QAction emits changed() for the tool tip and the enabled state as it does for the text,
        // so an item that copied the text at every change() without its rule would lose a kept
        // caption here.
        action->setEnabled(!action->isEnabled());
        QCOMPARE(item->text(), shown[i]);
    }
}

void tst_RibbonItem::formOrder_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("actionText");
    QTest::addColumn<bool>("follows");
    QTest::newRow("version") << VersionItem << VersionAction << false;
    QTest::newRow("age") << NoAgeItem << NoAge << true;
}

void tst_RibbonItem::formOrder()
{
    // What setupUi does: the item is made, linked by addAction, and only then are the texts
    // set, the action's first.
    QFETCH(QString, caption);
    QFETCH(QString, actionText);
    QFETCH(bool, follows);

    RibbonItem *item = addItem(RibbonItem::SmallButton);
    auto *action = new QAction(m_window.get());
    // At this point both texts are empty, so whether the item follows can't be settled at linking.
    // It has to come out right once the caption arrives: VersionItem differs from the action's
    // text and stays, NoAgeItem equals it without the marker and follows.
    item->addAction(action);
    action->setText(actionText);
    item->setCaption(caption);
    // Registered with the manager after linking, the reverse of followsAction(); the outcome must
    // not depend on that order.
    m_manager->addAction(action);
    QCOMPARE(item->text(), caption::withoutAccessKey(caption));

    const QString later = QString::fromUtf8("۵ سال");
    action->setText(later);
    QCOMPARE(item->text(), follows ? later : caption::withoutAccessKey(caption));
    // Back to the action's first text: an item with its own caption must not pick it up now
    // either.
    action->setText(actionText);
    QCOMPARE(item->text(), follows ? actionText : caption::withoutAccessKey(caption));
}

void tst_RibbonItem::emptyCaptionTakesActionText()
{
    // No caption is given, so the item has nothing of its own to keep and shows the action's text
    // from the moment it is linked.
    RibbonItem *item = addItem(RibbonItem::RadioButton);
    auto *action = new QAction(QString::fromUtf8("کودکستان"), m_window.get());
    item->setAction(action);
    QCOMPARE(item->text(), QString::fromUtf8("کودکستان"));
    action->setText(QString::fromUtf8("دبستان"));
    QCOMPARE(item->text(), QString::fromUtf8("دبستان"));

    // Unlinked, the item keeps its caption.
    item->setAction(nullptr);
    QCOMPARE(item->action(), nullptr);
    action->setText(QString::fromUtf8("راهنمایی"));
    // What stays is the last text shown while linked, not the empty caption the item started with.
    QCOMPARE(item->text(), QString::fromUtf8("دبستان"));

    // QWidget::removeAction unlinks an action linked by QWidget::addAction.
    RibbonItem *other = addItem(RibbonItem::SmallButton);
    other->addAction(action);
    QCOMPARE(other->action(), action);
    // The action's text was changed after the first item was unlinked, so the new item starts with
    // that current text.
    QCOMPARE(other->text(), QString::fromUtf8("راهنمایی"));
    other->removeAction(action);
    QCOMPARE(other->action(), nullptr);
    action->setText(QString::fromUtf8("دبیرستان"));
    QCOMPARE(other->text(), QString::fromUtf8("راهنمایی"));
}

void tst_RibbonItem::radioAccessible()
{
    RibbonItem *item = addItem(RibbonItem::RadioButton);
    auto *action = new QAction(QString::fromUtf8("کودکستان"), m_window.get());
    action->setCheckable(true);
    m_manager->addAction(action);
    // The handler does nothing but has to be there: an item whose action has no handler is
    // disabled, as the end of this test shows.
    m_manager->setExecuteHandler(action, this, [] {});
    item->setAction(action);

    // Fetched once and read again after each change, so the state has to come from the action's
    // current state and not from a copy made here.
    QAccessibleInterface *iface = accessibleOf(item);
    QCOMPARE(iface->role(), QAccessible::RadioButton);
    QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8("کودکستان"));
    QVERIFY(iface->state().checkable);
    QVERIFY(!iface->state().checked);
    QVERIFY(!item->isMarked());
    // The button itself is not checkable, so a click can't toggle it. The mark and the accessible
    // checkable state come from the action.
    QVERIFY(!item->isCheckable());

    action->setChecked(true);
    QVERIFY(item->isMarked());
    QVERIFY(iface->state().checked);
    QVERIFY(iface->state().checkable);
    action->setChecked(false);
    QVERIFY(!item->isMarked());
    QVERIFY(!iface->state().checked);

    // A radio item of an action without handler is still a radio button, but disabled.
    RibbonItem *shown = addItem(RibbonItem::RadioButton, QString::fromUtf8("دبستان"));
    auto *display = new QAction(QString::fromUtf8("دبستان"), m_window.get());
    display->setCheckable(true);
    m_manager->addAction(display);
    shown->setAction(display);
    // The mark still follows the action although the item is disabled.
    display->setChecked(true);
    QCOMPARE(accessibleOf(shown)->role(), QAccessible::RadioButton);
    QVERIFY(accessibleOf(shown)->state().checked);
    QVERIFY(accessibleOf(shown)->state().disabled);
}

void tst_RibbonItem::radioPressNeverToggles_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("checked, accessible press") << true << false;
    QTest::newRow("unchecked, accessible press") << false << false;
    QTest::newRow("checked, mouse") << true << true;
    QTest::newRow("unchecked, mouse") << false << true;
}

void tst_RibbonItem::radioPressNeverToggles()
{
    // A handler that leaves the mark alone: then the mark stays as it is.
    QFETCH(bool, checked);
    QFETCH(bool, byMouse);

    RibbonItem *item = addItem(RibbonItem::RadioButton);
    auto *action = new QAction(QString::fromUtf8("کودکستان"), m_window.get());
    action->setCheckable(true);
    action->setChecked(checked);
    m_manager->addAction(action);
    // The action's state as the handler finds it, which shows a toggle made before the handler
    // runs even if it is undone afterwards.
    QList<bool> seen;
    m_manager->setExecuteHandler(action, this, [&] { seen << action->isChecked(); });
    item->setAction(action);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QSignalSpy clicked(item, &QAbstractButton::clicked);
    // Made after the starting state is set, so that setChecked() is not counted.
    QSignalSpy toggled(action, &QAction::toggled);
    // Two presses, because the end state alone would hide toggling: from checked it would go to
    // unchecked and back to checked. The handler would then have seen false, true instead of true,
    // true, and toggled would have fired twice.
    for (int i = 0; i < 2; ++i) {
        if (byMouse)
            QTest::mouseClick(item, Qt::LeftButton);
        else
            press(item);
    }
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(seen, (QList<bool>{checked, checked}));
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(action->isChecked(), checked);
    QCOMPARE(item->isMarked(), checked);
    QCOMPARE(accessibleOf(item)->state().checked, checked);
    // The button's own checked state stays false even when the item is marked.
    QVERIFY(!item->isChecked());
}

void tst_RibbonItem::radioHandlerMovesMark()
{
    // Mode items as the form makes them: the handler marks the chosen one only.
    QList<QAction *> modes;
    QList<RibbonItem *> items;
    for (const char *name : {"کودکستان", "دبستان", "راهنمایی"}) {
        auto *action = new QAction(m_manager);
        m_manager->addAction(action);
        action->setText(QString::fromUtf8(name));
        action->setCheckable(true);
        // The list is captured by reference because it is still being filled; by the first press
        // it holds all three modes. It is local, so the handlers must not run after this function
        // returns.
        m_manager->setExecuteHandler(action, this, [&modes, action] {
            // Clearing every mode first, the pressed one included, leaves exactly one marked.
            // Pressing the checked one therefore takes it through unchecked and back.
            for (QAction *mode : std::as_const(modes))
                mode->setChecked(false);
            action->setChecked(true);
        });
        auto *item = new RibbonItem(m_group);
        m_group->addItem(item);
        item->setKind(RibbonItem::RadioButton);
        item->setAction(action);
        modes << action;
        items << item;
    }
    // Sets the first mark directly on the action, without the handler.
    modes[0]->setChecked(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    // The marks as drawn, and as a screen reader reads them when they agree.
    auto marks = [&] {
        QList<bool> result;
        for (RibbonItem *item : std::as_const(items))
            result << item->isMarked();
        return result;
    };
    auto readMarks = [&] {
        QList<bool> result;
        // The checked flag is a one-bit field of the state, hence the conversion before it goes
        // into the list.
        for (RibbonItem *item : std::as_const(items))
            result << bool(accessibleOf(item)->state().checked);
        return result;
    };
    QCOMPARE(marks(), (QList<bool>{true, false, false}));
    QCOMPARE(readMarks(), marks());
    press(items[0]); // pressing the checked one keeps it checked
    QCOMPARE(marks(), (QList<bool>{true, false, false}));
    // The handler clears the first mode and checks the third, so the mark moves from {true, false,
    // false} to {false, false, true}.
    press(items[2]);
    QCOMPARE(marks(), (QList<bool>{false, false, true}));
    QTest::mouseClick(items[1], Qt::LeftButton);
    QCOMPARE(marks(), (QList<bool>{false, true, false}));
    QTest::mouseClick(items[1], Qt::LeftButton);
    QCOMPARE(marks(), (QList<bool>{false, true, false}));
    QCOMPARE(readMarks(), marks());
}

void tst_RibbonItem::neverTakesFocus()
{
    QList<RibbonItem *> items;
    for (const RibbonItem::Kind kind :
         {RibbonItem::SmallButton, RibbonItem::LargeButton, RibbonItem::RadioButton}) {
        RibbonItem *item = addItem(kind, QString::fromUtf8("محاسبه(&Z)"));
        auto *action = new QAction(QString::fromUtf8("محاسبه"), m_window.get());
        m_manager->addAction(action);
        // Without a handler the item would be disabled, and a click on it would say nothing about
        // focus.
        m_manager->setExecuteHandler(action, this, [] {});
        item->setAction(action);
        items << item;
    }
    m_window->show();
    // An active window, not just an exposed one: hasFocus() is true only for a widget in the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_edit->setFocus(Qt::OtherFocusReason);
    QVERIFY(m_edit->hasFocus());

    for (RibbonItem *item : std::as_const(items)) {
        QCOMPARE(item->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(item, Qt::LeftButton);
        QVERIFY(m_edit->hasFocus());
        // Tab from the field must pass the item by. Where the focus goes instead doesn't matter,
        // so the field takes it back before the next item is tried.
        QTest::keyClick(m_edit, Qt::Key_Tab);
        QVERIFY(!item->hasFocus());
        m_edit->setFocus(Qt::OtherFocusReason);
    }
}

QTEST_MAIN(tst_RibbonItem)
#include "tst_ribbonitem.moc"
