// SPDX-License-Identifier: GPL-3.0-or-later
// The main window by keys alone, as a blind or keyboard-only operator walks it: the result
// told after a calculation, the rows and the mode items walked by keys, the focus after
// every key that hides or shows a part of the window, the result menu, the print key and
// the refused keys.

#include "Announcer.h"
#include "Data.h"
#include "Home.h"
#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RowList.h"
#include "SpinField.h"
#include "TextRow.h"
#include "hometest.h"
#include "widgettest.h"
#include "windowmain.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

using namespace hometest;

class tst_HomeKeys : public HomeTest
{
    Q_OBJECT

private slots:
    void resultSummaryHoldsTheVerdictCount_data();
    void resultSummaryHoldsTheVerdictCount();
    void rowsAreWalkedByKeys_data();
    void rowsAreWalkedByKeys();
    void rowsAreNoTabStops();
    void focusedRowShowsAFrameThatMovesNothing();
    void focusedRowReadsCurrentTexts();
    void modeItemsAreWalkedByKeys_data();
    void modeItemsAreWalkedByKeys();
    void modeItemsAreLeftAsARadioGroup_data();
    void modeItemsAreLeftAsARadioGroup();
    void aModeOrTheRowsTakeTheTypedDateFirst_data();
    void aModeOrTheRowsTakeTheTypedDateFirst();
    void fieldsSayTheModeAndTheKeysOncePerVisit();
    void leavingTheDayRepeatsNothingHeard();
    void choosingMovesTheCheckMarkOnce_data();
    void choosingMovesTheCheckMarkOnce();
    void theFocusIsNeverLost_data();
    void theFocusIsNeverLost();
    void resultMenuByKeyStartsOnCopy_data();
    void resultMenuByKeyStartsOnCopy();
    void rowsSayTheirEndsAndANewChildStartsAtTheTop();
    void aMinimisedRibbonSaysWhyKeysStayInTheRows();
    void aModeKeyOnTheModeTabMovesTheFocus();
    void printKeyWithNothingToPrintSaysWhy();
    void refusedKeysAreExplainedOncePerBurst();
    void copyTakesTheDateTheFieldsShow_data();
    void copyTakesTheDateTheFieldsShow();
    void copyBeforeAnyCalculationAnswersAsPrinting();

private:
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    /// Types the date "Y/M/D" and leaves the day field with Tab; what that says is said.
    void enterDate(const QString &date);
    void chooseModeByKey(int digit) { key(Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier); }
    /// The index in the record table of the row that has the focus, or -1.
    int focusedRow() const;
    QList<RibbonItem *> modeItems() const
    {
        return home->findChild<RibbonGroup *>("Modes")->items();
    }
};

void tst_HomeKeys::enterDate(const QString &date)
{
    const QStringList parts = date.split(QLatin1Char('/'));
    QCOMPARE(parts.size(), 3);
    typeInto(year, parts[0]);
    typeInto(month, parts[1]);
    typeInto(day, parts[2]);
    key(Qt::Key_Tab);
    // What leaving the day says goes out once the focus has settled, as between two keys.
    QCoreApplication::processEvents();
}

int tst_HomeKeys::focusedRow() const
{
    const std::vector<RecordRow> &all = home->recordRows();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].widget->hasFocus())
            return int(i);
    return -1;
}

void tst_HomeKeys::resultSummaryHoldsTheVerdictCount_data()
{
    QTest::addColumn<int>("modeKey");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("the typical road: six of nine") << 3 << "1390/5/20"
                                                   << "5 سال و 1 ماه و 12 روز"
                                                   << "آمادگی: قادر به ثبت نام در 6 از 9 شاخه";
    QTest::newRow("every record of the mode")
        << 2 << "1390/1/1"
        << "5 سال و 6 ماه و 0 روز"
        << "چهار تا شش سال کم توان دهنی: قادر به ثبت نام در 3 از 3 شاخه";
    QTest::newRow("none of them")
        << 1 << "1300/1/1"
        << "95 سال و 6 ماه و 0 روز"
        << "بدو تشخیص تا چهار سال تمام: در هیچ یک از 9 شاخه قادر به ثبت نام نیست";
}

