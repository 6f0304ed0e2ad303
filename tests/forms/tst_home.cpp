// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a person drives it: keys, clicks, the wheel and focus changes.

#include "Announcer.h"
#include "Data.h"
#include "Fonts.h"
#include "Home.h"
#include "QtTranslation.h"
#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RowList.h"
#include "SpinField.h"
#include "TransientLabel.h"
#include "hometest.h"
#include "widgettest.h"
#include "windowmain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace hometest;

class tst_Home : public HomeTest
{
    Q_OBJECT

private slots:
    void startsWithModeOneAndNoAge();
    void modeItemsStandInColumnsOfThree();
    void typicalRoad();
    void aReaderWalkingTheTreeMeetsEachPartOnce();
    void leavingYearUntouchedCalculatesForTheStartValues();
    void leavingAFieldCorrectsWhatItShows_data();
    void leavingAFieldCorrectsWhatItShows();
    void aCorrectionIsToldWhoeverCalculates();
    void aDatePastedWholeFillsTheThreeFields_data();
    void aDatePastedWholeFillsTheThreeFields();
    void calculateButtonTakesTheFieldsAndKeepsFocus();
    void returnCalculatesAndKeepsTheFocus_data();
    void returnCalculatesAndKeepsTheFocus();
    void aTypedDateMarksTheResultAsTheCalculatedDates();
    void tabOrderCyclesThroughTheThreeFields();
    void spinButtonsStepAndFocusTheField();
    void modeHeights_data();
    void modeHeights();
    void unknownModeIdHidesEveryRow();
    void exactlyOneModeIsChecked();
    void rowsKeepTheirVerdictsAcrossModes();
    void rowLayout();
    void choosingTheModeTabEndsTheFocusAndCalculates();
    void notesCoverNoFieldNoAgeAndNoOtherNote_data();
    void notesCoverNoFieldNoAgeAndNoOtherNote();
    void aFieldNoteGoesWithItsPage();
    void wheelOverTheRibbonTurnsThePageAndCalculates();
    void doubleClickMinimisesAndAClickRestores();
    void helpShowsTheBox_data();
    void helpShowsTheBox();
    void modeKeys_data();
    void modeKeys();
    void ribbonKeysActAsClicks();
    void anEscapedExceptionIsShownAndTheProgramGoesOn();
    void tooltipsAndCellsUseTheWindowsFont();
    void ribbonGroupsKeepTheirWidths();
};

void tst_Home::modeItemsStandInColumnsOfThree()
{
    clickTab(1);
    const QList<RibbonItem *> items =
        home->findChild<RibbonGroup *>(QStringLiteral("Modes"))->items();
    QCOMPARE(items.size(), 10);
    // In table order, columns of 3, 3, 3 and 1 from the left, rows at 2, 24 and 46.
    QList<int> columnLefts;
    for (int i = 0; i < items.size(); ++i) {
        const QRect place = items[i]->geometry();
        QCOMPARE(place.top(), 2 + (i % 3) * 22);
        QCOMPARE(place.height(), 22);
        if (i % 3 == 0)
            columnLefts << place.left();
        QCOMPARE(place.left(), columnLefts.last());
    }
    QCOMPARE(columnLefts.size(), 4);
    for (int column = 1; column < columnLefts.size(); ++column)
        QVERIFY2(columnLefts[column] > items[3 * column - 1]->geometry().right(),
                 "each column stands right of the one before");
}

