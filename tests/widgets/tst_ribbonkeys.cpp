// SPDX-License-Identifier: GPL-3.0-or-later
// The ribbon's keys: Ctrl+PageUp / Ctrl+PageDown choose a tab as a click does, Ctrl+F1
// minimises and restores the bar, F1 presses the help button; a spin field lets these
// chords (and the window's Ctrl+digit and Ctrl+Shift+C) through without a beep.

#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RibbonPage.h"
#include "SpinField.h"
#include "ribbontest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QStringList Titles = {QString::fromUtf8("سن"), QString::fromUtf8("مقطع"),
                            QString::fromUtf8("سوم")};

const QKeyCombination PreviousTab(Qt::ControlModifier, Qt::Key_PageUp);
const QKeyCombination NextTab(Qt::ControlModifier, Qt::Key_PageDown);
const QKeyCombination MinimiseBar(Qt::ControlModifier, Qt::Key_F1);
const QKeyCombination Help(Qt::NoModifier, Qt::Key_F1);

/// A key pressed on whatever has the keyboard focus, as a person presses it.
void press(QKeyCombination key)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

} // namespace

class tst_RibbonKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabKeys_data();
    void tabKeys();
    void tabKeyTakesTheFocusFromAField();
    void minimiseKey_data();
    void minimiseKey();
    void helpKey_data();
    void helpKey();
    void tooltipsNameTheKeys();

    void fieldLetsChordsThrough_data();
    void fieldLetsChordsThrough();

    void radioItemKeys_data();
    void radioItemKeys();

private:
    ribbontest::RibbonWindow m_ribbon;
    SpinField *m_field = nullptr; // on the first page
};

void tst_RibbonKeys::init()
{
    m_ribbon = ribbontest::makeRibbonWindow(Titles);
    m_field = ribbontest::addYearField(m_ribbon.groups[0]);
    m_ribbon.window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_ribbon.window.get()));
    m_ribbon.outside->setFocus(Qt::OtherFocusReason);
    QVERIFY(m_ribbon.outside->hasFocus());
}

void tst_RibbonKeys::cleanup()
{
    m_ribbon = {};
}

void tst_RibbonKeys::tabKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("reported"); // tabChanged, as for clicks

    using Keys = QList<QKeyCombination>;
    QTest::newRow("next") << 0 << false << Keys{NextTab} << 1 << QList<int>{1};
    QTest::newRow("previous") << 1 << false << Keys{PreviousTab} << 0 << QList<int>{0};
    QTest::newRow("next twice") << 0 << false << Keys{NextTab, NextTab} << 2 << QList<int>{1, 2};
    QTest::newRow("there and back")
        << 1 << false << Keys{NextTab, PreviousTab, PreviousTab} << 0 << QList<int>{2, 1, 0};
    QTest::newRow("past the last") << 2 << false << Keys{NextTab} << 2 << QList<int>{};
    QTest::newRow("before the first") << 0 << false << Keys{PreviousTab} << 0 << QList<int>{};
    // Minimised, a tab change is reported and the bar stays minimised (the form opens it).
    QTest::newRow("next, minimised") << 0 << true << Keys{NextTab} << 1 << QList<int>{1};
    QTest::newRow("before the first, minimised")
        << 0 << true << Keys{PreviousTab} << 0 << QList<int>{};
}

void tst_RibbonKeys::tabKeys()
{
    QFETCH(int, start);
    QFETCH(bool, minimised);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, index);
    QFETCH(QList<int>, reported);
    m_ribbon.bar->setCurrentIndex(start);
    m_ribbon.bar->setMinimized(minimised);
    QSignalSpy tabChanged(m_ribbon.bar, &RibbonBar::tabChanged);
    QSignalSpy minimizedChanged(m_ribbon.bar, &RibbonBar::minimizedChanged);

    for (const QKeyCombination key : keys)
        press(key);

    QCOMPARE(m_ribbon.bar->currentIndex(), index);
    QList<int> indexes;
    for (const QList<QVariant> &arguments : std::as_const(tabChanged))
        indexes << arguments.at(0).toInt();
    QCOMPARE(indexes, reported);
    QCOMPARE(m_ribbon.bar->isMinimized(), minimised);
    QCOMPARE(minimizedChanged.count(), 0);
    for (int i = 0; i < m_ribbon.pages.size(); ++i)
        QCOMPARE(m_ribbon.pages[i]->isVisible(), i == index && !minimised);
    // A page shown by the key takes the focus if it has a field; otherwise it stays.
    const bool intoField = index == 0 && !reported.isEmpty() && !minimised;
    QCOMPARE(QApplication::focusWidget(),
             intoField ? static_cast<QWidget *>(m_field->lineEdit()) : m_ribbon.outside);
}