void tst_HomeKeys::resultSummaryHoldsTheVerdictCount()
{
    QFETCH(int, modeKey);
    QFETCH(QString, date);
    QFETCH(QString, age);
    QFETCH(QString, verdict);
    chooseModeByKey(modeKey);
    enterDate(date);
    const QString summary = AgeCaption + age + QStringLiteral("، ") + verdict;
    // Leaving the day for the year announces it once the focus has settled there, with the
    // way to the records the first time.
    QTRY_COMPARE(home->announcement(),
                 summary + QStringLiteral("، برای شنیدن شاخه ها F6 را بزنید"));
    // The year, reached from the day, has no description: the summary is not heard twice,
    // nor the keys at every Tab.
    QCOMPARE(year->lineEdit()->accessibleDescription(), QString());

    // Calculate leaves the focus where it is, and the summary is announced, now alone.
    home->findChild<QAction *>("Calculate")->trigger();
    QTRY_COMPARE(home->announcement(), summary);

    // The window reads it as its description when a page change gives it the focus (and not
    // before, so that a reader of the focus's ancestors does not say it again).
    QVERIFY(home->accessibleDescription().isEmpty());
    clickTab(1);
    QCOMPARE(QApplication::focusWidget(), home.get());
    QCOMPARE(home->accessibleDescription(), summary);
    // The count follows the mode shown.
    chooseModeByKey(6);
    QVERIFY(home->accessibleDescription().startsWith(AgeCaption + age));
    QVERIFY(home->accessibleDescription().contains(QStringLiteral("دوره اول متوسطه: ")));
}

void tst_HomeKeys::rowsAreWalkedByKeys_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QList<int>>("focused"); // the record row after each key, -1 for none
    using Keys = QList<Qt::Key>;
    // آمادگی shows records 12 to 20.
    QTest::newRow("F6, then down to the end and back")
        << Keys{Qt::Key_F6,   Qt::Key_Down, Qt::Key_Down, Qt::Key_End,
                Qt::Key_Down, Qt::Key_Home, Qt::Key_Up}
        << QList<int>{12, 13, 14, 20, 20, 12, 12};
    QTest::newRow("F6 back to the field, F6 again to the same row")
        << Keys{Qt::Key_F6, Qt::Key_Down, Qt::Key_F6, Qt::Key_F6} << QList<int>{12, 13, -1, 13};
    QTest::newRow("Escape back to the field")
        << Keys{Qt::Key_F6, Qt::Key_End, Qt::Key_Escape} << QList<int>{12, 20, -1};
}

void tst_HomeKeys::rowsAreWalkedByKeys()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QList<int>, focused);
    chooseModeByKey(3);
    typeInto(month, "5");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        key(keys[i]);
        QCOMPARE(focusedRow(), focused[i]);
        if (focused[i] < 0)
            QVERIFY2(month->lineEdit()->hasFocus(), "back in the field that had the focus");
    }
    // Leaving the month field for the rows calculated, as leaving it by Tab does.
    QVERIFY(!home->findChild<RibbonItem *>("Age_Item")->text().startsWith(QStringLiteral("هنوز")));
}

void tst_HomeKeys::rowsAreNoTabStops()
{
    // Tab from a row goes on to a field; Tab from the fields never reaches a row.
    key(Qt::Key_F6);
    QVERIFY(focusedRow() >= 0);
    key(Qt::Key_Tab);
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    for (int i = 0; i < 7; ++i) {
        key(Qt::Key_Tab);
        QCOMPARE(focusedRow(), -1);
    }
    for (const RecordRow &row : home->recordRows())
        QCOMPARE(row.widget->focusPolicy(), Qt::NoFocus);
}