void tst_Home::startsWithModeOneAndNoAge()
{
    QCOMPARE(home->objectName(), QStringLiteral("Fm_Home"));
    QCOMPARE(home->windowTitle(), QStringLiteral("Velmora - Tarquil"));
    QCOMPARE(home->size(), QSize(705, 530));
    QVERIFY(home->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(home->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(home->font().pointSize(), 8);
    // Drawn in Wine's Tahoma itself, which the application registers before the font
    // database is first read.
    if (QFile::exists(QString::fromLatin1(widgets::TahomaFile)))
        QCOMPARE(QFontInfo(home->font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(home->palette().color(QPalette::Window), QColor(200, 222, 247));
    // Qt's translation is installed only when one of Qt's texts is first needed: none is at
    // start (this is the run's first test, before any translation).
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));

    QCOMPARE(year->text(), QStringLiteral("1300"));
    QCOMPARE(month->text(), QStringLiteral("1"));
    QCOMPARE(day->text(), QStringLiteral("1"));
    QVERIFY(year->lineEdit()->hasFocus());
    QCOMPARE(year->lineEdit()->selectedText(), QStringLiteral("1300"));
    QCOMPARE(ribbon->currentIndex(), 0);
    QCOMPARE(ribbon->tabBar()->tabText(0), QStringLiteral("سن"));
    QCOMPARE(ribbon->tabBar()->tabText(1), QStringLiteral("مقطع"));

    QCOMPARE(age(), NoAge);
    QCOMPARE(item("Version_Item")->text(), QStringLiteral("سال تحصیلی 96 - 1395"));
    QCOMPARE(item("Mode_Item")->text(), QStringLiteral("بدو تشخیص تا چهار سال تمام"));
    QCOMPARE(item("Mode_Item")->caption(), QStringLiteral("بدو تشخیص تا چهار سال تمام(&z)"));
    QCOMPARE(item("Calculate_Item")->text(), QStringLiteral("محاسبه"));
    QVERIFY(item("Calculate_Item")->isEnabled());
    for (const char *display : {"Age_Item", "Version_Item", "Mode_Item"})
        QVERIFY2(!item(display)->isEnabled(), display);

    QCOMPARE(home->recordRows().size(), std::size_t(59));
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (const RecordRow &row : home->recordRows()) {
        QCOMPARE(row.status.text(), NoAge);
        QCOMPARE(colourOf(row.status), Grey);
        QCOMPARE(colourOf(row.title), Grey);
    }
    QCOMPARE(home->recordRows()[0].title.text(), QStringLiteral("آسیب دیده شنوایی"));

    const QList<RibbonItem *> modes =
        home->findChild<QWidget *>("Modes")->findChildren<RibbonItem *>();
    QCOMPARE(modes.size(), 10);
    QVERIFY(modes[0]->isMarked());
    QCOMPARE(modes[9]->text(), QStringLiteral("دوره  متوسطه حرفه ای"));
}

void tst_Home::typicalRoad()
{
    typeInto(year, "1390");
    leave(year);
    QCOMPARE(age(), QStringLiteral("5 سال و 6 ماه و 0 روز"));
    QTest::keyClicks(month->lineEdit(), "5");
    leave(month);
    QTest::keyClicks(day->lineEdit(), "20");
    leave(day);
    QCOMPARE(age(), QStringLiteral("5 سال و 1 ماه و 12 روز"));

    chooseMode(QStringLiteral("آمادگی"));
    QCOMPARE(shownRows(), (QList<int>{12, 13, 14, 15, 16, 17, 18, 19, 20}));
    QCOMPARE(home->height(), 530);
    QCOMPARE(item("Mode_Item")->text(), QStringLiteral("آمادگی"));
    for (int row = 12; row <= 17; ++row) {
        QCOMPARE(home->recordRows()[row].status.text(), Eligible);
        QCOMPARE(colourOf(home->recordRows()[row].status), Green);
        QCOMPARE(colourOf(home->recordRows()[row].title), Green);
    }
    for (int row = 18; row <= 20; ++row) {
        QCOMPARE(home->recordRows()[row].status.text(),
                 QStringLiteral("0 سال و 10 ماه و 19 روز کم دارد"));
        QCOMPARE(colourOf(home->recordRows()[row].title), Red);
    }
    // A hidden row was written as well.
    QCOMPARE(home->recordRows()[0].status.text(),
             QStringLiteral("1 سال و 1 ماه و 12 روز اضافه دارد"));
}

// What a reader meets walking down from the window as UI Automation does (it leaves out what
// reads as invisible): the announcer that spoke, the display texts as read-only text, each
// field's name once on its editor and once on its item, and the rows' list by its name.
void tst_Home::aReaderWalkingTheTreeMeetsEachPartOnce()
{
    calculateFor(QStringLiteral("1390/5/20"));
    home->findChild<Announcer *>("Announcer")->announce(QStringLiteral("نتیجه کپی شد"));
    QHash<QObject *, QAccessibleInterface *> met;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *at) {
        met.insert(at->object(), at);
        for (int i = 0; i < at->childCount(); ++i)
            if (QAccessibleInterface *child = at->child(i); child && !child->state().invisible)
                walk(child);
    };
    walk(QAccessible::queryAccessibleInterface(home.get()));

    QAccessibleInterface *announcer = met.value(home->findChild<Announcer *>("Announcer"));
    QVERIFY(announcer);
    QCOMPARE(announcer->role(), QAccessible::Notification);
    QCOMPARE(announcer->text(QAccessible::Name), QStringLiteral("نتیجه کپی شد"));

    for (const char *name : {"Age_Item", "Version_Item", "Mode_Item"}) {
        QAccessibleInterface *text = met.value(item(name));
        QVERIFY2(text, name);
        QCOMPARE(text->role(), QAccessible::StaticText);
        QVERIFY2(!text->state().disabled, name);
        QVERIFY2(text->state().readOnly, name);
    }

    for (SpinField *field : {year, month, day}) {
        QAccessibleInterface *editor = met.value(field->lineEdit());
        QVERIFY(editor);
        const QString name = editor->text(QAccessible::Name);
        QCOMPARE(name, field->accessibleName());
        int said = 0;
        for (QAccessibleInterface *at = editor->parent(); at; at = at->parent())
            said += at->text(QAccessible::Name) == name;
        QCOMPARE(said, 1);
    }

    QAccessibleInterface *rows = met.value(home->findChild<RowList *>("Result_Panel"));
    QVERIFY(rows);
    QCOMPARE(rows->role(), QAccessible::List);
    QCOMPARE(rows->text(QAccessible::Name), QStringLiteral("شاخه ها"));
}

void tst_Home::leavingYearUntouchedCalculatesForTheStartValues()
{
    leave(year);
    QVERIFY(month->lineEdit()->hasFocus());
    QCOMPARE(month->lineEdit()->selectedText(), QStringLiteral("1"));
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
    for (const RecordRow &row : home->recordRows()) {
        QVERIFY(row.status.text().endsWith(QStringLiteral(" روز اضافه دارد")));
        QCOMPARE(colourOf(row.status), Red);
    }
    leave(month); // leaving again without a change gives the same result
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
}

void tst_Home::leavingAFieldCorrectsWhatItShows_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("ageText");
    QTest::addColumn<QString>("note"); // what the field and a screen reader are told, if anything

    QTest::newRow("year above range") << "Year"
                                      << "2000" << false << "1394"
                                      << "1 سال و 6 ماه و 0 روز"
                                      << "سال: 2000 بیرون از بازه 1300 تا 1394 است؛ 1394 گذاشته شد";
    QTest::newRow("day zero") << "Day"
                              << "0" << false << "1"
                              << "95 سال و 6 ماه و 0 روز"
                              << "روز: 0 بیرون از بازه 1 تا 31 است؛ 1 گذاشته شد";
    QTest::newRow("month 13") << "Month"
                              << "13" << false << "12"
                              << "94 سال و 7 ماه و 0 روز"
                              << "ماه: 13 بیرون از بازه 1 تا 12 است؛ 12 گذاشته شد";
    QTest::newRow("year beyond 32 bits counts as the nearer bound")
        << "Year"
        << "99999999999" << false << "1394"
        << "1 سال و 6 ماه و 0 روز"
        << "سال: 99999999999 بیرون از بازه 1300 تا 1394 است؛ 1394 گذاشته شد";
    QTest::newRow("negative year beyond 32 bits")
        << "Year"
        << "-99999999999" << false << "1300"
        << "95 سال و 6 ماه و 0 روز"
        << "سال: -99999999999 بیرون از بازه 1300 تا 1394 است؛ 1300 گذاشته شد";
    QTest::newRow("emptied day keeps its value") << "Day"
                                                 << "" << false << "1"
                                                 << "95 سال و 6 ماه و 0 روز"
                                                 << "روز خالی بود؛ 1 ماند";
    QTest::newRow("pasted letters keep the value") << "Month"
                                                   << "abc" << true << "1"
                                                   << "95 سال و 6 ماه و 0 روز"
                                                   << "ماه: «abc» عدد نیست؛ 1 ماند";
    QTest::newRow("a long pasted text is cut in the note")
        << "Month"
        << "abcdefghijklmnop" << true << "1"
        << "95 سال و 6 ماه و 0 روز"
        << "ماه: «abcdefghijkl…» عدد نیست؛ 1 ماند";
    QTest::newRow("pasted Persian digits are the year") << "Year"
                                                        << "۱۳۹۰" << true << "1390"
                                                        << "5 سال و 6 ماه و 0 روز"
                                                        << "";
    QTest::newRow("pasted hexadecimal year stays") << "Year"
                                                   << "$56E" << true << "$56E"
                                                   << "5 سال و 6 ماه و 0 روز"
                                                   << "";
    // A copied cell's line end and a document's invisible marks go at the paste; grouped
    // digits and a zero fraction are the number, and stay as pasted.
    QTest::newRow("pasted cell with a line end is the year") << "Year"
                                                             << "۱۳۹۰\r\n"
                                                             << true << "1390"
                                                             << "5 سال و 6 ماه و 0 روز"
                                                             << "";
    QTest::newRow("pasted year with direction marks is the year")
        << "Year"
        << "\u202b١٣٩٠\u202c\u200f" << true << "1390"
        << "5 سال و 6 ماه و 0 روز"
        << "";
    QTest::newRow("pasted full-width month") << "Month"
                                             << "１２" << true << "12"
                                             << "94 سال و 7 ماه و 0 روز"
                                             << "";
    QTest::newRow("pasted grouped year stays") << "Year"
                                               << "1,390" << true << "1,390"
                                               << "5 سال و 6 ماه و 0 روز"
                                               << "";
    QTest::newRow("pasted year with a zero fraction stays") << "Year"
                                                            << "۱۳۹۰٫۰" << true << "1390٫0"
                                                            << "5 سال و 6 ماه و 0 روز"
                                                            << "";
    // What still is no number is quoted with what shows nothing named.
    QTest::newRow("two pasted cells: the note names the tab")
        << "Year"
        << "۱۳۸۵\t۱۳۸۶\r\n"
        << true << "1300"
        << "95 سال و 6 ماه و 0 روز"
        << "سال: «1385[TAB]1386» عدد نیست؛ 1300 ماند";
    QTest::newRow("pasted NBSP inside: the note names it") << "Month"
                                                           << "\u200f۱\u00a0۲" << true << "1"
                                                           << "95 سال و 6 ماه و 0 روز"
                                                           << "ماه: «1[NBSP]2» عدد نیست؛ 1 ماند";
    QTest::newRow("signed month stays as typed") << "Month"
                                                 << "+12" << false << "+12"
                                                 << "94 سال و 7 ماه و 0 روز"
                                                 << "";
}