void tst_RibbonKeys::tabKeyTakesTheFocusFromAField()
{
    // Leaving the page with the key is leaving the field: the window takes the focus and
    // the field corrects its text, as for a click on the other tab.
    m_field->setFocus(Qt::TabFocusReason);
    m_field->setText("2000");
    QSignalSpy exited(m_field, &SpinField::exited);
    QSignalSpy refused(m_field, &SpinField::keyRefused);
    press(NextTab);
    QCOMPARE(m_ribbon.bar->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), m_ribbon.window.get());
    QCOMPARE(exited.count(), 1);
    QCOMPARE(m_field->text(), QString("1394"));
    QCOMPARE(refused.count(), 0);

    // Back on the page by the key, the field has the focus again, its text selected as
    // when entered by Tab.
    press(PreviousTab);
    QCOMPARE(m_ribbon.bar->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), m_field->lineEdit());
    QCOMPARE(m_field->lineEdit()->selectedText(), QString("1394"));
    QCOMPARE(exited.count(), 1);

    // Back by a click on the tab, the focus stays with the window.
    press(NextTab);
    QTabBar *tabs = m_ribbon.bar->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(m_ribbon.bar->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), m_ribbon.window.get());
}

void tst_RibbonKeys::minimiseKey_data()
{
    QTest::addColumn<bool>("fromField");
    QTest::newRow("focus outside the bar") << false;
    QTest::newRow("focus in a field on the page") << true;
}

void tst_RibbonKeys::minimiseKey()
{
    QFETCH(bool, fromField);
    if (fromField)
        m_field->setFocus(Qt::TabFocusReason);
    QSignalSpy minimizedChanged(m_ribbon.bar, &RibbonBar::minimizedChanged);
    QSignalSpy tabChanged(m_ribbon.bar, &RibbonBar::tabChanged);
    QSignalSpy exited(m_field, &SpinField::exited);
    QSignalSpy focusLeft(m_ribbon.bar, &RibbonBar::focusLeftByKey);

    press(MinimiseBar);
    QVERIFY(m_ribbon.bar->isMinimized());
    QCOMPARE(focusLeft.count(), fromField ? 1 : 0);
    QCOMPARE(m_ribbon.bar->height(), RibbonBar::CaptionHeight + RibbonBar::TabRowHeight);
    QVERIFY(!m_ribbon.pages[0]->isVisible());
    QCOMPARE(exited.count(), fromField ? 1 : 0);
    QCOMPARE(QApplication::focusWidget(),
             fromField ? static_cast<QWidget *>(m_ribbon.window.get()) : m_ribbon.outside);

    press(MinimiseBar);
    QVERIFY(!m_ribbon.bar->isMinimized());
    QCOMPARE(m_ribbon.bar->height(), 143);
    QVERIFY(m_ribbon.pages[0]->isVisible());
    QCOMPARE(m_ribbon.bar->currentIndex(), 0);
    // The focus the key took from the page goes back to it; from outside, it stays there.
    QCOMPARE(QApplication::focusWidget(),
             fromField ? static_cast<QWidget *>(m_field->lineEdit()) : m_ribbon.outside);

    QCOMPARE(minimizedChanged.count(), 2);
    QCOMPARE(minimizedChanged.at(0).at(0).toBool(), true);
    QCOMPARE(minimizedChanged.at(1).at(0).toBool(), false);
    QCOMPARE(tabChanged.count(), 0);
}

void tst_RibbonKeys::helpKey_data()
{
    QTest::addColumn<bool>("fromField");
    QTest::addColumn<bool>("minimised");
    QTest::newRow("focus outside the bar") << false << false;
    QTest::newRow("focus in a field") << true << false;
    QTest::newRow("minimised") << false << true;
}

void tst_RibbonKeys::helpKey()
{
    QFETCH(bool, fromField);
    QFETCH(bool, minimised);
    m_ribbon.bar->setMinimized(minimised);
    if (fromField)
        m_field->setFocus(Qt::TabFocusReason);
    QWidget *focus = QApplication::focusWidget();
    QSignalSpy help(m_ribbon.bar, &RibbonBar::helpButtonClicked);
    QSignalSpy tabChanged(m_ribbon.bar, &RibbonBar::tabChanged);
    QSignalSpy exited(m_field, &SpinField::exited);

    // The key presses the button as a person sees it pressed: the click comes a moment later.
    press(Help);
    QTRY_COMPARE(help.count(), 1);
    press(Help);
    QTRY_COMPARE(help.count(), 2);
    QCOMPARE(tabChanged.count(), 0);
    QCOMPARE(m_ribbon.bar->isMinimized(), minimised);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(exited.count(), 0);
}