void tst_HomeKeys::focusedRowShowsAFrameThatMovesNothing()
{
    enterDate("1390/5/20"); // leaving the field for the rows calculates the same again
    TextRow *first = home->recordRows().front().widget;
    const QRect place = first->geometry();
    const QImage before = first->grab().toImage();
    key(Qt::Key_F6);
    QVERIFY(first->hasFocus());
    const QImage framed = first->grab().toImage();
    QCOMPARE(first->geometry(), place);
    QCOMPARE(home->recordRows()[1].widget->geometry().top(), place.bottom() + 1);
    QVERIFY2(framed != before, "the focused row looks different");
    // Only the edges change: the cells' texts are painted where they were.
    const QRect inside = first->rect().adjusted(3, 3, -3, -3);
    QCOMPARE(framed.copy(inside), before.copy(inside));
    key(Qt::Key_F6);
    QCOMPARE(first->grab().toImage(), before);
}

void tst_HomeKeys::focusedRowReadsCurrentTexts()
{
    QAccessible::setActive(true);
    enterDate("1390/5/20");
    key(Qt::Key_F6);
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QVERIFY(row);
    QCOMPARE(row->role(), QAccessible::ListItem);
    QVERIFY(row->state().focused);
    QVERIFY(row->state().focusable);
    QCOMPARE(row->text(QAccessible::Name),
             QStringLiteral("آسیب دیده شنوایی: 1 سال و 1 ماه و 12 روز اضافه دارد"));
    // Its place in the list first, which a reader does not say by itself, then its rule.
    QVERIFY(
        row->text(QAccessible::Description).startsWith(QStringLiteral("1 از 9\nحداقل سن: 0 سال")));
    // Its list counts the shown rows only.
    QCOMPARE(row->parent()->role(), QAccessible::List);
    QCOMPARE(row->parent()->childCount(), 9);

    // A mode change moves the focus to its first row, which reads the verdict of now.
    chooseModeByKey(3);
    QCOMPARE(focusedRow(), 12);
    row = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(row->text(QAccessible::Name),
             QStringLiteral("آسیب دیده شنوایی: قادر به ثبت نام در این گروه می باشد"));
    QVERIFY(
        row->text(QAccessible::Description).startsWith(QStringLiteral("1 از 9\nحداقل سن: 4 سال")));
    QCOMPARE(row->parent()->indexOfChild(row), 0);

    // Hidden under the focus, the rows pass it on to the next mode's first row, not through
    // a field (leaving it would calculate).
    QSignalSpy exited(year, &SpinField::exited);
    chooseModeByKey(6);
    QCOMPARE(exited.count(), 0);
    QCOMPARE(focusedRow(), 39);
    row = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(row->role(), QAccessible::ListItem);
    QCOMPARE(row->parent()->childCount(), 3);
    QAccessible::setActive(false);
}

void tst_HomeKeys::modeItemsAreWalkedByKeys_data()
{
    QTest::addColumn<int>("chosen"); // the mode checked before the tab is opened
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QList<int>>("focused"); // the mode item after each key
    using Keys = QList<Qt::Key>;
    // Ten modes in columns of 3, 3, 3 and 1, from the left.
    QTest::newRow("up and down in table order")
        << 0 << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}
        << QList<int>{1, 2, 3, 2, 1};
    QTest::newRow("nothing before the first") << 0 << Keys{Qt::Key_Up} << QList<int>{0};
    QTest::newRow("right and left across the columns")
        << 4 << Keys{Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}
        << QList<int>{7, 4, 1, 1};
    QTest::newRow("right into the short last column ends on its item")
        << 5 << Keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << QList<int>{8, 9, 9};
    QTest::newRow("nothing after the last") << 9 << Keys{Qt::Key_Down} << QList<int>{9};
    QTest::newRow("home and end: the first and the last")
        << 4 << Keys{Qt::Key_End, Qt::Key_Home, Qt::Key_Home} << QList<int>{9, 0, 0};
}

void tst_HomeKeys::modeItemsAreLeftAsARadioGroup_data()
{
    QTest::addColumn<Qt::Key>("leave");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("field"); // the field that takes the focus
    QTest::newRow("Tab: the first field") << Qt::Key_Tab << false << "Year";
    QTest::newRow("Shift+Tab: the last field") << Qt::Key_Tab << true << "Day";
    QTest::newRow("Escape: the field last left") << Qt::Key_Escape << false << "Month";
}