void tst_Home::leavingAFieldCorrectsWhatItShows()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, ageText);
    QFETCH(QString, note);

    SpinField *target = home->findChild<SpinField *>(field);
    QTest::mouseClick(target->lineEdit(), Qt::LeftButton);
    target->lineEdit()->selectAll();
    if (pasted) {
        target->lineEdit()->insert(typed); // as a paste does: no key filter
    } else if (typed.isEmpty()) {
        QTest::keyClick(target->lineEdit(), Qt::Key_Backspace);
    } else {
        QTest::keyClicks(target->lineEdit(), typed);
    }
    // Typed text goes in as typed; a pasted text that stays goes in as it stays, Persian
    // digits as 0–9 and the marks and line ends gone.
    if (!pasted)
        QCOMPARE(target->text(), typed);
    else if (note.isEmpty())
        QCOMPARE(target->text(), shown);
    const QString before = home->announcement();
    leave(target);
    QCOMPARE(target->text(), shown);
    QCOMPARE(age(), ageText);
    // A correction is told at the field and to a screen reader (first, before the result
    // where one is spoken); an accepted text is not.
    QCOMPARE(target->note(), note);
    QCoreApplication::processEvents();
    if (note.isEmpty())
        QCOMPARE(home->announcement(), before);
    else
        QVERIFY2(home->announcement().startsWith(note), qPrintable(home->announcement()));
    // Once: leaving the corrected field again tells nothing more of it.
    home->findChild<Announcer *>()->announce(QString());
    target->setFocus(Qt::TabFocusReason);
    leave(target);
    QCoreApplication::processEvents();
    QVERIFY(note.isEmpty() || !home->announcement().contains(note));
}

void tst_Home::aCorrectionIsToldWhoeverCalculates()
{
    // The handler run on its own (no key, no button) still tells the correction it made, and
    // once: nothing is kept back for a later announcement.
    month->lineEdit()->setText(QStringLiteral("13"));
    home->CalculateExecute();
    QCOMPARE(month->text(), QStringLiteral("12"));
    QTRY_COMPARE(home->announcement(),
                 QStringLiteral("ماه: 13 بیرون از بازه 1 تا 12 است؛ 12 گذاشته شد"));
    home->findChild<Announcer *>()->announce(QString());
    home->CalculateExecute();
    QCoreApplication::processEvents();
    QCOMPARE(home->announcement(), QString());
}