void tst_RibbonKeys::tooltipsNameTheKeys()
{
    QCOMPARE(m_ribbon.bar->helpButton()->toolTip(), QString::fromUtf8("راهنما (F1)"));
    for (int i = 0; i < Titles.size(); ++i)
        QCOMPARE(m_ribbon.bar->tabBar()->tabToolTip(i),
                 QString("Ctrl+PgUp / Ctrl+PgDown, Ctrl+F1"));
}

void tst_RibbonKeys::fieldLetsChordsThrough_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("onTheBar"); // else a field alone, which gets the key itself
    for (const bool onTheBar : {false, true}) {
        const char *where = onTheBar ? "on the bar" : "alone";
        const QList<std::pair<const char *, QKeyCombination>> keys = {
            {"Ctrl+PageUp", PreviousTab},
            {"Ctrl+PageDown", NextTab},
            {"Ctrl+F1", MinimiseBar},
            {"F1", Help},
            {"Ctrl+1", QKeyCombination(Qt::ControlModifier, Qt::Key_1)},
            {"Ctrl+0", QKeyCombination(Qt::ControlModifier, Qt::Key_0)},
            {"Ctrl+Shift+C", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C)},
        };
        for (const auto &[name, key] : keys)
            QTest::addRow("%s, %s", name, where) << key << onTheBar;
    }
}

void tst_RibbonKeys::fieldLetsChordsThrough()
{
    QFETCH(QKeyCombination, key);
    QFETCH(bool, onTheBar);
    QWidget alone;
    auto *layout = new QVBoxLayout(&alone);
    auto *lone = new SpinField(&alone);
    layout->addWidget(lone);
    SpinField *field = onTheBar ? m_field : lone;
    if (!onTheBar) {
        lone->setMinimum(1300);
        lone->setMaximum(1394);
        lone->setValue(1350);
        alone.show();
        QVERIFY(QTest::qWaitForWindowActive(&alone));
    }
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(field->lineEdit()->hasFocus());
    field->lineEdit()->end(false);
    QSignalSpy refused(field, &SpinField::keyRefused);

    press(key);
    QCOMPARE(refused.count(), 0);
    QCOMPARE(field->text(), QString("1350")); // nothing typed
}

void tst_RibbonKeys::radioItemKeys_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("held");   // someone holds the group, taking its leaving keys
    QTest::addColumn<int>("focused"); // the item with the focus after the key, of four
    QTest::addColumn<int>("left");    // the RibbonGroup::Leave reported, or -1
    using Leave = RibbonGroup::Leave;
    QTest::newRow("Home: the first") << QKeyCombination(Qt::Key_Home) << true << 0 << -1;
    QTest::newRow("End: the last") << QKeyCombination(Qt::Key_End) << true << 3 << -1;
    QTest::newRow("Tab: out, forwards")
        << QKeyCombination(Qt::Key_Tab) << true << 1 << int(Leave::Next);
    QTest::newRow("Shift+Tab: out, backwards")
        << QKeyCombination(Qt::SHIFT | Qt::Key_Backtab) << true << 1 << int(Leave::Previous);
    QTest::newRow("Escape: back") << QKeyCombination(Qt::Key_Escape) << true << 1
                                  << int(Leave::Back);
    QTest::newRow("Escape, no one holding the group: nothing")
        << QKeyCombination(Qt::Key_Escape) << false << 1 << -1;
}

void tst_RibbonKeys::radioItemKeys()
{
    QFETCH(QKeyCombination, key);
    QFETCH(bool, held);
    QFETCH(int, focused);
    QFETCH(int, left);
    RibbonGroup *group = m_ribbon.groups[1];
    QList<RibbonItem *> items;
    for (int i = 0; i < 4; ++i) {
        auto *action = new QAction(QStringLiteral("مقطع %1").arg(i), group);
        action->setCheckable(true);
        auto *item = new RibbonItem(group);
        group->addItem(item);
        item->setKind(RibbonItem::RadioButton);
        item->setAction(action);
        item->show();
        items << item;
    }
    QList<int> leaves;
    if (held)
        connect(group, &RibbonGroup::leftByKey, this,
                [&leaves](RibbonGroup::Leave how) { leaves << int(how); });
    m_ribbon.bar->setCurrentIndex(1);
    items[1]->setFocus(Qt::OtherFocusReason);
    QVERIFY(items[1]->hasFocus());
    press(key);
    // The group's holder moves the focus; the item only reports the key.
    QVERIFY(items[focused]->hasFocus());
    QCOMPARE(leaves, left < 0 ? QList<int>() : QList<int>{left});
    for (RibbonItem *item : std::as_const(items))
        QVERIFY(!item->isMarked());
}

QTEST_MAIN(tst_RibbonKeys)
#include "tst_ribbonkeys.moc"