void tst_HomeKeys::modeItemsAreLeftAsARadioGroup()
{
    QFETCH(Qt::Key, leave);
    QFETCH(bool, shift);
    QFETCH(QString, field);
    key(Qt::Key_Tab); // the month, which the mode page is opened from
    key(Qt::Key_PageDown, Qt::ControlModifier);
    key(Qt::Key_Down);
    key(Qt::Key_Space); // the second mode chosen
    QVERIFY(modeItems()[1]->isMarked());
    key(leave, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(ribbon->currentIndex(), 0);
    auto *to = home->findChild<SpinField *>(field);
    QVERIFY(to->lineEdit()->hasFocus());
    // Coming back from the modes, the field names the one chosen, and the keys.
    QCOMPARE(to->lineEdit()->accessibleDescription(),
             QStringLiteral("مقطع: %1، شاخه ها با F6، راهنما با F1").arg(modeItems()[1]->text()));
    QVERIFY(modeItems()[1]->isMarked());
}

void tst_HomeKeys::aModeOrTheRowsTakeTheTypedDateFirst_data()
{
    // After the typical road in آمادگی, a year typed and not left, then Ctrl+3 or F6.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("age");    // the age shown then, of the date the fields show
    QTest::addColumn<QString>("spoken"); // what Ctrl+3 says
    const QString mode = QStringLiteral("مقطع: آمادگی: ");
    const QString none = QStringLiteral("در هیچ یک از 9 شاخه قادر به ثبت نام نیست");
    QTest::newRow("another year") << "1385"
                                  << "10 سال و 1 ماه و 12 روز"
                                  << AgeCaption + QStringLiteral("10 سال و 1 ماه و 12 روز، ") +
                                         mode + none;
    QTest::newRow("a year beyond the range, corrected")
        << "2001"
        << "1 سال و 1 ماه و 12 روز"
        << QStringLiteral("سال: 2001 بیرون از بازه 1300 تا 1394 است؛ 1394 گذاشته شد، ") +
               AgeCaption + QStringLiteral("1 سال و 1 ماه و 12 روز، ") + mode + none;
    QTest::newRow("the same year: the count alone")
        << "1390"
        << "5 سال و 1 ماه و 12 روز" << mode + QStringLiteral("قادر به ثبت نام در 6 از 9 شاخه");
}

void tst_HomeKeys::aModeOrTheRowsTakeTheTypedDateFirst()
{
    QFETCH(QString, typed);
    QFETCH(QString, age);
    QFETCH(QString, spoken);
    chooseModeByKey(3);
    enterDate("1390/5/20");
    for (const bool rowsKey : {false, true}) {
        typeInto(year, typed);
        if (rowsKey) {
            key(Qt::Key_F6);
            QVERIFY(focusedRow() >= 0);
        } else {
            chooseModeByKey(3);
            // One announcement: a later one would leave a reader only the last.
            QCOMPARE(home->announcement(), spoken);
            QVERIFY(year->lineEdit()->hasFocus());
        }
        // Nothing shown or heard is another date's.
        QCOMPARE(this->age(), age);
        QVERIFY(!home->result().isStale());
        const RecordRow &first = home->recordRows()[std::size_t(shownRows().first())];
        QCOMPARE(
            first.status.text(),
            QString::fromStdString(
                home->result().calculation()->verdicts[std::size_t(shownRows().first())].text));
        if (rowsKey)
            key(Qt::Key_Escape);
        enterDate("1390/5/20");
    }
}

void tst_HomeKeys::fieldsSayTheModeAndTheKeysOncePerVisit()
{
    const QString keys = QStringLiteral("شاخه ها با F6، راهنما با F1");
    auto described = [](SpinField *field) { return field->lineEdit()->accessibleDescription(); };
    QCOMPARE(described(year), QStringLiteral("مقطع: بدو تشخیص تا چهار سال تمام، ") + keys);
    // From field to field nothing more.
    for (SpinField *next : {month, day, year}) {
        key(Qt::Key_Tab);
        QVERIFY(next->lineEdit()->hasFocus());
        QCOMPARE(described(next), QString());
    }
    // A mode chosen in a field takes the old name from its description at once.
    chooseModeByKey(3);
    QCOMPARE(described(year), QString());
    // Back from the rows, the field says the mode chosen and the keys again, once.
    key(Qt::Key_F6);
    QVERIFY(focusedRow() >= 0);
    key(Qt::Key_F6);
    QVERIFY(year->lineEdit()->hasFocus());
    QCOMPARE(described(year), QStringLiteral("مقطع: آمادگی، ") + keys);
    key(Qt::Key_Tab);
    QCOMPARE(described(month), QString());
}

void tst_HomeKeys::leavingTheDayRepeatsNothingHeard()
{
    Announcer *announcer = home->findChild<Announcer *>();
    enterDate("1390/5/20");
    const QString summary = AgeCaption + QStringLiteral("5 سال و 1 ماه و 12 روز، بدو تشخیص تا "
                                                        "چهار سال تمام: در هیچ یک از 9 شاخه قادر "
                                                        "به ثبت نام نیست");
    QTRY_VERIFY(announcer->message().startsWith(summary));
    announcer->announce(QString());
    auto walkPastTheDay = [this] {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QVERIFY(year->lineEdit()->hasFocus());
        QTest::qWait(20);
    };
    // The same date again: nothing new, nothing said.
    walkPastTheDay();
    QCOMPARE(announcer->message(), QString());
    // A mode chosen says its count; the day left then says nothing again.
    chooseModeByKey(3);
    QCOMPARE(announcer->message(), QStringLiteral("مقطع: آمادگی: قادر به ثبت نام در 6 از 9 شاخه"));
    announcer->announce(QString());
    walkPastTheDay();
    QCOMPARE(announcer->message(), QString());
    // Another day is news.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    typeInto(day, "21");
    key(Qt::Key_Tab);
    QTRY_COMPARE(announcer->message(),
                 AgeCaption + QStringLiteral("5 سال و 1 ماه و 11 روز، آمادگی: قادر به ثبت نام "
                                             "در 6 از 9 شاخه"));
    // Return asks for the result: it is said, heard or not.
    announcer->announce(QString());
    key(Qt::Key_Return);
    QTRY_VERIFY(announcer->message().startsWith(AgeCaption));
}

void tst_HomeKeys::modeItemsAreWalkedByKeys()
{
    QFETCH(int, chosen);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QList<int>, focused);
    chooseModeByKey((chosen + 1) % 10);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(ribbon->currentIndex(), 1);
    const QList<RibbonItem *> items = modeItems();
    QVERIFY2(items[chosen]->hasFocus(), "the tab opens on the checked mode");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        key(keys[i]);
        QVERIFY2(items[focused[i]]->hasFocus(), qPrintable(QString::number(i)));
    }
    // Walking chooses nothing.
    QVERIFY(items[chosen]->isMarked());
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(items[focused.last()]);
    QVERIFY(item->state().focusable);
}