void tst_Home::aDatePastedWholeFillsTheThreeFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("byReturn"); // or by leaving the field with Tab
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("ageText");
    QTest::addColumn<QString>("note");

    const QStringList date{"1390", "05", "20"};
    const QString age = QStringLiteral("5 سال و 1 ماه و 12 روز");
    QTest::newRow("into the month, as documents write it, left by Tab")
        << "Month"
        << "۱۳۹۰/۰۵/۲۰" << false << date << age << "";
    QTest::newRow("into the month with marks and a line end, Return")
        << "Month"
        << "\u202b\u200f۱۳۹۰/\u200f۰۵/\u200f۲۰\u202c\r\n"
        << true << date << age << "";
    QTest::newRow("into the year, dashes") << "Year"
                                           << "1390-05-20" << false << date << age << "";
    QTest::newRow("into the day, dots, Arabic-Indic digits")
        << "Day"
        << "١٣٩٠.٠٥.٢٠" << true << date << age << "";
    QTest::newRow("a part out of range is corrected and told")
        << "Month"
        << "1390/13/20" << true << QStringList{"1390", "12", "20"} << "4 سال و 6 ماه و 12 روز"
        << "ماه: 13 بیرون از بازه 1 تا 12 است؛ 12 گذاشته شد";
    QTest::newRow("two numbers are no date")
        << "Month"
        << "5/20" << true << QStringList{"1300", "1", "1"} << "95 سال و 6 ماه و 0 روز"
        << "ماه: «5/20» عدد نیست؛ 1 ماند";
}

void tst_Home::aDatePastedWholeFillsTheThreeFields()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(bool, byReturn);
    QFETCH(QStringList, shown);
    QFETCH(QString, ageText);
    QFETCH(QString, note);

    SpinField *target = home->findChild<SpinField *>(field);
    QTest::mouseClick(target->lineEdit(), Qt::LeftButton);
    target->lineEdit()->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(target->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    if (byReturn)
        QTest::keyClick(target->lineEdit(), Qt::Key_Return);
    else
        leave(target);
    QCOMPARE((QStringList{year->text(), month->text(), day->text()}), shown);
    // The calculation took the three fields, and the result is theirs.
    QCOMPARE(age(), ageText);
    const Calculation *calculation = home->result().calculation();
    QVERIFY(calculation);
    QVERIFY(calculation->birth ==
            (eligibility::SolarDate{shown[0].toInt(), shown[1].toInt(), shown[2].toInt()}));
    QVERIFY(!home->result().isStale());
    const QString notes = year->note() + month->note() + day->note();
    QCOMPARE(notes, note);
    if (!note.isEmpty())
        QTRY_VERIFY2(home->announcement().startsWith(note), qPrintable(home->announcement()));
}

void tst_Home::calculateButtonTakesTheFieldsAndKeepsFocus()
{
    // An emptied day is no number: Calculate takes the day the field had, shows it again, and
    // says so with the result.
    typeInto(day, "");
    QTest::keyClick(day->lineEdit(), Qt::Key_Backspace);
    QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
    QVERIFY(day->lineEdit()->hasFocus());
    QCOMPARE(day->text(), QStringLiteral("1"));
    QCOMPARE(day->note(), QStringLiteral("روز خالی بود؛ 1 ماند"));
    QTRY_VERIFY(
        home->announcement().startsWith(QStringLiteral("روز خالی بود؛ 1 ماند، سن ثبت نام: ")));

    QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
    QTRY_VERIFY(home->announcement().startsWith(QStringLiteral("سن ثبت نام: ")));
}

void tst_Home::returnCalculatesAndKeepsTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
}

void tst_Home::returnCalculatesAndKeepsTheFocus()
{
    QFETCH(int, key);
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QSignalSpy refused(year, &SpinField::keyRefused);
    QTest::keyClicks(year->lineEdit(), "1390");
    QTest::keyClick(year->lineEdit(), Qt::Key(key), modifiers);
    QCOMPARE(age(), QStringLiteral("5 سال و 6 ماه و 0 روز"));
    QVERIFY(year->lineEdit()->hasFocus());
    QCOMPARE(year->text(), QStringLiteral("1390"));
    // The focus stays, so the result is announced.
    QTRY_VERIFY(
        home->announcement().startsWith(QStringLiteral("سن ثبت نام: 5 سال و 6 ماه و 0 روز، ")));

    // A year beyond the range is corrected as leaving would correct it, and told first.
    year->lineEdit()->selectAll();
    QTest::keyClicks(year->lineEdit(), "2000");
    QTest::keyClick(year->lineEdit(), Qt::Key(key), modifiers);
    QCOMPARE(year->text(), QStringLiteral("1394"));
    QCOMPARE(age(), QStringLiteral("1 سال و 6 ماه و 0 روز"));
    QTRY_VERIFY(home->announcement().startsWith(
        QStringLiteral("سال: 2000 بیرون از بازه 1300 تا 1394 است؛ 1394 گذاشته شد، سن ثبت نام: ")));

    // Other keys than digits are still refused.
    QTest::keyClicks(year->lineEdit(), " x");
    QCOMPARE(refused.count(), 2);
    QVERIFY(year->lineEdit()->hasFocus());
}

void tst_Home::tabOrderCyclesThroughTheThreeFields()
{
    leave(year);
    leave(month);
    leave(day);
    QVERIFY(year->lineEdit()->hasFocus());
    QCOMPARE(year->lineEdit()->selectedText(), QStringLiteral("1300"));
    QTest::keyClick(year->lineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(day->lineEdit()->hasFocus());
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
}

void tst_Home::spinButtonsStepAndFocusTheField()
{
    QTest::mouseClick(day->upButton(), Qt::LeftButton);
    QCOMPARE(day->text(), QStringLiteral("2"));
    // Pressing the day's button took the focus from the year field: that was an exit.
    QVERIFY(day->lineEdit()->hasFocus());
    // A step gives a whole date: it calculates at once, so the result is the stepped date's.
    QCOMPARE(age(), QStringLiteral("95 سال و 5 ماه و 30 روز"));
    QTest::mouseClick(day->downButton(), Qt::LeftButton);
    QTest::mouseClick(day->downButton(), Qt::LeftButton);
    QCOMPARE(day->text(), QStringLiteral("1"));
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
    QTest::keyClick(day->lineEdit(), Qt::Key_Up);
    QCOMPARE(day->text(), QStringLiteral("2"));
    QCOMPARE(age(), QStringLiteral("95 سال و 5 ماه و 30 روز"));
    QTest::keyClick(day->lineEdit(), Qt::Key_Down);
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
}

void tst_Home::aTypedDateMarksTheResultAsTheCalculatedDates()
{
    calculateFor(QStringLiteral("1390/5/20"));
    const QString typical = QStringLiteral("5 سال و 1 ماه و 12 روز");
    QCOMPARE(age(), typical);
    const TextCell &firstStatus = home->recordRows()[0].status;
    QCOMPARE(colourOf(firstStatus), Red);

    // Another year typed over it: until it is taken, the age names its own date, the rows
    // turn grey, and a screen reader reads the same.
    typeInto(year, QStringLiteral("1392"));
    const QString marked = QStringLiteral("برای 1390/05/20: ") + typical;
    QCOMPARE(age(), marked);
    QCOMPARE(colourOf(firstStatus), Grey);
    QCOMPARE(colourOf(home->recordRows()[0].title), Grey);
    QCOMPARE(firstStatus.text(), home->recordRows()[0].status.text());
    QAccessibleInterface *ageItem = QAccessible::queryAccessibleInterface(item("Age_Item"));
    QVERIFY(ageItem);
    QCOMPARE(ageItem->text(QAccessible::Name), marked);
    // A text that is no number is no date of the result's either.
    year->lineEdit()->selectAll();
    year->lineEdit()->insert(QStringLiteral("abc"));
    QCOMPARE(age(), marked);

    // The calculated date typed back: the mark goes without a calculation.
    typeInto(year, QStringLiteral("1390"));
    QCOMPARE(age(), typical);
    QCOMPARE(colourOf(firstStatus), Red);
    QCOMPARE(ageItem->text(QAccessible::Name), typical);

    // Taken by leaving the field: the new date's result, unmarked.
    typeInto(year, QStringLiteral("1392"));
    leave(year);
    QCOMPARE(age(), QStringLiteral("3 سال و 1 ماه و 12 روز"));
    QVERIFY(colourOf(firstStatus) != Grey);
}

void tst_Home::modeHeights_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("rows");

    QTest::newRow("id 1") << "بدو تشخیص تا چهار سال تمام" << 530 << 0 << 9;
    QTest::newRow("id 2") << "چهار تا شش سال کم توان دهنی" << 272 << 9 << 3;
    QTest::newRow("id 3") << "آمادگی" << 530 << 12 << 9;
    QTest::newRow("id 4") << "اول ابتدایی" << 530 << 21 << 9;
    QTest::newRow("id 5") << "پایان دوره ابتدایی" << 530 << 30 << 9;
    QTest::newRow("id 6") << "دوره اول متوسطه" << 272 << 39 << 3;
    QTest::newRow("id 7") << "دوره دوم متوسطه" << 272 << 42 << 3;
    QTest::newRow("id 9") << "سال چهارم (پیش دانشگاهی)" << 401 << 45 << 6;
    QTest::newRow("id 10") << "دوره اول متوسطه پیش حرفه ای" << 272 << 51 << 3;
    QTest::newRow("id 11") << "دوره  متوسطه حرفه ای" << 358 << 54 << 5;
}

void tst_Home::modeHeights()
{
    QFETCH(QString, mode);
    QFETCH(int, height);
    QFETCH(int, firstRow);
    QFETCH(int, rows);

    const int top = home->y();
    chooseMode(mode);
    QCOMPARE(home->height(), height);
    QCOMPARE(home->y(), top);
    QList<int> expected;
    for (int i = 0; i < rows; ++i)
        expected << firstRow + i;
    QCOMPARE(shownRows(), expected);
    QCOMPARE(item("Mode_Item")->text(), mode);

    // Back on the first page the last row is fully inside the window.
    clickTab(0);
    QCoreApplication::processEvents();
    const QWidget *last = home->recordRows()[firstRow + rows - 1].widget;
    const QRect inWindow(last->mapTo(home.get(), QPoint()), last->size());
    QCOMPARE(inWindow.height(), 41);
    QVERIFY2(inWindow.bottom() < home->height(), qPrintable(QString::number(inWindow.bottom())));
}

void tst_Home::unknownModeIdHidesEveryRow()
{
    chooseMode(QStringLiteral("آمادگی"));
    home->SetMode(8);
    QCOMPARE(home->height(), 143);
    QVERIFY(shownRows().isEmpty());
    QCOMPARE(item("Mode_Item")->text(), QStringLiteral("آمادگی"));
    QCOMPARE(item("Mode_Item")->caption(), QStringLiteral("آمادگی(&z)"));
}

void tst_Home::exactlyOneModeIsChecked()
{
    const QList<RibbonItem *> modes =
        home->findChild<QWidget *>("Modes")->findChildren<RibbonItem *>();
    for (int pick : {3, 3, 0, 9, 9, 5}) {
        clickTab(1);
        QTest::mouseClick(modes[pick], Qt::LeftButton);
        int checked = 0;
        for (int i = 0; i < modes.size(); ++i)
            checked += modes[i]->isMarked();
        QCOMPARE(checked, 1);
        QVERIFY(modes[pick]->isMarked());
    }
}