void tst_HomeKeys::choosingMovesTheCheckMarkOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Space on the focused item") << "space";
    QTest::newRow("Enter on the focused item") << "enter";
    QTest::newRow("its key from a field") << "ctrl";
}

void tst_HomeKeys::choosingMovesTheCheckMarkOnce()
{
    QFETCH(QString, how);
    const QList<RibbonItem *> items = modeItems();
    std::vector<std::unique_ptr<QSignalSpy>> toggles;
    for (RibbonItem *item : items)
        toggles.push_back(std::make_unique<QSignalSpy>(item->action(), &QAction::toggled));
    if (how == "ctrl") {
        chooseModeByKey(3);
    } else {
        key(Qt::Key_PageDown, Qt::ControlModifier);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(how == "space" ? Qt::Key_Space : Qt::Key_Return);
        QVERIFY(items[2]->hasFocus());
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items[i]->isMarked(), i == 2);
        QCOMPARE(toggles[std::size_t(i)]->count(), i == 0 || i == 2 ? 1 : 0);
    }
    QCOMPARE(home->findChild<RibbonItem *>("Mode_Item")->text(), QStringLiteral("آمادگی"));
}

void tst_HomeKeys::theFocusIsNeverLost_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("Ctrl+F1 twice") << "minimise";
    QTest::newRow("Ctrl+PageDown, Ctrl+PageUp") << "tabs";
    QTest::newRow("F6 to the rows, Ctrl+PageDown, Ctrl+PageUp") << "rows, tabs";
    QTest::newRow("the help box") << "help";
    QTest::newRow("the result menu") << "menu";
}