void tst_Home::rowsKeepTheirVerdictsAcrossModes()
{
    chooseMode(QStringLiteral("دوره اول متوسطه"));
    clickTab(0);
    typeInto(year, "1380");
    QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    const QString verdict = home->recordRows()[21].status.text();
    chooseMode(QStringLiteral("اول ابتدایی"));
    QCOMPARE(home->recordRows()[21].status.text(), verdict);
    QCOMPARE(verdict, QStringLiteral("5 سال و 6 ماه و 0 روز اضافه دارد"));
}

void tst_Home::rowLayout()
{
    const RecordRow &row = home->recordRows()[0];
    QCOMPARE(row.widget->height(), 41);
    QCOMPARE(row.widget->width(), 705);
    QCOMPARE(row.widget->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(row.title.font().pointSize(), 12);
    QCOMPARE(row.status.font().pointSize(), 8);
    // The status drawn whole in the left half, the title in the right half: each centred in
    // its half, as a text that fits is (one that does not is cut at the half's left edge).
    QVERIFY(row.widget->isVisible());
    const QImage image =
        home->grab(QRect(row.widget->mapTo(home.get(), QPoint()), row.widget->size())).toImage();
    const QRgb background = image.pixel(0, 0);
    QList<int> ink;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAbs(qGray(image.pixel(x, y)) - qGray(background)) > 40) {
                ink << x;
                break;
            }
    const int half = 705 / 2 + 1;
    const auto inHalf = [&](int from, int to) {
        QList<int> columns;
        for (int x : std::as_const(ink))
            if (x >= from && x < to)
                columns << x;
        return columns;
    };
    for (const auto &[from, to] : {std::pair(0, half), std::pair(half, 705)}) {
        const QList<int> columns = inHalf(from, to);
        QVERIFY(!columns.isEmpty());
        const int before = columns.front() - from;
        const int after = to - 1 - columns.back();
        QVERIFY2(
            before > 0 && after > 0 && qAbs(before - after) <= 3,
            qPrintable(
                QString("room %1 and %2 in [%3, %4)").arg(before).arg(after).arg(from).arg(to)));
    }
}

void tst_Home::choosingTheModeTabEndsTheFocusAndCalculates()
{
    clickTab(1);
    QCOMPARE(ribbon->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), home.get());
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
    for (const RecordRow &row : home->recordRows())
        QVERIFY(row.status.text().endsWith(QStringLiteral("اضافه دارد")));
    clickTab(0);
    QVERIFY(!ribbon->isMinimized());
    QCOMPARE(home->height(), 530);
}

void tst_Home::notesCoverNoFieldNoAgeAndNoOtherNote_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    QTest::newRow("year, the longest note")
        << "Year"
        << "-99999999999"
        << "سال: -99999999999 بیرون از بازه 1300 تا 1394 است؛ 1300 گذاشته شد";
    QTest::newRow("month") << "Month"
                           << "13"
                           << "ماه: 13 بیرون از بازه 1 تا 12 است؛ 12 گذاشته شد";
    QTest::newRow("day") << "Day"
                         << "0"
                         << "روز: 0 بیرون از بازه 1 تا 31 است؛ 1 گذاشته شد";
    QTest::newRow("the digits hint in the month") << "Month"
                                                  << "a" << DigitsOnly;
    QTest::newRow("the digits hint in the day") << "Day"
                                                << "a" << DigitsOnly;
}

void tst_Home::notesCoverNoFieldNoAgeAndNoOtherNote()
{
    // A note over the next field or the age would make the clerk type the next part of the
    // date unseen. Each note stands where it covers none of them, nor another note (here the
    // copy's confirmation, shown after it).
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    calculateFor(QStringLiteral("1390/5/20"));
    SpinField *target = home->findChild<SpinField *>(field);
    typeInto(target, typed);
    if (note != DigitsOnly)
        leave(target);
    QCOMPARE(target->note(), note);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);
    const auto inWindow = [this](const QWidget *widget) {
        return QRect(widget->mapTo(home.get(), QPoint()), widget->size());
    };
    const QList<QLabel *> notes = home->findChildren<QLabel *>("Field_Note");
    QCOMPARE(notes.size(), 1);
    auto *confirmation = home->findChild<QLabel *>("Result_Confirmation");
    QVERIFY(notes[0]->isVisible() && confirmation && confirmation->isVisible());
    QCOMPARE(notes[0]->text(), note);
    for (const QLabel *label : {notes[0], confirmation}) {
        const QRect shown = inWindow(label);
        QVERIFY(home->rect().contains(shown));
        for (const QWidget *covered : std::initializer_list<const QWidget *>{
                 year, month, day, item("Age_Item"), item("Calculate_Item")})
            QVERIFY2(!shown.intersects(inWindow(covered)),
                     qPrintable(label->objectName() + " covers " + covered->objectName()));
    }
    QVERIFY(!inWindow(notes[0]).intersects(inWindow(confirmation)));
    // A newer note of another field takes the place of the older.
    SpinField *other = target == year ? month : year;
    typeInto(other, QStringLiteral("x"));
    QCOMPARE(other->note(), DigitsOnly);
    QCOMPARE(target->note(), QString());
    QCOMPARE(home->findChildren<QLabel *>("Field_Note").size(), 1);
}

void tst_Home::aFieldNoteGoesWithItsPage()
{
    const QString note = QStringLiteral("ماه: 13 بیرون از بازه 1 تا 12 است؛ 12 گذاشته شد");
    typeInto(month, QStringLiteral("13"));
    leave(month);
    // TransientLabel has no meta-object of its own: found as the label it is.
    auto *label = dynamic_cast<TransientLabel *>(home->findChild<QLabel *>("Field_Note"));
    QVERIFY(label && label->isVisible());
    // Not over the mode page, where no field is; nor stacked under the hint of a key.
    clickTab(1);
    QVERIFY(!label->isVisible());
    QCOMPARE(month->note(), QString());
    // Back with the fields while its time lasts.
    clickTab(0);
    QCOMPARE(label->isVisible(), label->withinTime());
    if (label->isVisible())
        QCOMPARE(month->note(), note);
    // And with a ribbon minimised, whose page is hidden, the same.
    month->showNote(note);
    QVERIFY(label->isVisible());
    ribbon->setMinimized(true);
    QVERIFY(!label->isVisible());
    ribbon->setMinimized(false);
    QCOMPARE(label->isVisible(), label->withinTime());
}

void tst_Home::wheelOverTheRibbonTurnsThePageAndCalculates()
{
    // Over a field the wheel does nothing; over a group it turns to the next page.
    wheel(year->lineEdit(), -120);
    QCOMPARE(ribbon->currentIndex(), 0);
    QCOMPARE(age(), NoAge);
    wheel(home->findChild<QWidget *>("Info_Group"), -120);
    QCOMPARE(ribbon->currentIndex(), 1);
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
    wheel(home->findChild<QWidget *>("Modes"), 120);
    QCOMPARE(ribbon->currentIndex(), 0);
    QVERIFY(!ribbon->isMinimized());
}

void tst_Home::doubleClickMinimisesAndAClickRestores()
{
    QTabBar *tabs = ribbon->tabBar();
    const QPoint onTab = tabs->tabRect(0).center();
    const QPoint offTabs(tabs->width() + 40, onTab.y());
    QSignalSpy minimized(ribbon, &RibbonBar::minimizedChanged);

    // A person's double-click whose second release lands off the tabs leaves it minimised.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, onTab);
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, onTab);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, offTabs);
    QVERIFY(ribbon->isMinimized());
    QCOMPARE(minimized.count(), 1);
    QCOMPARE(ribbon->height(), 50);
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز")); // the year field was left
    QCOMPARE(home->height(), 530);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QVERIFY(!ribbon->isMinimized());
    QCOMPARE(ribbon->height(), 143);

    // Released over a tab, the double-click counts as a tab change: full height at once.
    const QPoint onMode = tabs->tabRect(1).center();
    QTest::mousePress(tabs, Qt::LeftButton, {}, onMode);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, onMode);
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, onMode);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, onMode);
    QVERIFY(!ribbon->isMinimized());
    QCOMPARE(minimized.count(), 4);
}

void tst_Home::helpShowsTheBox_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("translated"); // Qt's own texts made Persian first
    QTest::newRow("help button") << false << false;
    QTest::newRow("F1 in the year field") << true << false;
    // Once Qt's texts are Persian (they stay so for the rest of the run).
    QTest::newRow("help button, Qt's texts Persian") << false << true;
}

void tst_Home::helpShowsTheBox()
{
    QFETCH(bool, byKey);
    QFETCH(bool, translated);
    if (translated && !installQtTranslation())
        QSKIP("Qt's Persian translation is not installed");
    QString text, title, button, keys;
    int buttons = 0, width = 0;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    // F1 presses the button as a person sees it pressed, so the box comes a moment later.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        closer.stop();
        text = box->text();
        keys = box->informativeText();
        title = box->windowTitle();
        buttons = box->buttons().size();
        direction = box->layoutDirection();
        button = box->buttons().value(0)->text();
        width = box->width();
        box->buttons().value(0)->click();
    });
    closer.start(10);
    QSignalSpy refused(year, &SpinField::keyRefused);
    if (byKey)
        QTest::keyClick(year->lineEdit(), Qt::Key_F1);
    else
        QTest::mouseClick(ribbon->helpButton(), Qt::LeftButton);
    QTRY_COMPARE(text, QStringLiteral("Brenhold Tarquil"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(title, QStringLiteral("Velmora"));
    // The program's keys beneath the design's text, the way to the records among them.
    for (const char *named : {"F6", "Ctrl+F1", "Ctrl+P", "Shift+F10", "Enter"})
        QVERIFY2(keys.contains(QLatin1String(named)), named);
    QCOMPARE(buttons, 1);
    QCOMPARE(button, QStringLiteral("OK"));
    // Room for the caption in a window manager's title bar, with its buttons.
    QVERIFY2(width >= 220 + QFontMetrics(home->font()).horizontalAdvance(title),
             qPrintable(QString::number(width)));
    QCOMPARE(direction, Qt::LeftToRight);
    QCOMPARE(ribbon->helpButton()->size(), QSize(22, 22));
    QCOMPARE(age(), NoAge); // the box took no focus exit from the year field
    QCOMPARE(refused.count(), 0);
}

void tst_Home::modeKeys_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("firstRow");
    // Ctrl+1 to Ctrl+9, then Ctrl+0, in the order of the mode table.
    QTest::newRow("Ctrl+1") << 1 << "بدو تشخیص تا چهار سال تمام" << 0;
    QTest::newRow("Ctrl+2") << 2 << "چهار تا شش سال کم توان دهنی" << 9;
    QTest::newRow("Ctrl+3") << 3 << "آمادگی" << 12;
    QTest::newRow("Ctrl+4") << 4 << "اول ابتدایی" << 21;
    QTest::newRow("Ctrl+5") << 5 << "پایان دوره ابتدایی" << 30;
    QTest::newRow("Ctrl+6") << 6 << "دوره اول متوسطه" << 39;
    QTest::newRow("Ctrl+7") << 7 << "دوره دوم متوسطه" << 42;
    QTest::newRow("Ctrl+8") << 8 << "سال چهارم (پیش دانشگاهی)" << 45;
    QTest::newRow("Ctrl+9") << 9 << "دوره اول متوسطه پیش حرفه ای" << 51;
    QTest::newRow("Ctrl+0") << 0 << "دوره  متوسطه حرفه ای" << 54;
}