void tst_HomeKeys::theFocusIsNeverLost()
{
    QFETCH(QString, road);
    typeInto(month, "5");
    if (road == "minimise") {
        key(Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(ribbon->isMinimized());
        QCOMPARE(focusedRow(), 0); // the rows are what shows
        key(Qt::Key_Down);
        QCOMPARE(focusedRow(), 1);
        key(Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(!ribbon->isMinimized());
    } else if (road.endsWith("tabs")) {
        if (road.startsWith("rows")) {
            key(Qt::Key_F6);
            QCOMPARE(focusedRow(), 0);
        }
        key(Qt::Key_PageDown, Qt::ControlModifier);
        QVERIFY(modeItems().front()->hasFocus());
        key(Qt::Key_PageUp, Qt::ControlModifier);
    } else if (road == "help") {
        QTimer::singleShot(0, this, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        key(Qt::Key_F1);
    } else {
        key(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(home->resultMenu()->isVisible());
        QTest::keyClick(home->resultMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!home->resultMenu()->isVisible());
    }
    QTRY_VERIFY2(month->lineEdit()->hasFocus(), "the field that had the focus has it again");
    QVERIFY(QApplication::focusWidget() == month->lineEdit());
    // Up steps the field: the keys go where the focus shows.
    key(Qt::Key_Up);
    QCOMPARE(month->text(), QStringLiteral("6"));
}

void tst_HomeKeys::resultMenuByKeyStartsOnCopy_data()
{
    QTest::addColumn<bool>("menuKey");  // the Menu key, or Shift+F10
    QTest::addColumn<bool>("inRows");   // pressed on a row, or in the field
    QTest::addColumn<QString>("typed"); // a year typed into the field before, if any
    QTest::addColumn<QString>("spoken");
    const QString copied = QStringLiteral("نتیجه کپی شد");
    QTest::newRow("Shift+F10 in the field") << false << false << QString() << copied;
    QTest::newRow("the Menu key in the field") << true << false << QString() << copied;
    QTest::newRow("Shift+F10 on a row") << false << true << QString() << copied;
    QTest::newRow("the Menu key on a row") << true << true << QString() << copied;
    // The correction the copy makes is said with the confirmation, in one announcement.
    QTest::newRow("the Menu key after a year beyond the range")
        << true << false << "2000"
        << QStringLiteral("سال: 2000 بیرون از بازه 1300 تا 1394 است؛ 1394 گذاشته شد، ") + copied;
}

void tst_HomeKeys::resultMenuByKeyStartsOnCopy()
{
    QFETCH(bool, menuKey);
    QFETCH(bool, inRows);
    QFETCH(QString, typed);
    QFETCH(QString, spoken);
    enterDate("1390/5/20");
    if (inRows)
        key(Qt::Key_F6);
    if (!typed.isEmpty())
        typeInto(year, typed);
    QGuiApplication::clipboard()->clear();
    if (menuKey) {
        // The Menu key reaches the focused widget as a keyboard context-menu event.
        QWidget *focus = QApplication::focusWidget();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, focus->rect().center(),
                                focus->mapToGlobal(focus->rect().center()));
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(focus, &event);
    } else {
        key(Qt::Key_F10, Qt::ShiftModifier);
    }
    QMenu *menu = home->resultMenu();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("Copy_Result"));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), home->resultText());
    QCOMPARE(home->announcement(), spoken);
    // Nothing queued before it replaces it.
    QTest::qWait(20);
    QCOMPARE(home->announcement(), spoken);
}