void tst_Home::modeKeys()
{
    QFETCH(int, digit);
    QFETCH(QString, mode);
    QFETCH(int, firstRow);
    if (digit == 1)
        chooseMode(QStringLiteral("آمادگی")); // away from the first mode first
    clickTab(0);
    QTest::mouseClick(year->lineEdit(), Qt::LeftButton);
    QSignalSpy refused(year, &SpinField::keyRefused);

    // From the year field, which neither types the digit nor beeps.
    QTest::keyClick(year->lineEdit(), Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
    QCOMPARE(refused.count(), 0);
    QCOMPARE(year->text(), QStringLiteral("1300"));
    QVERIFY(year->lineEdit()->hasFocus());
    QCOMPARE(ribbon->currentIndex(), 0);

    QCOMPARE(item("Mode_Item")->text(), mode);
    QCOMPARE(shownRows().first(), firstRow);
    QList<RibbonItem *> marked;
    for (RibbonItem *modeItem : home->findChild<QWidget *>("Modes")->findChildren<RibbonItem *>())
        if (modeItem->isMarked())
            marked << modeItem;
    QCOMPARE(marked.size(), 1);
    QCOMPARE(marked.first()->text(), mode);
    QCOMPARE(marked.first()->toolTip().split(QLatin1Char('\n')).last(),
             QStringLiteral("Ctrl+%1").arg(digit));
    // The mode, and how many of its records accept the child once there is an age (the
    // first row's tab change calculated).
    const QString announced = home->findChild<Announcer *>("Announcer")->message();
    QCOMPARE(announced.section(QStringLiteral(": "), 0, 1), QStringLiteral("مقطع: ") + mode);
    QCOMPARE(announced.contains(QStringLiteral(" شاخه")), digit == 1);
}

void tst_Home::ribbonKeysActAsClicks()
{
    typeInto(year, "1390");
    QSignalSpy refused(year, &SpinField::keyRefused);

    // Leaving the age page from a field is leaving the field: the age is calculated.
    // The mode page takes the focus on its checked item; back on the age page, the field
    // has it again.
    QTest::keyClick(year->lineEdit(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(ribbon->currentIndex(), 1);
    auto *modeItem = qobject_cast<RibbonItem *>(QApplication::focusWidget());
    QVERIFY(modeItem && modeItem->isMarked());
    QCOMPARE(age(), QStringLiteral("5 سال و 6 ماه و 0 روز"));
    QCOMPARE(refused.count(), 0);
    QTest::keyClick(modeItem, Qt::Key_PageDown, Qt::ControlModifier); // past the last tab
    QCOMPARE(ribbon->currentIndex(), 1);
    QVERIFY(modeItem->hasFocus());
    QTest::keyClick(modeItem, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(ribbon->currentIndex(), 0);
    QVERIFY(year->lineEdit()->hasFocus());

    QTest::keyClick(home.get(), Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(ribbon->isMinimized());
    QCOMPARE(ribbon->height(), 50);
    QVERIFY(!year->isVisible());
    QCOMPARE(home->height(), 530);
    QTest::keyClick(home.get(), Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(!ribbon->isMinimized());
    QVERIFY(year->isVisible());

    // Minimised, a tab key opens the bar on the new page, as a click on the tab does.
    QTest::keyClick(home.get(), Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(home.get(), Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(!ribbon->isMinimized());
    QCOMPARE(ribbon->currentIndex(), 1);
    QCOMPARE(ribbon->height(), 143);
}

void tst_Home::anEscapedExceptionIsShownAndTheProgramGoesOn()
{
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    QVERIFY(app);
    QSignalSpy shown(app, &Application::exceptionShown);
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    closer.start(20);
    QTimer::singleShot(0, this, [] { throw std::runtime_error("broken table"); });
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("broken table"));
    QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    QCOMPARE(age(), QStringLiteral("95 سال و 6 ماه و 0 روز"));
}

void tst_Home::tooltipsAndCellsUseTheWindowsFont()
{
    // Tooltips explain rows in Persian: they are set in the window's Tahoma, not the
    // platform's default family.
    QCOMPARE(QToolTip::font().family(), home->font().family());
    QCOMPARE(QToolTip::font().pointSize(), 8);
    for (const TextCell &cell : {home->recordRows()[0].status, home->recordRows()[0].title})
        QCOMPARE(cell.font().hintingPreference(), QFont::PreferFullHinting);
}

void tst_Home::ribbonGroupsKeepTheirWidths()
{
    // The groups of the first page stand where they stood at start whatever the age item
    // shows: no age, an age, the longest one (1300/01/01), a typed date's mark before it.
    const QStringList names{"Calc_Group", "Age_Group", "Info_Group"};
    const auto places = [&] {
        QList<QRect> found;
        for (const QString &name : names)
            found << home->findChild<QWidget *>(name)->geometry();
        return found;
    };
    const QList<QRect> atStart = places();
    // The design's items of 100 pixels for the fields.
    for (const char *name : {"Year_Item", "Month_Item", "Day_Item"})
        QCOMPARE(item(name)->width(), 100);
    // Once the layout has given the age item room for its text, no group has moved.
    const auto laidOut = [this] {
        return item("Age_Item")->width() >=
               item("Age_Item")->fontMetrics().horizontalAdvance(age());
    };
    for (const QString &date : {QStringLiteral("1390/5/20"), QStringLiteral("1300/1/1")}) {
        calculateFor(date);
        QTRY_VERIFY(laidOut());
        QCOMPARE(places(), atStart);
        typeInto(year, QStringLiteral("1394"));
        QVERIFY(age().startsWith(QStringLiteral("برای ")));
        QTRY_VERIFY(laidOut());
        QCOMPARE(places(), atStart);
    }
}

VELMORA_WINDOW_TEST_MAIN(tst_Home)

#include "tst_home.moc"