void tst_HomeKeys::rowsSayTheirEndsAndANewChildStartsAtTheTop()
{
    chooseModeByKey(3);
    enterDate("1390/5/20");
    Announcer *announcer = home->findChild<Announcer *>();
    key(Qt::Key_F6);
    QCOMPARE(focusedRow(), 12);
    key(Qt::Key_Up);
    QCOMPARE(announcer->message(), QStringLiteral("آغاز فهرست"));
    key(Qt::Key_End);
    announcer->announce(QString());
    key(Qt::Key_Down);
    QCOMPARE(focusedRow(), 20);
    QCOMPARE(announcer->message(), QStringLiteral("پایان فهرست"));
    key(Qt::Key_Up);
    key(Qt::Key_F6);
    QVERIFY(year->lineEdit()->hasFocus());

    // The same child again (the fields left as they were): F6 goes back to the row left.
    key(Qt::Key_Tab);
    key(Qt::Key_F6);
    QCOMPARE(focusedRow(), 19);
    key(Qt::Key_F6);
    // Another child: its verdicts are read from the first row.
    enterDate("1391/5/20");
    key(Qt::Key_F6);
    QCOMPARE(focusedRow(), 12);
}

void tst_HomeKeys::aMinimisedRibbonSaysWhyKeysStayInTheRows()
{
    const QString minimised = QStringLiteral("نوار بالا کوچک شده است؛ Ctrl+F1 آن را باز می کند");
    enterDate("1390/5/20");
    Announcer *announcer = home->findChild<Announcer *>();
    for (const Qt::Key first : {Qt::Key_Tab, Qt::Key_F6, Qt::Key_Escape}) {
        key(Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(ribbon->isMinimized());
        QVERIFY2(focusedRow() >= 0, "the rows take the focus from the hidden field");
        // The key says what it did, and where the focus went.
        QTRY_COMPARE(announcer->message(), QStringLiteral("نوار بالا کوچک شد؛ اکنون در شاخه ها"));
        const int row = focusedRow();
        announcer->announce(QString());
        // The first key that cannot reach the fields says why, and how to bring them back.
        key(first);
        QCOMPARE(focusedRow(), row);
        QCOMPARE(announcer->message(), minimised);
        // The next ones say nothing more; the keys of the rows go on working.
        announcer->announce(QString());
        key(Qt::Key_F6);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(announcer->message(), QString());
        key(Qt::Key_Down);
        QCOMPARE(focusedRow(), row + 1);
        key(Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(!ribbon->isMinimized());
        QTRY_VERIFY(year->lineEdit()->hasFocus());
        QTRY_COMPARE(announcer->message(), QStringLiteral("نوار بالا باز شد؛ اکنون در خانه سال"));
    }
}

void tst_HomeKeys::aModeKeyOnTheModeTabMovesTheFocus()
{
    key(Qt::Key_PageDown, Qt::ControlModifier);
    const QList<RibbonItem *> items = modeItems();
    QVERIFY(items[0]->hasFocus());
    chooseModeByKey(5);
    QVERIFY(items[4]->isMarked());
    QVERIFY2(items[4]->hasFocus(), "the focus follows the mode chosen");
    chooseModeByKey(0);
    QVERIFY(items[9]->isMarked());
    QVERIFY(items[9]->hasFocus());
}

void tst_HomeKeys::printKeyWithNothingToPrintSaysWhy()
{
    QAction *print = home->findChild<QAction *>("Print_Result");
    QVERIFY(!print->isEnabled());
    key(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(home->announcement(), NothingToPrint);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), NothingToPrint);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(year->lineEdit()->hasFocus());
    QCOMPARE(home->findChild<RibbonItem *>("Age_Item")->text(),
             QStringLiteral("هنوز سنی وارد نشده است"));
}

void tst_HomeKeys::refusedKeysAreExplainedOncePerBurst()
{
    QSignalSpy refused(year, &SpinField::keyRefused);
    QSignalSpy hinted(year, &SpinField::refusalHinted);
    // Persian letters, as the Persian layout gives them; its digits go in.
    QTestEventList letters;
    for (const QChar letter : QStringLiteral("سلام"))
        letters.append(widgettest::typeChar(letter));
    letters.simulate(year->lineEdit());
    QCOMPARE(refused.count(), 4);
    QCOMPARE(hinted.count(), 1); // once for the burst, not for every key
    QCOMPARE(year->text(), QStringLiteral("1300"));
    QCOMPARE(home->announcement(), DigitsOnly);
    // Shown where the field's notes stand.
    QCOMPARE(year->note(), DigitsOnly);

    // A key that goes in ends the burst; the next refusal explains again.
    widgettest::KeyTextClick(Qt::Key(0x06F1), QString(QChar(0x06F1))).simulate(year->lineEdit());
    QCOMPARE(year->text(), QStringLiteral("1"));
    letters.simulate(year->lineEdit());
    QCOMPARE(hinted.count(), 2);
    // So does leaving the field.
    key(Qt::Key_Tab);
    letters.simulate(month->lineEdit());
    QSignalSpy monthHinted(month, &SpinField::refusalHinted);
    letters.simulate(month->lineEdit());
    QCOMPARE(monthHinted.count(), 0);
}

void tst_HomeKeys::copyTakesTheDateTheFieldsShow_data()
{
    QTest::addColumn<QString>("calculated"); // the date calculated first, if any
    QTest::addColumn<QString>("typed");      // then typed into the year field, not left
    QTest::addColumn<QString>("age");        // the age the copy holds
    QTest::addColumn<QString>("spoken");     // what a screen reader hears
    QTest::newRow("another year typed after a calculation") << "1390/5/20"
                                                            << "1385"
                                                            << "10 سال و 1 ماه و 12 روز" << Copied;
    QTest::newRow("a year beyond the range, corrected as leaving would")
        << "1390/5/20"
        << "2000"
        << "1 سال و 1 ماه و 12 روز"
        << QStringLiteral("سال: 2000 بیرون از بازه 1300 تا 1394 است؛ 1394 گذاشته شد، ") + Copied;
    QTest::newRow("typed before any calculation") << QString() << "1390"
                                                  << "5 سال و 6 ماه و 0 روز" << Copied;
    QTest::newRow("the same date again") << "1390/5/20"
                                         << "1390"
                                         << "5 سال و 1 ماه و 12 روز" << Copied;
}

void tst_HomeKeys::copyBeforeAnyCalculationAnswersAsPrinting()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    for (const auto &keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_P)}) {
        key(Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
        QCOMPARE(home->announcement(), NothingToPrint);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), NothingToPrint);
        QToolTip::hideText();
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void tst_HomeKeys::copyTakesTheDateTheFieldsShow()
{
    QFETCH(QString, calculated);
    QFETCH(QString, typed);
    QFETCH(QString, age);
    QFETCH(QString, spoken);
    QVERIFY(!calculated.isEmpty() || !typed.isEmpty());
    if (!calculated.isEmpty())
        enterDate(calculated);
    if (!typed.isEmpty())
        typeInto(year, typed);
    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // What is copied is what the window shows.
    QCOMPARE(home->findChild<RibbonItem *>("Age_Item")->text(), age);
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QVERIFY2(copied.contains(AgeCaption + age), qPrintable(copied.join(QLatin1Char('|'))));
    // It names the child by the birth date calculated, once there is one.
    QVERIFY(copied.first().startsWith(QStringLiteral("تاریخ تولد: ")));
    if (typed == QStringLiteral("2000"))
        QCOMPARE(year->text(), QStringLiteral("1394"));
    QVERIFY(year->lineEdit()->hasFocus() || typed.isEmpty());
    // The copy is confirmed whatever else was to be said, in the same announcement.
    QTest::qWait(20);
    QCOMPARE(home->announcement(), spoken);
}

VELMORA_WINDOW_TEST_MAIN(tst_HomeKeys)

#include "tst_homekeys.moc"
